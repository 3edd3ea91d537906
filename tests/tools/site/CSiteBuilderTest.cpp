/*
 * Builds a site folder from a small network description and checks the result through SQL, through
 * the server's password check and through the builder's refusals. The fixture writes the JSON into
 * a temporary directory, runs the builder on it and hands back the folder, which the tests then
 * open as a database. Expected counts and ids follow from the feeder text, so a change to that
 * text moves numbers in several tests. Rows are found by keys hashed from a kind and an id, and
 * archived values by the measurement's locId.
 */
#include "site/CSiteBuilder.h"

#include "TSiteDatabase.h"
#include "server/CVorServer.h"
#include "site/TSitePlan.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A feeder: a source, a withdrawable breaker whose position also comes by a second channel, a load break
/// switch, a branch, a switch and a load out of service, one user.
const QByteArray feeder = R"({
 "name": "Фидер",
 "substations": [{"id": "ps1", "name": "ПС Северная"}],
 "nodes": [{"id": "n1", "name": "Шины 10 кВ", "substation": "ps1", "kV": 10}, {"id": "n2", "substation": "ps1", "kV": 10},
           {"id": "n3", "substation": null, "kV": 10}, {"id": "n4", "substation": null, "kV": 10}],
 "equipment": [
  {"id": "src", "name": "Питание", "class": "EnergySource", "substation": "ps1", "nodes": ["n1"], "source": true},
  {"id": "q1", "name": "В-1", "class": "Breaker", "substation": "ps1", "nodes": ["n1", "n2"],
   "withdrawable": true, "trolleyIn": false, "duplicate": "канал 2",
   "measurements": [{"id": "i1", "name": "Ток", "unit": "А", "value": 120, "warning": [0, 300], "alarm": [0, 400]}]},
  {"id": "s1", "name": "ВН-1", "class": "LoadBreakSwitch", "substation": null, "nodes": ["n2", "n3"],
   "closed": false, "normalClosed": true},
  {"id": "b1", "name": "Ветвь", "class": "EquivalentBranch", "substation": null, "nodes": ["n3", "n4"]},
  {"id": "s2", "name": "ВН-2", "class": "LoadBreakSwitch", "substation": null, "nodes": ["n3", "n4"],
   "inService": false},
  {"id": "l1", "name": "Нагрузка", "class": "EnergyConsumer", "substation": null, "nodes": ["n4"],
   "inService": false}
 ],
 "users": [{"login": "ivanov", "firstName": "Иван", "lastName": "Иванов", "password": "Пароль-из-файла",
            "rights": ["Resolution"]},
           {"login": "petrov", "password": "другой"}]
})";

// Each test gets its own temporary directory, removed with the fixture, so sites built by
// different tests can't meet. Two builds within one test need different folder names, since a
// folder that already holds a site is refused.
class CSiteBuilderTest : public testing::Test
{
protected:
    QString build(const QString& name = "site")
    {
        const QString network = dir.filePath("feeder.json");
        // The network is written on the first call and reused by later ones, so two sites built in
        // one test come from the same bytes.
        QFile file(network);
        // A non-fatal failure is used because GoogleTest's ASSERT macros work only in functions
        // that return void.
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(feeder) != feeder.size()))
            ADD_FAILURE() << "network not written";
        // Closing flushes the text to disk before the builder opens the file by its path.
        file.close();
        QString folder = dir.filePath(name);
        const auto built = CSiteBuilder::build(network, folder);
        EXPECT_TRUE(built) << built.error().toStdString();
        return folder;
    }

    // Finds a measurement's number from its equipment and its role, so that tests needn't repeat
    // numbers that depend on the order of rows. A null value would turn into 0 here.
    static int locIdOf(TSiteDatabase& db, const QString& equipment, const char* typeLoc)
    {
        return db
            .value(
                QString(
                    "SELECT locId FROM Measurement WHERE PowerSystemResourceKey = '%1' AND type_loc = '%2'")
                    .arg(QString(siteKey("equipment", equipment)), typeLoc))
            .toInt();
    }

    QTemporaryDir dir;
};

} // namespace

