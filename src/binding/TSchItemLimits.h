#pragma once

#include <QByteArray>
#include <QColor>

#include <array>

class TSchBindMeas;
class TSchBindSde;
class TToolArchView;

/// The measurement whose limits a value item of the element shows: of its first equipment, the first
/// measurement other than the state measurement with either limit pair switched on; null when none.
const TSchBindMeas* measurementWithLimits(const TSchBindSde& sde);

/// The colours of the low and high limit of each pair, as the archive view gives them for a text group.
using TLimitColours = std::array<QColor, 4>;
TLimitColours limitColours(const TToolArchView& archView, const QByteArray& textGroup);
