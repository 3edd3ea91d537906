/*
 * Turns the hyperlinks bound to a scheme element, and server forms, into runs for the host, and
 * picks the link a double click takes. An empty kind marks a link that cannot run, so it has to be
 * tested before a run is used.
 */
#include "viewer/operator/TSchLinks.h"

#include "binding/TSchBindLink.h"

QByteArray linkRunKind(const QString& type)
{
    struct Kind {
        const char* type;
        const char* run;
    };
    static constexpr Kind kinds[] = {{"file", "RUN_FILE"}, {"module", "RUN_MOD"}, {"function", "RUN_FUN"}};
    for (const Kind& kind : kinds)
        if (type.compare(QLatin1String(kind.type), Qt::CaseInsensitive) == 0)
            return kind.run;
    return {};
}

TSchLinkRun linkRun(const TSchBindLink& link)
{
    return {link.resource.isEmpty() ? QByteArray() : linkRunKind(link.type), link.resource, link.param,
            false};
}

TSchLinkRun formRun(const QString& file, const QString& key)
{
    return {QByteArrayLiteral("RUN_FILE"), file, key, true};
}

QString linkRunText(const TSchLinkRun& run)
{
    if (run.form)
        return run.resource + QStringLiteral(";object=") + run.param;
    return run.param.isEmpty() ? run.resource : run.resource + u';' + run.param;
}

const TSchBindLink* doubleClickLink(const QVector<TSchBindLink*>& links)
{
    if (links.isEmpty())
        return nullptr;
    for (const TSchBindLink* link : links)
        if (link->type.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            return link;
    const QString& last = links.last()->type;
    // Walks back over neighbours whose type equals the last one's letter for letter. For function,
    // module, module it stops at index 1, which is below 2, so the first module is returned; for
    // module, function it stays at 1 and the last link is taken.
    int first = int(links.size()) - 1;
    while (first > 0 && links[first - 1]->type == last)
        --first;
    const bool moduleRun =
        first < links.size() - 1 && last.compare(QLatin1String("module"), Qt::CaseInsensitive) == 0;
    return moduleRun ? links[first] : links.last();
}