TEST(TSitePlan, KeysAreHashesOfKindAndId)
{
    // A literal key pins the hash itself: a change in how kind and id are combined would give
    // different keys for the same network, even if the other tests still agreed with themselves.
    EXPECT_EQ(siteKey("node", "n0"), "KB656B0C9F496EFD2C3A875D068F7D5B");
    EXPECT_EQ(siteKey("node", "n0").size(), 32);
    // The kind is part of the hash, so a node and an equipment may share an id without sharing a
    // key.
    EXPECT_NE(siteKey("node", "n0"), siteKey("equipment", "n0"));
}

TEST_F(CSiteBuilderTest, EveryEquipmentGetsItsRowsByTheSiteConventions)
{
    TSiteDatabase db(build());
    const QString q1 = siteKey("equipment", "q1");
    EXPECT_EQ(db.value("SELECT name_ FROM IdentifiedObject WHERE KeyLink = '" + q1 + "'"), "В-1");
    EXPECT_EQ(db.count("Terminal", "ConductingEquipmentKey = '" + q1 + "'"), 2);
    // Terminals are numbered from 1 in the order of the equipment's nodes, so number 2 of q1 is
    // n2.
    EXPECT_EQ(db.value("SELECT ConnectivityNodeKey FROM Terminal WHERE ConductingEquipmentKey = '" + q1
                       + "' AND sequencenumber = 2"),
              QString(siteKey("node", "n2")));
    // The voltage has no id in the file, so its key is made from its value written as text, 10.
    EXPECT_EQ(db.value("SELECT BaseVoltageKey FROM Equipment WHERE KeyLink = '" + q1 + "'"),
              QString(siteKey("basevoltage", "10")));
    EXPECT_EQ(db.column("SELECT KeyLink FROM Equipment WHERE isSource = 1"),
              QVariantList{QString(siteKey("equipment", "src"))});
    EXPECT_EQ(db.value("SELECT ClassName FROM IdentifiedObject WHERE KeyLink = '"
                       + QString(siteKey("node", "n3")) + "'"),
              "ConnectivityNode");
    EXPECT_EQ(db.value("SELECT name_ FROM IdentifiedObject WHERE ClassName = 'Substation'"), "ПС Северная");
    // Only n1 has a name in the feeder; the other three nodes show their ids instead.
    EXPECT_EQ(
        db.column("SELECT name_ FROM IdentifiedObject WHERE ClassName = 'ConnectivityNode' ORDER BY name_"),
        (QVariantList{"n2", "n3", "n4", "Шины 10 кВ"}));

    // Each equipment has its state; each switch its position, a trolley its own signal.
    EXPECT_EQ(db.count("Measurement", "type_loc = 'state'"), 5);
    // The three are q1, s1 and s2. Being out of service doesn't cost s2 its position.
    EXPECT_EQ(db.count("Measurement",
                       "type_loc = 'position' AND measClass = 1 AND signalKind = 1 AND measType = 1 "
                       "AND telemechanics = 1"),
              3);
    EXPECT_EQ(db.count("Measurement", "type_loc = 'trolley' AND signalKind = 2"), 1);
    EXPECT_EQ(db.count("Discrete", "normalSet = 1"), 4);
    // s1 is open now but normally closed, so a 1 here shows that the normal value comes from
    // normalClosed and not from the current position.
    EXPECT_EQ(db.value("SELECT normalValue FROM Discrete d JOIN Measurement m ON m.KeyLink = d.KeyLink "
                       "WHERE m.locId = "
                       + QString::number(locIdOf(db, "s1", "position"))),
              1);
    // The upper alarm bound of the current i1, whose alarm range is 0 to 400.
    EXPECT_EQ(db.value("SELECT limit2b FROM Analog").toDouble(), 400);
    // Where an equipment stands and what an analog is measured in, for the hints.
    EXPECT_EQ(db.value("SELECT EquipmentContainerKey FROM Equipment WHERE KeyLink = '" + q1 + "'"),
              QString(siteKey("substation", "ps1")));
    // s1 has a null substation in the file, which must stay NULL and not become a key hashed from
    // an empty id.
    EXPECT_TRUE(db.value("SELECT EquipmentContainerKey FROM Equipment WHERE KeyLink = '"
                         + QString(siteKey("equipment", "s1")) + "'")
                    .isNull());
    EXPECT_EQ(db.column("SELECT unitSymbol FROM Measurement WHERE unitSymbol IS NOT NULL"),
              QVariantList{"А"});
    EXPECT_EQ(db.value("SELECT limitsOn1 FROM Analog").toInt(), 1);
    // The substation and the line each have an accident flag, entered by hand, after the equipment's ids.
    EXPECT_EQ(db.count("Measurement", "type_loc = 'accident' AND measClass = 1 AND telemechanics = 0"), 2);
    EXPECT_EQ(db.count("Measurement", "type_loc = 'accident' AND PowerSystemResourceKey = '"
                                          + QString(siteKey("substation", "ps1")) + "'"),
              1);
    // Five states, three positions, one trolley and one analog take ids 1 to 10, so the first
    // accident flag gets 11.
    EXPECT_EQ(db.value("SELECT MIN(locId) FROM Measurement WHERE type_loc = 'accident'").toInt(), 11);
    // The second channel's signal comes last, and the position knows it is duplicated.
    EXPECT_EQ(db.column("SELECT locId FROM Measurement").size(), 13);
    // Joins Measurement twice, once for the signal that is duplicated and once for its second
    // channel. The ten equipment signals and two accident flags come first, which leaves 13 for
    // the duplicate.
    EXPECT_EQ(
        db.column(
            "SELECT d.channel || ' ' || s.locId || ' ' || c.locId || ' ' || c.type_loc FROM Duplicate d "
            "JOIN Measurement s ON s.KeyLink = d.MeasurementKey "
            "JOIN Measurement c ON c.KeyLink = d.DuplicateKey"),
        QVariantList{QString("канал 2 %1 13 duplicate").arg(locIdOf(db, "q1", "position"))});
    EXPECT_EQ(db.column("SELECT locId FROM Measurement WHERE duplicable = 1"),
              QVariantList{locIdOf(db, "q1", "position")});
}

