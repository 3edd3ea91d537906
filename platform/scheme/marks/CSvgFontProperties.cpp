/*
 * Turns the font words and numbers of SVG text into Qt's style and weight values. Both functions
 * trim and lower-case their input before comparing, so " Bold " counts as "bold". Neither reports
 * a failure: text that matches nothing, an empty string included, gives the normal value.
 */
#include "scheme/marks/CSvgFontProperties.h"

QFont::Style CSvgFontProperties::getStyleFromString(const QString& style)
{
    const QString text = style.trimmed().toLower();
    if (text == QLatin1String("italic"))
        return QFont::StyleItalic;
    if (text == QLatin1String("oblique"))
        return QFont::StyleOblique;
    return QFont::StyleNormal;
}

int CSvgFontProperties::getWeightSizeFromString(const QString& weight)
{
    const QString text = weight.trimmed().toLower();
    if (text == QLatin1String("bold") || text == QLatin1String("bolder"))
        return QFont::Bold;
    if (text == QLatin1String("lighter"))
        return QFont::Light;
    // The nine numeric weights of SVG, 100 to 900.
    constexpr QFont::Weight numbered[] = {QFont::Thin,   QFont::ExtraLight, QFont::Light,
                                          QFont::Normal, QFont::Medium,     QFont::DemiBold,
                                          QFont::Bold,   QFont::ExtraBold,  QFont::Black};
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    // "700" gives index 6, which is QFont::Bold; "650" and "1000" fail the test and end as normal.
    if (isNumber && value % 100 == 0 && value >= 100 && value <= 900)
        return numbered[value / 100 - 1];
    return QFont::Normal;
}
