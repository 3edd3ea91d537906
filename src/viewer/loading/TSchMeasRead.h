#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

class TSchBindMeas;

/// The measurement read of one list of bound measurements: its request, and how its reply is read back.
/// Reply entries answer the measurements by position, whatever id they carry.
namespace SchMeasRead {

using TMeasList = std::vector<std::unique_ptr<TSchBindMeas>>;

constexpr quint8 entryTag = 11;
constexpr int requestEntrySize = 13;
constexpr int replyEntrySize = 42;

/// 13 bytes for each measurement, in the list's order: the tag, its id and the time to read (0.0: now).
QByteArray request(const TMeasList& list, double loadTime);

/// Copies each entry's value into its measurement until the list or the reply ends, or an entry does not
/// begin with the tag. A text value leaves its measurement without a value, and so does a missing entry.
/// False for a reply that is cut or damaged: an entry shorter than it says, or a kind that is none.
bool applyReply(const QByteArray& reply, const TMeasList& list);

} // namespace SchMeasRead