TEST_F(CSiteBuilderTest, ClassesTheViewerDoesNotKnowAreBoundAsTheNearestItKnows)
{
    TSiteDatabase db(build());
    auto classOf = [&](const char* id) {
        return db.value("SELECT ClassName FROM IdentifiedObject WHERE KeyLink = '" + siteKey("equipment", id)
                        + "'");
    };
    // The file calls s1 a LoadBreakSwitch and b1 an EquivalentBranch; q1 keeps its class, as the
    // viewer knows it.
    EXPECT_EQ(classOf("s1"), "Disconnector");
    EXPECT_EQ(classOf("b1"), "ACLineSegment");
    EXPECT_EQ(classOf("q1"), "Breaker");
    // One row for each class in use, with its number of terminals and whether it switches. s1 and
    // s2 share the Disconnector row, and EnergyConsumer is absent because l1 is left out.
    EXPECT_EQ(
        db.column("SELECT className || ':' || terminals || ':' || switch FROM Cim_Nodes ORDER BY className"),
        (QVariantList{"ACLineSegment:2:0", "Breaker:2:1", "Disconnector:2:1", "EnergySource:1:0"}));
}

TEST_F(CSiteBuilderTest, OutOfServiceSwitchesStayOpenAndOtherEquipmentIsLeftOut)
{
    const QString folder = build();
    TSiteDatabase db(folder);
    // l1 is out of service and not a switch, so neither its object nor its terminal may remain. s2
    // is kept, marked as not in service.
    EXPECT_EQ(db.count("IdentifiedObject", "KeyLink = '" + siteKey("equipment", "l1") + "'"), 0);
    EXPECT_EQ(db.count("Terminal", "ConductingEquipmentKey = '" + siteKey("equipment", "l1") + "'"), 0);
    EXPECT_EQ(db.value("SELECT normalyInService FROM Equipment WHERE KeyLink = '" + siteKey("equipment", "s2")
                       + "'"),
              0);

    // The archive starts from the stored positions: closed unless said otherwise, and never closed out of
    // service.
    auto archived = [&](const char* id, const char* typeLoc) {
        return db.column(
            QString("SELECT value FROM ValueArchive WHERE id = %1").arg(locIdOf(db, id, typeLoc)));
    };
    // q1 doesn't say whether it is closed, so it starts at 1. s2 doesn't say either, but being out
    // of service makes it 0. Comparing whole lists also proves that each signal has exactly one
    // archived value.
    EXPECT_EQ(archived("q1", "position"), QVariantList{1.0});
    EXPECT_EQ(archived("q1", "trolley"), QVariantList{0.0});
    EXPECT_EQ(archived("s1", "position"), QVariantList{0.0});
    EXPECT_EQ(archived("s2", "position"), QVariantList{0.0});
    EXPECT_EQ(db.column("SELECT value FROM ValueArchive WHERE id = "
                        + QString::number(
                            db.value("SELECT locId FROM Measurement WHERE type_loc = 'analog'").toInt())),
              QVariantList{120.0});
}

