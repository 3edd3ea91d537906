#include "TModuleFixture.h"

#include "client/CToolLiteModel.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolPermission.h"
#include "data/ServerText.h"
#include "server/CVorServer.h"

namespace {

using F = NURFieldType;

/// A module of "ivanov" in a session with the real server, on a new site with a breaker, its position
/// signal and a portable ground that "olga" has set on it.
struct PassportTools : testing::Test {
    PassportTools()
    {
        EXPECT_TRUE(CVorServer::createSite(site.path()));
        auto opened = CVorServer::open(site.path());
        EXPECT_TRUE(opened) << opened.error().toStdString();
        server = std::move(*opened);
        EXPECT_TRUE(server->addUser("ivanov", "Ivan", "", "Ivanov", "пароль"));
        auto olga = server->addUser("olga", toServerText("Ольга"), "", toServerText("Смирнова"), "пароль");
        EXPECT_TRUE(olga);
        auto transport = server->connect("ivanov");
        EXPECT_TRUE(transport);
        auto settings = std::make_unique<QSettings>(root.filePath("host.ini"), QSettings::IniFormat);
        app = std::make_unique<TRecordingApp>(root.path(), CStringParams("KeyLink=ivanov", u','),
                                              std::move(settings), std::move(*transport));
        module = std::make_unique<TRecordingModule>(app.get());

        write("IdentifiedObject", {{"KeyLink", F::Char, 32}, {"ClassName", F::Memo}, {"name_", F::Memo}},
              {{"breaker", "Breaker", toServerText("В-110")},
               {"pos", "Discrete", toServerText("Положение В-110")},
               {"ground-7", "GroundingImpedance", toServerText("ПЗ-7")}});
        write("Measurement",
              {{"KeyLink", F::Char, 32}, {"locId", F::Int32}, {"PowerSystemResourceKey", F::Char, 32}},
              {{"pos", 102, "breaker"}});
        write("Discrete", {{"KeyLink", F::Char, 32}, {"normalValue", F::Int32}}, {{"pos", 1}});
        write("TemporaryElementsLog",
              {{"KeyLink", F::Char, 32},
               {"typeTempElem", F::Int32},
               {"EquipmentKey1", F::Char, 32},
               {"TemporaryElementKey", F::Char, 32},
               {"Creator", F::Char, 32}},
              {{"log-1", 1, "breaker", "ground-7", NURVar(*olga)}});
    }

    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        CNUArray records(fields);
        for (const auto& values : rows) {
            NURData* rec = records.RecNew();
            for (std::size_t i = 0; i < values.size(); ++i)
                NURSetVal(NURFldByNum(records.type(), int(i)), rec, values[i]);
            NURSetFlags(rec, NURFlags::New);
            records.RecPost(rec);
        }
        CVorCliSes& ses = *app->session();
        TCliReply written(&ses);
        ASSERT_TRUE(ses.SqlUpdate(table, records.handle, true, written.slot()));
        ASSERT_TRUE(written.wait());
        ASSERT_EQ(written.code(), ReplyOk)
            << table.constData() << fromServerText(written.text()).toStdString();
    }

    QStringList tablesOf(const CLiteModel& model, const QByteArray& key) const
    {
        QStringList names;
        for (const auto& ref : model.GetRecordsByKey(key))
            names << QString::fromLatin1(ref.table->name);
        return names;
    }

    QTemporaryDir site;
    QTemporaryDir root;
    std::unique_ptr<CVorServer> server;
    std::unique_ptr<TRecordingApp> app;
    std::unique_ptr<TRecordingModule> module;
};

} // namespace

TEST_F(PassportTools, TheLiteModelHoldsEachObjectsRecordInEveryTableThatHasOne)
{
    CToolLiteModel tool(module.get());
    tool.keys = {"breaker", "pos", "unknown", "a,b"};
    ASSERT_TRUE(tool.Perform(false));
    ASSERT_NE(tool.result, nullptr);
    const CLiteModel& model = *tool.result;
    EXPECT_EQ(tablesOf(model, "pos"), (QStringList{"IdentifiedObject", "Measurement", "Discrete"}));
    EXPECT_EQ(tablesOf(model, "breaker"), QStringList{"IdentifiedObject"});
    EXPECT_TRUE(tablesOf(model, "unknown").isEmpty());
    EXPECT_EQ(model.GetRecordsByKey("pos")[2].record->operator[]("normalValue").toInt(), 1);

    CModelTable* names = model.GetTableByName("identifiedobject");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->array.size(), 2);
    const NURData* breaker = names->array.find(0, NURVar("breaker"));
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ((*breaker)["name_"].toString(), "В-110");
    EXPECT_EQ(model.GetTableByName("Mark"), nullptr);
}

TEST_F(PassportTools, ATemporaryElementBringsItsItemAndWhoSetIt)
{
    CToolLiteModel tool(module.get());
    tool.keys = {"log-1"};
    ASSERT_TRUE(tool.Perform(false));
    const CLiteModel& model = *tool.result;
    EXPECT_EQ(tablesOf(model, "log-1"), QStringList{"TemporaryElementsLog"});
    EXPECT_EQ(tablesOf(model, "ground-7"), QStringList{"IdentifiedObject"});
    const CModelTable* users = model.GetTableByName("Users");
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->array.size(), 1);
    EXPECT_EQ((*users->array.at(0))["lastName"].toString(), "Смирнова");
}

TEST_F(PassportTools, PermissionTellsWhetherTheUserMayRenameTheObject)
{
    const auto ask = [&](const QString& key) {
        CVorToolPermission tool(module.get());
        tool.permission = QStringLiteral("Resolution");
        tool.key = key;
        EXPECT_TRUE(tool.Perform(false)) << key.toStdString();
        return tool.result;
    };
    EXPECT_FALSE(ask("breaker"));
    ASSERT_TRUE(server->grantRight("ivanov", "Resolution"));
    EXPECT_TRUE(ask("breaker"));
    EXPECT_FALSE(ask("unknown")) << "no object, nothing to rename";

    CVorToolPermission other(module.get());
    other.user = QStringLiteral("olga");
    other.permission = QStringLiteral("Resolution");
    other.key = QStringLiteral("breaker");
    EXPECT_FALSE(other.Perform(false)) << "another user's rights are not told";
    EXPECT_FALSE(other.result);
}
