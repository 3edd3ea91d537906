/*
 * Feeds JSON texts to the network parser and looks at what comes out: the fields and defaults of a
 * good text, or the message for a bad one. Small helpers put together a valid network of two nodes
 * and a breaker, and the cases add to it or replace a piece of it, so that the fault under test is
 * the only thing wrong. The messages are matched by the parts that lead a user to the entry, not
 * by their whole wording.
 */
#include "site/TSiteNetwork.h"

#include <gtest/gtest.h>

namespace {

/// A network of two nodes joined by a breaker, into which each case writes its fault.
QByteArray network(const QByteArray& nodes, const QByteArray& equipment, const QByteArray& more = {})
{
    // The first two arguments are the insides of lists, so an empty one gives an empty list. The
    // third lands after the closing bracket of the equipment and must therefore begin with its own
    // comma.
    return R"({"name": "t", "substations": [{"id": "ps1", "name": "ПС 1"}], "nodes": [)" + nodes
           + R"(], "equipment": [)" + equipment + "]" + more + "}";
}

// One node names its substation and the other states null, which has to read as no substation at
// all.
const QByteArray twoNodes =
    R"({"id": "n1", "substation": "ps1", "kV": 10}, {"id": "n2", "substation": null, "kV": 10})";

QByteArray breaker(const QByteArray& extra = {})
{
    // The extra text goes inside the breaker's object, after its nodes, so it too begins with a
    // comma.
    return R"({"id": "q1", "name": "В-1", "class": "Breaker", "substation": "ps1", "nodes": ["n1", "n2"])"
           + extra + "}";
}

} // namespace

TEST(TSiteNetwork, ReadsTheFormAndItsExtensions)
{
    // The helper closes the breaker's object, so the texts added after it are further entries of
    // the same list: the machine becomes equipment 1 and the ground equipment 2.
    const auto read = SiteNetwork::parse(network(
        twoNodes,
        breaker(
            R"(, "closed": false, "withdrawable": true, "measurements": [{"id": "p1", "name": "P", "value": 4.5,
                   "warning": [1, 9], "alarm": [0, 10]}])")
            + R"(, {"id": "g1", "name": "Г", "class": "SynchronousMachine", "nodes": ["n1"], "source": true})"
            + R"(, {"id": "z1", "name": "ЗН", "class": "GroundDisconnector", "nodes": ["n2"]})",
        R"(, "users": [{"login": "ivanov", "lastName": "Иванов", "password": "секрет"}],
            "settings": {"$TROLLEY_TS_TO_REPAIR": "1"})"));
    ASSERT_TRUE(read) << read.error().toStdString();
    const auto& q1 = read->equipment[0];
    EXPECT_FALSE(q1.closed);
    EXPECT_FALSE(q1.normalClosed) << "the normal position defaults to the stored one";
    EXPECT_TRUE(q1.withdrawable);
    ASSERT_EQ(q1.analogs.size(), 1u);
    EXPECT_EQ(q1.analogs[0].warning, std::make_pair(1.0, 9.0));
    EXPECT_EQ(q1.analogs[0].value, 4.5);
    EXPECT_TRUE(read->equipment[1].source);
    // The machine states no position and reads as closed, whereas the ground below, just as
    // silent, reads as open.
    EXPECT_TRUE(read->equipment[1].closed);
    EXPECT_FALSE(read->equipment[2].closed) << "a ground the file does not state is open";
    EXPECT_FALSE(read->equipment[2].normalClosed);
    EXPECT_EQ(read->nodes[0].substation, "ps1");
    EXPECT_TRUE(read->nodes[1].substation.isEmpty());
    ASSERT_EQ(read->users.size(), 1u);
    EXPECT_EQ(read->users[0].password, "секрет");
    EXPECT_EQ(read->settings.at(0).second, "1");
}

TEST(TSiteNetwork, ABadFileNamesItsFaultyEntry)
{
    struct Case {
        const char* what;
        QByteArray json;
        // Parts that must all occur in the message: the entry at fault and, where it helps, the
        // field or value.
        QStringList named;
    };
    // A user entry with a login but no password key at all.
    const QByteArray userWithout = R"(, "users": [{"login": "petrov"}])";
    // Faults are often made by replacing text in the valid breaker. Taking out the second node,
    // for example, leaves one terminal, and the message must then name q1, its class and the
    // number 1. In the broken JSON the doubled comma stands on the third line, which is the line
    // the message must give.
    const Case cases[] = {
        {"bad JSON, with its line", "{\n \"nodes\": [\n  {\"id\": \"n1\",,}\n ]\n}", {"строка 3"}},
        {"not an object", "[1, 2]", {"не объект"}},
        {"no list of nodes", R"({"equipment": []})", {"nodes"}},
        {"a node without an id", network(R"({"kV": 10})", ""), {"Узел номер 1"}},
        {"a node twice", network(twoNodes + R"(, {"id": "n2", "kV": 10})", ""), {"Узел n2"}},
        {"a node without voltage", network(R"({"id": "n1"})", ""), {"Узел n1", "kV"}},
        {"an unknown substation",
         network(R"({"id": "n1", "kV": 10, "substation": "ps9"})", ""),
         {"n1", "ps9"}},
        {"an unknown node", network(twoNodes, breaker().replace("\"n2\"", "\"n7\"")), {"q1", "n7"}},
        {"equipment twice", network(twoNodes, breaker() + "," + breaker()), {"Оборудование q1"}},
        {"an unknown class",
         network(twoNodes, breaker().replace("Breaker", "Teleporter")),
         {"q1", "Teleporter"}},
        {"too few terminals for the class",
         network(twoNodes, breaker().replace(R"(, "n2")", "")),
         {"q1", "Breaker", "1"}},
        {"too many terminals for the class",
         network(twoNodes, R"({"id": "t1", "class": "PowerTransformer", "nodes": ["n1", "n2", "n1", "n2"]})"),
         {"t1", "4"}},
        {"a position on what is no switch",
         network(twoNodes,
                 R"({"id": "l1", "class": "ACLineSegment", "nodes": ["n1", "n2"], "closed": true})"),
         {"l1", "closed"}},
        {"a second channel that is not named by a text",
         network(twoNodes, breaker(R"(, "duplicate": true)")),
         {"q1", "канал"}},
        {"limits that are no pair",
         network(twoNodes, breaker(R"(, "measurements": [{"id": "p1", "alarm": [5]}])")),
         {"p1"}},
        {"limits the wrong way round",
         network(twoNodes, breaker(R"(, "measurements": [{"id": "p1", "warning": [9, 1]}])")),
         {"p1"}},
        {"a measurement twice",
         network(twoNodes, breaker(R"(, "measurements": [{"id": "p1"}, {"id": "p1"}])")),
         {"Измерение p1"}},
        {"a user without a password", network(twoNodes, "", userWithout), {"petrov", "пароля"}},
        {"a right that is no text",
         network(twoNodes, "", R"(, "users": [{"login": "petrov", "password": "п", "rights": [7]}])"),
         {"petrov", "право"}},
    };
    for (const auto& c : cases) {
        const auto read = SiteNetwork::parse(c.json);
        // A case that parses after all ends the test here, before its error is asked for. A part
        // missing from a message is only noted, and the remaining cases still run.
        ASSERT_FALSE(read) << c.what;
        for (const auto& part : c.named)
            EXPECT_TRUE(read.error().contains(part)) << c.what << ": " << read.error().toStdString();
    }
}
