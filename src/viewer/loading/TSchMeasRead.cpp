#include "viewer/loading/TSchMeasRead.h"

#include "binding/TSchBindMeas.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int valueAt = 13; ///< The value block of a reply entry, laid out as `TSchMeasValue`.
constexpr int textLengthAt = 34;
constexpr quint8 kindMask = 0x0F;
constexpr quint8 textKind = 4;

} // namespace

namespace SchMeasRead {

QByteArray request(const TMeasList& list, double loadTime)
{
    QByteArray entries;
    entries.reserve(int(list.size()) * requestEntrySize);
    for (const auto& meas : list) {
        char entry[requestEntrySize];
        entry[0] = char(entryTag);
        qToLittleEndian(meas->id, entry + 1);
        qToLittleEndian(loadTime, entry + 5);
        entries.append(entry, requestEntrySize);
    }
    return entries;
}

bool applyReply(const QByteArray& reply, const TMeasList& list)
{
    const char* bytes = reply.constData();
    qsizetype at = 0;
    std::size_t index = 0;
    for (; index < list.size(); ++index) {
        const qsizetype left = reply.size() - at;
        if (left == 0 || quint8(bytes[at]) != entryTag)
            break;
        if (left < replyEntrySize)
            return false;
        const quint8 kind = quint8(bytes[at + valueAt]) & kindMask;
        TSchBindMeas& meas = *list[index];
        if (kind == MeasValueKind::None || kind > textKind)
            return false;
        if (kind == textKind) {
            const qint32 length = qFromLittleEndian<qint32>(bytes + at + textLengthAt);
            if (length < 0 || length > left - replyEntrySize)
                return false;
            // The viewer shows no text values: the measurement has none.
            meas.valueKind = MeasValueKind::None;
            at += replyEntrySize + length;
            continue;
        }
        std::memcpy(static_cast<TSchMeasValue*>(&meas), bytes + at + valueAt, sizeof(TSchMeasValue));
        meas.valueKind = kind;
        at += replyEntrySize;
    }
    // What the reply does not answer has no value at this time, rather than the one of another time.
    for (; index < list.size(); ++index)
        list[index]->valueKind = MeasValueKind::None;
    return true;
}

} // namespace SchMeasRead
