#include "binding/TSchItemLimits.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/TToolArchView.h"

namespace {

/// The archive view's flag numbers of the four limit colours, in the order the item takes them.
constexpr int limitColourFlags[] = {14, 15, 16, 17};

} // namespace

const TSchBindMeas* measurementWithLimits(const TSchBindSde& sde)
{
    if (sde.techs.isEmpty())
        return nullptr;
    const TSchBindTech* tech = sde.techs.first();
    for (const TSchBindMeas* measurement : tech->meas)
        if (measurement != tech->stateMeas && (measurement->limitsOn1 || measurement->limitsOn2))
            return measurement;
    return nullptr;
}

TLimitColours limitColours(const TToolArchView& archView, const QByteArray& textGroup)
{
    TLimitColours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = QColor::fromRgb(QRgb(archView.GetFlagParams(textGroup, limitColourFlags[i])));
    return colours;
}
