#include "viewer/controls/TSchScaleList.h"

#include <cmath>
#include <iterator>

namespace TSchScaleList {
namespace {

const Entry table[] = {
    {"по размеру", Fit::Size, 0.0f}, {"по ширине", Fit::Width, 0.0f}, {"по высоте", Fit::Height, 0.0f},
    {"6 %", Fit::None, 0.06f},       {"12 %", Fit::None, 0.12f},      {"25 %", Fit::None, 0.25f},
    {"50 %", Fit::None, 0.5f},       {"100 %", Fit::None, 1.0f},      {"200 %", Fit::None, 2.0f},
    {"400 %", Fit::None, 4.0f},
};

} // namespace

QStringList texts()
{
    QStringList result;
    for (const Entry& entry : table)
        result << QString::fromUtf8(entry.text);
    return result;
}

std::optional<Entry> entryAt(int index)
{
    if (index < 0 || index >= int(std::size(table)))
        return std::nullopt;
    return table[index];
}

Fit fitOfData(int data)
{
    switch (data) {
    case 0:
        return Fit::Size;
    case 1:
        return Fit::Width;
    case 2:
        return Fit::Height;
    default:
        return Fit::None;
    }
}

std::optional<float> factorOfText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const double percent = text.toDouble(&isNumber);
    // "inf" reads as a number too, and no view can be drawn at an endless scale.
    const float factor = float(percent / 100);
    if (!isNumber || !(factor > 0) || !std::isfinite(factor))
        return std::nullopt;
    return factor;
}

QString textOfFactor(float factor)
{
    const double percent = double(factor) * 100;
    return QString::number(percent, 'f', factor >= 0.25f ? 0 : 1) + QStringLiteral(" %");
}

} // namespace TSchScaleList
