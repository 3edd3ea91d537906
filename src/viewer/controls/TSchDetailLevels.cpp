#include "viewer/controls/TSchDetailLevels.h"

#include "client/CStringParams.h"
#include "scheme/SchModelTypes.h"

namespace {

const QString levelsKey = QStringLiteral("levels");

} // namespace

QString detailLevelsText(const QList<DETAIL_LEVEL_struct*>& levels)
{
    CStringParams shown(u'"');
    for (const DETAIL_LEVEL_struct* level : levels)
        shown.setValue(level->code, level->visible ? QStringLiteral("1") : QStringLiteral("0"));
    CStringParams entry(u'"');
    entry.setValue(levelsKey, shown.getParams(u','));
    return entry.getParams(u';');
}

int applyDetailLevels(const QString& text, const QList<DETAIL_LEVEL_struct*>& levels)
{
    if (text.isEmpty())
        return 0;
    const QString shownText = CStringParams(text, u';', u'"').getValue(levelsKey);
    if (shownText.isEmpty())
        return 0;
    const CStringParams shown(shownText, u',', u'"');
    int changed = 0;
    for (DETAIL_LEVEL_struct* level : levels) {
        if (!shown.keyExist(level->code))
            continue;
        const QString value = shown.getValue(level->code);
        const bool visible = value == QLatin1String("1");
        if ((visible || value == QLatin1String("0")) && level->visible != visible) {
            level->visible = visible;
            ++changed;
        }
    }
    return changed;
}
