/*
 * Checks the tools that gather data about single objects, against a real server on a temporary
 * site. The fixture writes a few linked records, and the tests ask for them by key through a model
 * tool that collects rows from several tables, and through a permission tool. Links matter as much
 * as keys here: a request for one log record must also bring the records it points to.
 */
#include "TServerFixture.h"

#include "client/CToolLiteModel.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolPermission.h"
#include "data/ServerText.h"

namespace {

using F = NURFieldType;

/// A module of "ivanov" in a session with the real server, on a new site with a breaker, its position
/// signal and a portable ground that "olga" has set on it.
struct PassportTools : ServerFixture {
    PassportTools()
    {
        // The creator's key is needed below for the log record, so the user is added before any
        // record is written.
        auto olga = server->addUser("olga", toServerText("Ольга"), "", toServerText("Смирнова"), "пароль");
        EXPECT_TRUE(olga);
        writeRecords(ses(), "IdentifiedObject",
                     {{"KeyLink", F::Char, 32}, {"ClassName", F::Memo}, {"name_", F::Memo}},
                     {{"breaker", "Breaker", toServerText("В-110")},
                      {"pos", "Discrete", toServerText("Положение В-110")},
                      {"ground-7", "GroundingImpedance", toServerText("ПЗ-7")}});
        // Here "breaker" is only the resource that the signal belongs to; the row's own key is
        // "pos".
        writeRecords(ses(), "Measurement",
                     {{"KeyLink", F::Char, 32}, {"locId", F::Int32}, {"PowerSystemResourceKey", F::Char, 32}},
                     {{"pos", 102, "breaker"}});
        writeRecords(ses(), "Discrete", {{"KeyLink", F::Char, 32}, {"normalValue", F::Int32}}, {{"pos", 1}});
        writeRecords(ses(), "TemporaryElementsLog",
                     {{"KeyLink", F::Char, 32},
                      {"typeTempElem", F::Int32},
                      {"EquipmentKey1", F::Char, 32},
                      {"TemporaryElementKey", F::Char, 32},
                      {"Creator", F::Char, 32}},
                     {{"log-1", 1, "breaker", "ground-7", NURVar(*olga)}});
    }

    // Lists the tables that hold a record for the key, in the order the model returns them; a key
    // without records gives an empty list.
    QStringList tablesOf(const CLiteModel& model, const QByteArray& key) const
    {
        QStringList names;
        for (const auto& ref : model.GetRecordsByKey(key))
            names << QString::fromLatin1(ref.table->name);
        return names;
    }
};

} // namespace

TEST_F(PassportTools, TheLiteModelHoldsEachObjectsRecordInEveryTableThatHasOne)
{
    CToolLiteModel tool(module.get());
    // An unknown key and one containing a comma must not make the whole request fail.
    tool.keys = {"breaker", "pos", "unknown", "a,b"};
    ASSERT_TRUE(tool.Perform(false));
    ASSERT_NE(tool.result, nullptr);
    const CLiteModel& model = *tool.result;
    EXPECT_EQ(tablesOf(model, "pos"), (QStringList{"IdentifiedObject", "Measurement", "Discrete"}));
    // The measurement row refers to the breaker in another field, and that does not count as a
    // record of the breaker.
    EXPECT_EQ(tablesOf(model, "breaker"), QStringList{"IdentifiedObject"});
    EXPECT_TRUE(tablesOf(model, "unknown").isEmpty());
    // Index 2 is the Discrete record, by the table order checked above.
    EXPECT_EQ(model.GetRecordsByKey("pos")[2].record->operator[]("normalValue").toInt(), 1);

    // The lower-case spelling must find IdentifiedObject, so table names are matched without
    // regard to case.
    CModelTable* names = model.GetTableByName("identifiedobject");
    ASSERT_NE(names, nullptr);
    // Of the three objects written, only "breaker" and "pos" were asked for; "ground-7" must not
    // appear.
    EXPECT_EQ(names->array.size(), 2);
    const NURData* breaker = names->array.find(0, NURVar("breaker"));
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ((*breaker)["name_"].toString(), "В-110");
    // A table for which the model holds nothing gives null, so callers have to check the pointer.
    EXPECT_EQ(model.GetTableByName("Mark"), nullptr);
}

TEST_F(PassportTools, ATemporaryElementBringsItsItemAndWhoSetIt)
{
    CToolLiteModel tool(module.get());
    tool.keys = {"log-1"};
    ASSERT_TRUE(tool.Perform(false));
    const CLiteModel& model = *tool.result;
    EXPECT_EQ(tablesOf(model, "log-1"), QStringList{"TemporaryElementsLog"});
    // Only "log-1" was requested; this record comes through its TemporaryElementKey, and the user
    // below through its Creator.
    EXPECT_EQ(tablesOf(model, "ground-7"), QStringList{"IdentifiedObject"});
    const CModelTable* users = model.GetTableByName("Users");
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->array.size(), 1);
    EXPECT_EQ((*users->array.at(0))["lastName"].toString(), "Смирнова");
}

TEST_F(PassportTools, PermissionTellsWhetherTheUserMayRenameTheObject)
{
    // Builds a new tool for each question, since a tool runs only once. Perform() must succeed
    // even when the answer is no, so a refusal is read from the result and not from a failed call.
    const auto ask = [&](const QString& key) {
        CVorToolPermission tool(module.get());
        tool.permission = QStringLiteral("Resolution");
        tool.key = key;
        EXPECT_TRUE(tool.Perform(false)) << key.toStdString();
        return tool.result;
    };
    EXPECT_FALSE(ask("breaker"));
    // The same question is asked before and after the grant, so the change in the answer comes
    // from this right alone.
    ASSERT_TRUE(server->grantRight("ivanov", "Resolution"));
    EXPECT_TRUE(ask("breaker"));
    EXPECT_FALSE(ask("unknown")) << "no object, nothing to rename";

    CVorToolPermission other(module.get());
    other.user = QStringLiteral("olga");
    other.permission = QStringLiteral("Resolution");
    other.key = QStringLiteral("breaker");
    // Asking about someone else fails as a call, unlike the plain "no" above, and leaves the
    // result false.
    EXPECT_FALSE(other.Perform(false)) << "another user's rights are not told";
    EXPECT_FALSE(other.result);
}
