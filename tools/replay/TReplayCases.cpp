/*
 * Reads switching cases from a network's JSON and formats each result as one JSON line. read()
 * loads the bytes for parse(), which takes both switch lists of a case through idsOf().
 * resultLine() assembles its text by hand from quoted() and listOf(), which fixes the order of the
 * keys and the spacing.
 */
#include "replay/TReplayCases.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

TResult<QStringList> idsOf(const QJsonObject& c, const char* key, const QString& name)
{
    const QJsonValue list = c.value(QLatin1String(key));
    // A missing key means no switches, so a case may give just one list; an explicit null is not a
    // list and fails below.
    if (list.isUndefined())
        return QStringList();
    if (!list.isArray())
        return TFailure{QString("Случай %1: %2 не список").arg(name, QLatin1String(key))};
    QStringList ids;
    for (const QJsonValue id : list.toArray()) {
        if (!id.isString() && !id.isDouble())
            return TFailure{QString("Случай %1: в %2 не id").arg(name, QLatin1String(key))};
        // A numeric id becomes text with up to 17 significant digits: 12 gives "12", but 0.1 gives
        // "0.10000000000000001". Whole numbers stay exact up to 2^53.
        ids << (id.isString() ? id.toString() : QString::number(id.toDouble(), 'g', 17));
    }
    return ids;
}

/// A JSON string, escaped by JSON's own writer.
QString quoted(const QString& text)
{
    // The compact form of a one-element array is the string between two brackets, so cutting the
    // first and last byte leaves just the quoted string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString listOf(const QStringList& ids)
{
    QStringList items;
    for (const QString& id : ids)
        items << quoted(id);
    return '[' + items.join(QStringLiteral(", ")) + ']';
}

} // namespace

TResult<std::vector<TReplayCase>> ReplayCases::parse(const QByteArray& json)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return TFailure{QString("Файл сети не читается: %1").arg(error.errorString())};
    const QJsonValue list = document.object().value("cases");
    if (!list.isArray())
        return TFailure{"В файле сети нет списка cases"};
    std::vector<TReplayCase> cases;
    for (const QJsonValue value : list.toArray()) {
        // A value that is not an object becomes an empty one here and is then refused for having
        // no name.
        const QJsonObject c = value.toObject();
        TReplayCase replayed;
        replayed.name = c.value("name").toString();
        if (replayed.name.isEmpty())
            return TFailure{QString("Случай номер %1 без имени").arg(cases.size() + 1)};
        auto open = idsOf(c, "open", replayed.name);
        if (!open)
            return open.failure();
        auto close = idsOf(c, "close", replayed.name);
        if (!close)
            return close.failure();
        replayed.open = *open;
        replayed.close = *close;
        cases.push_back(std::move(replayed));
    }
    return cases;
}

TResult<std::vector<TReplayCase>> ReplayCases::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TFailure{QString("Не открыть файл сети %1: %2").arg(path, file.errorString())};
    return parse(file.readAll());
}

QString ReplayCases::resultLine(const QString& name, const TShownNodes& shown)
{
    // The three texts go into one arg() call, which fills the markers in a single pass; with
    // chained calls, a "%2" inside a case name would itself be replaced.
    return QStringLiteral("{\"case\": %1, \"deenergised\": %2, \"grounded\": %3}")
        .arg(quoted(name), listOf(shown.deenergised), listOf(shown.grounded));
}
