/*
 * Turns an alignment's text into a period and a sign, while a shift's text is ignored.
 */
#include "binding/TSchBindTimeAlign.h"

#include <QHash>

namespace {

const QHash<QString, TSchBindTimeAligns> AlignStr_ByName = {
    {QStringLiteral("none"), TSchBindTimeAligns::None},
    {QStringLiteral("default"), TSchBindTimeAligns::Default},
    {QStringLiteral("year"), TSchBindTimeAligns::Year},
    {QStringLiteral("quarter"), TSchBindTimeAligns::Quarter},
    {QStringLiteral("month"), TSchBindTimeAligns::Month},
    {QStringLiteral("week"), TSchBindTimeAligns::Week},
    {QStringLiteral("day"), TSchBindTimeAligns::Day},
    {QStringLiteral("30min"), TSchBindTimeAligns::Min30},
    {QStringLiteral("15min"), TSchBindTimeAligns::Min15},
    {QStringLiteral("10min"), TSchBindTimeAligns::Min10},
    {QStringLiteral("1min"), TSchBindTimeAligns::Min1},
};

} // namespace

void TSchBindTimeAlign::SetValue(const QString& text)
{
    // Both fields are reset first, so an early return or a second call keeps nothing of an earlier
    // text.
    value = TSchBindTimeAligns::Default;
    negative = false;
    if (text.size() < 2)
        return;
    QString name = text;
    // The sign is cut off before the look-up: "-Day" sets `negative` and finds `Day`, and "+day"
    // finds the same period without it.
    if (name.startsWith(QLatin1Char('+')) || name.startsWith(QLatin1Char('-'))) {
        negative = name.startsWith(QLatin1Char('-'));
        name.remove(0, 1);
    }
    value = AlignStr_ByName.value(name.toLower(), TSchBindTimeAligns::Default);
}

void TSchBindTimeShift::SetValue(const QString&)
{
    empty = true;
}
