#include "viewer/live/TEventTuParse.h"

#include "data/protocol/Messages.h"

namespace {

/// Where the number begins in each part of the caption, after "id=" and "val=".
constexpr int idAt = 3;
constexpr int valueAt = 4;

qint32 numberFrom(const QByteArray& part, int at)
{
    // The caption is display text cut to its field: a part may be short or end in more text.
    const QByteArray digits = part.mid(at).trimmed();
    int end = 0;
    if (end < digits.size() && (digits[end] == '-' || digits[end] == '+'))
        ++end;
    while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9')
        ++end;
    bool ok = false;
    const qint32 number = digits.left(end).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

TEventTuParse::TEventTuParse(NUXCliParam* prm) : prm(prm)
{
    const NURType* type = prm->type.get();
    code = NURGetAsInt32(NURFldByNum(type, EventField::Code), &prm->rec);
    time = NURGetAsDouble(NURFldByNum(type, EventField::Dt), &prm->rec);
    const QList<QByteArray> parts =
        NURGetTextRef(NURFldByNum(type, EventField::Caption), &prm->rec).split(',');
    measId = numberFrom(parts.value(0), idAt);
    value = numberFrom(parts.value(1), valueAt);
}
