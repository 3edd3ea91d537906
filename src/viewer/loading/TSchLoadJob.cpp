/*
 * Keeps the addresses and the number of the load under way, and picks its next step from the first
 * tool still listed.
 */
#include "viewer/loading/TSchLoadJob.h"

#include "client/CVorToolObject.h"

QString convertedFileName(const QString& schemeFileName)
{
    const int dot = schemeFileName.lastIndexOf(u'.');
    return (dot < 0 ? schemeFileName : schemeFileName.left(dot + 1)) + QStringLiteral("xml");
}

void TSchLoadJob::begin()
{
    m_tools.clear();
    // Steps queued under the previous number no longer match and do nothing.
    ++m_number;
}

void TSchLoadJob::add(const CVorToolObject* tool)
{
    m_tools.insert(tool);
}

QList<CVorToolObject*> TSchLoadJob::own(const QList<CVorToolObject*>& tools) const
{
    QList<CVorToolObject*> result;
    // Walks the caller's live list, not the stored addresses, so a deleted tool is never returned.
    for (CVorToolObject* tool : tools)
        if (m_tools.contains(tool))
            result.append(tool);
    return result;
}

TSchLoadJob::Next TSchLoadJob::next(const QList<CVorToolObject*>& jobTools)
{
    if (jobTools.isEmpty())
        return Next::Nothing;
    const CVorToolObject* first = jobTools.first();
    // A first tool already started holds the load: if conversion ends while binding runs, nothing
    // follows until binding ends too.
    if (first->state() != CVorToolObject::New)
        return Next::Nothing;
    // Tools leave the list only as they end, so the first of them tells how far the load has come.
    if (first->objectName() == QLatin1String("convert"))
        return Next::StartConvertAndBind;
    if (first->objectName() == QLatin1String("values"))
        return Next::PrepareScheme;
    return Next::Nothing;
}