TEST_F(CSiteBuilderTest, UsersComeFromTheFileWithTheirPasswordsHashed)
{
    const QString folder = build();
    {
        QFile database(QDir(folder).filePath(CVorServer::databaseName));
        ASSERT_TRUE(database.open(QIODevice::ReadOnly));
        // Searches the raw bytes of the file, so the password would be found in whatever table it
        // had been stored.
        EXPECT_FALSE(database.readAll().contains(QString("Пароль-из-файла").toUtf8()));
    }
    auto server = CVorServer::open(folder);
    ASSERT_TRUE(server) << server.error().toStdString();
    EXPECT_TRUE((*server)->checkPassword("ivanov", "Пароль-из-файла"));
    // Differs from the right password only in the case of its first letter.
    EXPECT_FALSE((*server)->checkPassword("ivanov", "пароль-из-файла"));
    // Destroys the server held inside the result, so that it has let go of the folder before the
    // database is opened directly.
    server->reset();
    TSiteDatabase database(folder);
    // petrov has no rights in the file and so must not appear.
    EXPECT_EQ(database.column("SELECT u.login_ FROM UserRights r JOIN Users u ON u.KeyLink = r.UserKey "
                              "WHERE r.right_ = 'Resolution'"),
              QVariantList{"ivanov"})
        << "a right only for whom the file gives it";
}

TEST_F(CSiteBuilderTest, TheSameFileGivesTheSameKeysAndIds)
{
    const QString sql = "SELECT KeyLink || ClassName || name_ FROM IdentifiedObject ORDER BY KeyLink";
    const QString ids = "SELECT KeyLink || locId || PowerSystemResourceKey FROM Measurement ORDER BY KeyLink";
    // The folders differ in name only, so a key or id that depended on the path, the time or
    // chance would show up as a difference.
    TSiteDatabase first(build("first"));
    TSiteDatabase second(build("second"));
    EXPECT_EQ(first.column(sql), second.column(sql));
    EXPECT_EQ(first.column(ids), second.column(ids));
    // The sum is 24. It includes the 4 nodes and 5 equipment, l1 being left out.
    EXPECT_EQ(first.column(sql).size(), 4 + 1 + 1 + 5 + 11 + 2);

    QFile a(dir.filePath("first/files/forms/.xsde_/feeder.xsde"));
    QFile b(dir.filePath("second/files/forms/.xsde_/feeder.xsde_"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(CSiteBuilderTest, AFolderThatHoldsASiteIsRefused)
{
    const QString folder = build();
    // The network file is still there from the first build, so the folder is the only thing that
    // can cause the refusal.
    const auto again = CSiteBuilder::build(dir.filePath("feeder.json"), folder);
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().contains("уже есть")) << again.error().toStdString();
}

TEST(CSiteBuilder, SchemeNamesStayInTheirFolder)
{
    // Dots and slashes are dropped, so the name can't climb out of its folder. Spaces go too,
    // while Cyrillic letters, digits and hyphens stay.
    EXPECT_EQ(CSiteBuilder::fileName("../../etc/passwd"), "etcpasswd");
    EXPECT_EQ(CSiteBuilder::fileName("Схема ПС-1"), "СхемаПС-1");
}
