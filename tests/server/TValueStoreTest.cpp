/*
 * Publishes measurement values to the server and checks the two ways they come out again: a binary
 * read of the value current at a given time, and messages pushed to the sessions subscribed to an
 * id. A read packs 13-byte entries into one request and gets back 42 bytes for each, in the same
 * order, which the helpers here encode and decode. The subscription test orders its requests after
 * the published values, so that a count of received messages is final when it is checked.
 */
#include "TServerFixture.h"

#include <QtEndian>

namespace {

// One decoded reply entry. Its first 13 bytes repeat the request, then follow the kind at 13, the
// time at 14, the flags at 22, dtcp at 26 and eight value bytes at 34, which makes 42.
struct TReadEntry {
    int id = 0;
    quint8 kind = 0;
    double time = 0;
    quint32 flags = 0;
    double dtcp = 0;
    // Left raw because its meaning depends on the kind: 1 is a bool, 2 an integer, 3 a double, and
    // 4 says there is no value.
    QByteArray value;
};

QByteArray readRequest(const std::vector<std::pair<int, double>>& entries)
{
    QByteArray payload;
    for (const auto& [id, time] : entries) {
        char bytes[13];
        // One entry is the byte 11, the id in four bytes and the time in eight, little endian: 1 +
        // 4 + 8 = 13.
        bytes[0] = 11;
        qToLittleEndian(qint32(id), bytes + 1);
        qToLittleEndian(time, bytes + 5);
        payload.append(bytes, 13);
    }
    return payload;
}

std::vector<TReadEntry> readEntries(const QByteArray& reply)
{
    std::vector<TReadEntry> entries;
    // Takes whole entries only: a reply of 100 bytes would give two and leave 16 bytes unread, so
    // the caller checks the size first.
    for (int at = 0; at + 42 <= reply.size(); at += 42) {
        const char* e = reply.constData() + at;
        entries.push_back({qFromLittleEndian<qint32>(e + 1), quint8(e[13]), qFromLittleEndian<double>(e + 14),
                           qFromLittleEndian<quint32>(e + 22), qFromLittleEndian<double>(e + 26),
                           QByteArray(e + 34, 8)});
    }
    return entries;
}

TMeasValue value(int id, double time, NURVar v, quint32 flags = 0)
{
    return {id, v, flags, time, time};
}

using Values = TServerFixture;

} // namespace

TEST_F(Values, ReadGivesTheValueCurrentAtThatTime)
{
    server->publish(value(5, 100, 1.5));
    server->publish(value(5, 200, 2.5, 0x800));
    server->publish(value(5, 300, 3.5));
    server->publish(value(6, 100, true));
    server->publish(value(7, 100, 42));
    server->publish(value(8, 100, NURVar()));
    reopen(); // the archive outlives the server
    // Published after the reopening, so the reads below must join archived values with a fresh
    // one.
    server->publish(value(5, 400, 4.5));

    // The newest value not later than the asked time counts: 250 finds the one of 200, and 300
    // finds the one of 300 itself. Time 0 asks for the latest. Before the first value, or for an
    // unknown id, kind 4 comes with time 0, whereas the empty value published for id 8 keeps its
    // time 100.
    const struct {
        int id;
        double time;
        quint8 kind;
        double valueTime;
        QByteArray valueBytes;
    } cases[] = {
        {5, 150, 3, 100, QByteArray("\0\0\0\0\0\0\xf8\x3f", 8)},
        {5, 250, 3, 200, QByteArray("\0\0\0\0\0\0\x04\x40", 8)},
        {5, 300, 3, 300, QByteArray("\0\0\0\0\0\0\x0c\x40", 8)},
        {5, 0, 3, 400, QByteArray("\0\0\0\0\0\0\x12\x40", 8)},
        {5, 50, 4, 0, QByteArray(8, '\0')},
        {6, 0, 1, 100, QByteArray("\1\0\0\0\0\0\0\0", 8)},
        {7, 0, 2, 100, QByteArray("\x2a\0\0\0\0\0\0\0", 8)},
        {8, 0, 4, 100, QByteArray(8, '\0')},
        {99, 0, 4, 0, QByteArray(8, '\0')},
    };
    std::vector<std::pair<int, double>> asked;
    for (const auto& c : cases)
        asked.emplace_back(c.id, c.time);
    const auto request = readRequest(asked);
    const auto reply = ivan->send({RequestKind::MeasRead, {}, request});
    ASSERT_EQ(reply.code, ReplyOk);
    ASSERT_EQ(reply.payload.size(), int(std::size(cases)) * 42);
    const auto entries = readEntries(reply.payload);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& c = cases[i];
        const auto& e = entries[i];
        EXPECT_EQ(reply.payload.mid(int(i) * 42, 13), request.mid(int(i) * 13, 13)) << i;
        EXPECT_EQ(e.kind, c.kind) << i;
        EXPECT_EQ(e.time, c.valueTime) << i;
        EXPECT_EQ(e.value, c.valueBytes) << i;
    }
    EXPECT_EQ(entries[1].flags, 0x800u);

    EXPECT_EQ(ivan->send({RequestKind::MeasRead, {}, {}}).code, ReplyOk);
    // Twenty bytes are one entry and seven bytes of a second; the request is rejected as a whole.
    EXPECT_EQ(ivan->send({RequestKind::MeasRead, {}, request.left(20)}).code, ReplyMalformed);
}

TEST_F(Values, ReachOnlyTheirSubscribers)
{
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubParam, {5, 7}, 1)).code, ReplyOk);
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubParam, {6}, 2)).code, ReplyOk);
    server->publish(value(5, 100, 1.5));
    server->publish(value(6, 100, false));
    server->publish(value(8, 100, 3));
    // The wait ends at the first message, so it alone could not show that a second, unwanted one
    // is not still on its way.
    ASSERT_TRUE(ivan->waitFor([](const auto& m) { return !m.empty(); }));
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return !m.empty(); }));
    // A request after the values is answered after they were sent.
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubParam, {}, 1)).code, ReplyOk);
    ASSERT_EQ(olga->send(packet("Alarms")).code, ReplyOk);

    auto ivanValues = ivan->messages();
    ASSERT_EQ(ivanValues.size(), 1u);
    EXPECT_EQ(ivanValues[0].subscriber, 1);
    EXPECT_EQ(ivanValues[0].message.kind(), MessageKind::DoubleValue);
    const auto read = readValue(ivanValues[0].message);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, 5);
    EXPECT_EQ(read->value.toDouble(), 1.5);
    const auto olgaValues = olga->messages();
    ASSERT_EQ(olgaValues.size(), 1u);
    EXPECT_EQ(olgaValues[0].message.kind(), MessageKind::BoolValue);

    // An empty set cancels.
    server->publish(value(5, 200, 2.5));
    // olga's second message shows that publishing has got past value 5, so ivan's next reply would
    // come after a wrongly sent value and the count of one is final.
    server->publish(value(6, 200, true));
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 2; }));
    ASSERT_EQ(ivan->send(packet("Alarms")).code, ReplyOk);
    EXPECT_EQ(ivan->messages().size(), 1u);
}
