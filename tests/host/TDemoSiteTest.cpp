/*
 * Builds the demo site in a temporary folder and checks the result from outside, by reading its
 * SQLite database and its scheme files directly. The schemes are also converted, and the
 * equipment, measurements and terminals they show are looked up in the database. Each test that
 * opens the database does so under a connection name of its own and takes it down in a fixed order
 * at the end. The last test covers when an existing site is rebuilt.
 */
#include "host/TDemoSite.h"
#include "client/CStringParams.h"
#include "data/ServerText.h"
#include "host/TPosterLibrary.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/marks/CSchMarksLibrary.h"
#include "server/CVorServer.h"
#include "site/CSiteBuilder.h"
#include "support/SameDocument.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// These names serve both as the schemes to check and as the only targets a link between schemes
// may have.
const QStringList handDrawn{"ps-severnaya.xsde", "rajon.xsde"};

/// What a scheme binds: each equipment key with the measurement ids bound to it, and the files it
/// links to.
struct TBound {
    std::vector<std::pair<QString, std::vector<int>>> equipment;
    QStringList files;
    // Counts sdeobject and techobject elements whose rtid is 0; a missing or non-numeric rtid
    // counts too, since toInt() gives 0 for it.
    int zeroIds = 0;
};

// Reads the file in one forward pass. A meas element goes to the techobject that began last before
// it, so the result depends on the order of elements in the file; one that precedes every
// techobject is skipped.
TBound boundIn(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    TBound bound;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("sdeobject") && a.value("rtid").toInt() == 0)
            ++bound.zeroIds;
        if (xml.name() == QLatin1String("techobject")) {
            bound.zeroIds += a.value("rtid").toInt() == 0;
            bound.equipment.push_back({a.value("equip").toString(), {}});
        }
        if (xml.name() == QLatin1String("meas") && !bound.equipment.empty())
            bound.equipment.back().second.push_back(a.value("id").toInt());
        if (xml.name() == QLatin1String("link") && a.value("type") == QLatin1String("file"))
            bound.files << a.value("resource").toString();
    }
    // The loop also ends when the XML is broken, so only this check tells a complete reading from
    // one cut short.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return bound;
}

class DemoSite : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on demo
    // being set. The site folder is only named here; building it is left to each test.
    void SetUp() override
    {
        demo = TDemoSite::sources();
        ASSERT_FALSE(demo.isEmpty()) << "the demo's sources are found from the program";
        site = folder.filePath("site");
    }

    QTemporaryDir folder;
    QString demo;
    QString site;
};

} // namespace

TEST_F(DemoSite, BuildsAndItsSchemesConvertWithoutWarningsBoundToItsObjects)
{
    const auto built = TDemoSite::build(site, demo);
    ASSERT_TRUE(built) << built.error().toStdString();
    const QDir forms(CSiteBuilder::schemeFolder(site));

    auto db = QSqlDatabase::addDatabase("QSQLITE", "demo-test");
    db.setDatabaseName(QDir(site).filePath(CVorServer::databaseName));
    ASSERT_TRUE(db.open());
    // Gives -1 when the statement fails, so a broken query cannot pass for a count of 0 or 1. The
    // query object is local and is gone before the connection is closed.
    const auto count = [&](const QString& sql, const QVariantList& values) {
        QSqlQuery query(db);
        query.prepare(sql);
        for (const auto& value : values)
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0).toInt() : -1;
    };
    EXPECT_EQ(
        count(R"(SELECT COUNT(*) FROM "Settings" WHERE "KeyLink" = '$SIMULATION' AND "SVALUE" = '1')", {}), 1)
        << "the demo comes alive";
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Users" WHERE "login_" = ?)",
                        {QString("dispatcher%1").arg(number)}),
                  1)
            << "the workstations' logins are the demo's users";

    // The viewer fails a scheme whose style files it cannot fetch.
    CSchStyleOfScheme style;
    EXPECT_TRUE(style.load(QDir(site).filePath("files/scheme/default.zstyle")));
    EXPECT_TRUE(style.loadLibrary(QDir(site).filePath("files/scheme/default.sstl")));

    for (const QString& name : handDrawn) {
        SCOPED_TRACE(name.toStdString());
        // Each scheme needs a companion whose name ends in an underscore, such as rajon.xsde and
        // rajon.xsde_.
        ASSERT_TRUE(forms.exists(name) && forms.exists(name + '_')) << "fetched as a pair";
        CSchQuorlConverter converter;
        ASSERT_TRUE(converter.convertFile(forms.filePath(name), folder.filePath(name + ".xml")))
            << converter.lastError().toStdString();
        // Compared with an empty list, not merely tested for emptiness, so that a failure prints
        // the warnings themselves.
        EXPECT_EQ(converter.warnings(), QStringList());
        const auto read = TSchDocumentFile::readFile(folder.filePath(name + ".xml"));
        ASSERT_TRUE(read) << read.error().toStdString();
        // Compares the document the converter holds in memory with the one read back from the file
        // it wrote, so anything lost in saving or reading shows up.
        EXPECT_EQ(documentDifference(*converter.document(), *read), "")
            << "the opening converting it shows it";

        const auto bound = boundIn(forms.filePath(name));
        EXPECT_EQ(bound.zeroIds, 0);
        // Without a lower bound, a scheme that binds nothing would pass the loop below without a
        // single check.
        EXPECT_GT(bound.equipment.size(), 20u);
        for (const auto& [key, ids] : bound.equipment) {
            EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "IdentifiedObject" WHERE "KeyLink" = ?)", {key}), 1)
                << key.toStdString();
            // The id alone is not enough: the measurement must also belong to the equipment it is
            // drawn on, or a scheme would show another object's value.
            for (const int id : ids)
                EXPECT_EQ(
                    count(
                        R"(SELECT COUNT(*) FROM "Measurement" WHERE "locId" = ? AND "PowerSystemResourceKey" = ?)",
                        {id, key}),
                    1)
                    << "measurement " << id << " of " << key.toStdString();
        }
        EXPECT_FALSE(bound.files.isEmpty()) << "a click opens the other scheme";
        // With two schemes in the list, this means that each may link only to the other.
        for (const QString& file : bound.files)
            EXPECT_TRUE(handDrawn.contains(file) && file != name) << file.toStdString();
    }
    // The order matters: Qt wants no QSqlDatabase copy or query still using a connection when it
    // is removed, so the handle is closed and replaced by an empty one first.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("demo-test");
}

TEST_F(DemoSite, ItsSchemesListEveryTerminalInTheServersOrder)
{
    // The topology reads the flags of terminal i at the element's node i: a switch drawn upside down
    // would show one side's state on the other.
    const auto built = TDemoSite::build(site, demo);
    ASSERT_TRUE(built) << built.error().toStdString();
    auto db = QSqlDatabase::addDatabase("QSQLITE", "demo-terminals");
    db.setDatabaseName(QDir(site).filePath(CVorServer::databaseName));
    ASSERT_TRUE(db.open());
    std::map<QString, std::vector<QString>> terminals; // equipment key: node keys in terminal order
    {
        // The sort puts each equipment's rows in terminal order, so the position in the vector is
        // the terminal's index. The surrounding block destroys the query before the connection is
        // taken down.
        QSqlQuery query(R"(SELECT "ConductingEquipmentKey", "ConnectivityNodeKey" FROM "Terminal"
                           ORDER BY "ConductingEquipmentKey", "sequencenumber")",
                        db);
        while (query.next())
            terminals[query.value(0).toString()].push_back(query.value(1).toString());
    }
    const QDir forms(CSiteBuilder::schemeFolder(site));
    for (const QString& name : handDrawn) {
        SCOPED_TRACE(name.toStdString());
        // The equipment key of each equipment id, from the binding.
        QFile source(forms.filePath(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        std::map<int, QString> keyOf;
        for (QXmlStreamReader xml(&source); !xml.atEnd();)
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("techobject"))
                keyOf.emplace(xml.attributes().value("rtid").toInt(),
                              xml.attributes().value("equip").toString());
        CSchQuorlConverter converter;
        ASSERT_TRUE(converter.convertFile(forms.filePath(name), folder.filePath(name + ".xml")));
        const auto document = TSchDocumentFile::readFile(folder.filePath(name + ".xml"));
        ASSERT_TRUE(document) << document.error().toStdString();

        // The scheme, then each sub-scheme drawn inside its composites, each with nodes of its own: each
        // node of the network at one scheme node. A sub-scheme that leaves out a bay draws two nodes of
        // the network as one, which is no fault.
        size_t checked = 0;
        // Used as a stack of documents still to check; sub-schemes found on the way are added, so
        // nesting of any depth is covered.
        std::vector<TSchDocument> documents{*document};
        while (!documents.empty()) {
            // Moved out before the loop, because adding a sub-scheme may reallocate the vector
            // while the elements are being walked.
            const TSchDocument shown = std::move(documents.back());
            documents.pop_back();
            std::map<QString, int> nodeOf;
            for (const TSchElement& element : shown.elements) {
                if (!element.subScheme.isEmpty()) {
                    auto inner = TSchDocumentFile::read(element.subScheme.toUtf8());
                    ASSERT_TRUE(inner) << inner.error().toStdString();
                    documents.push_back(std::move(*inner));
                }
                // Passes over elements that have no binding, no nodes or no terminals in the
                // database. Sub-scheme elements are looked up by the ids bound in the outer file.
                const auto key = keyOf.find(element.equipmentId);
                if (key == keyOf.end() || element.nodes.isEmpty() || !terminals.count(key->second))
                    continue;
                const std::vector<QString>& server = terminals.at(key->second);
                QVector<int> drawn = element.nodes;
                // Such a line is compared by its two ends only: nodes 5, 8, 9 become 5, 9 and are
                // matched with terminals 0 and 1.
                if (element.type == TSchItemType::Line && element.symbol != QLatin1String("wire"))
                    drawn = {element.nodes.first(), element.nodes.last()};
                for (int i = 0; i < int(server.size()) && i < drawn.size(); ++i) {
                    if (drawn[i] == 0)
                        continue;
                    // emplace() keeps an entry that is already there. If a network node was first
                    // met at scheme node 7 and now comes at 9, the stored 7 differs from 9 and the
                    // check fails. Two network nodes at one scheme node pass.
                    const auto at = nodeOf.emplace(server[size_t(i)], drawn[i]).first;
                    EXPECT_EQ(at->second, drawn[i]) << element.name.toStdString() << " terminal " << i;
                }
            }
            // Counts the network nodes matched in each document, so that the final check shows the
            // comparison really took place.
            checked += nodeOf.size();
        }
        EXPECT_GT(checked, 20u);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("demo-terminals");
}

TEST_F(DemoSite, EveryMarkTypeHasItsPosterAndTheRepairRequestIsOpen)
{
    const auto built = TDemoSite::build(site, demo);
    ASSERT_TRUE(built) << built.error().toStdString();
    auto db = QSqlDatabase::addDatabase("QSQLITE", "demo-marks");
    db.setDatabaseName(QDir(site).filePath(CVorServer::databaseName));
    ASSERT_TRUE(db.open());
    {
        const QString posters = TPosterLibrary::folderOf(site);
        QSqlQuery types(R"(SELECT "KeyLink", "params", "text_" FROM "MarkType")", db);
        int count = 0;
        while (types.next()) {
            ++count;
            // A mark type with a text of its own needs no poster file, yet it is still included in
            // the count checked below.
            if (!fromServerText(types.value(2).toByteArray()).isEmpty())
                continue;
            CStringParams params;
            params.setParams(fromServerText(types.value(1).toByteArray()), u',');
            const QString name = params.getValue("FileName", "20");
            EXPECT_FALSE(CSchMarksLibrary::readPoster(CSchMarksLibrary::posterFile(posters, name)).isNull())
                << name.toStdString();
        }
        EXPECT_GE(count, 6);
        QSqlQuery offered(R"(SELECT COUNT(*) FROM "ClassNameMarkType" WHERE "ClassName" = 'Breaker')", db);
        ASSERT_TRUE(offered.next());
        EXPECT_GE(offered.value(0).toInt(), 4) << "a breaker may carry posters of every group";

        // The demo's marks lie where the file places them on the substation, clear of their labels.
        QSqlQuery placed(
            R"(SELECT COUNT(*) FROM "Mark" WHERE "Coordinates" LIKE '"ps-severnaya.xsde=%,%,%,%"')", db);
        ASSERT_TRUE(placed.next());
        EXPECT_EQ(placed.value(0).toInt(), 3);
        // The district scheme draws the overhead line's bay too small to hold the text over it.
        QSqlQuery district(R"(SELECT COUNT(*) FROM "Mark" WHERE "Coordinates" LIKE '%"rajon.xsde=%,%,%,%"')",
                           db);
        ASSERT_TRUE(district.next());
        EXPECT_EQ(district.value(0).toInt(), 1);

        QSqlQuery requests(R"(SELECT "request" FROM "Mark" WHERE "request" IS NOT NULL)", db);
        ASSERT_TRUE(requests.next());
        const QString request = fromServerText(requests.value(0).toByteArray());
        EXPECT_TRUE(request.contains("wsOpened"));
        // Parse errors appear only as the reader advances, so the request is read to its end
        // before being judged well formed.
        QXmlStreamReader xml(request);
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("demo-marks");
}

TEST_F(DemoSite, IsBuiltAgainOnlyWhenItsSourcesAreNewer)
{
    // A copy of the sources, so that the test may age them.
    const QString sources = folder.filePath("demo");
    QDirIterator files(demo, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Keeps the path relative to the demo folder. The folder is made first, because
        // QFile::copy() does not create missing ones.
        const QString copy = sources + '/' + QDir(demo).relativeFilePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()) && QFile::copy(path, copy));
    }
    ASSERT_TRUE(TDemoSite::ensure(site, sources));
    // An empty file that the build does not make: it survives as long as the site is left alone
    // and disappears when the site is replaced.
    const QString mark = QDir(site).filePath("mark");
    ASSERT_TRUE(QFile(mark).open(QIODevice::WriteOnly));

    ASSERT_TRUE(TDemoSite::ensure(site, sources));
    EXPECT_TRUE(QFile::exists(mark)) << "sources no newer than the site leave it alone";

    QFile network(QDir(sources).filePath(TDemoSite::networkFile));
    ASSERT_TRUE(network.open(QIODevice::ReadWrite));
    // Set a minute ahead, so the source counts as newer however quickly the test runs and however
    // coarse the file times are. The file has to be open for setFileTime().
    ASSERT_TRUE(
        network.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    network.close();
    const auto rebuilt = TDemoSite::ensure(site, sources);
    ASSERT_TRUE(rebuilt) << rebuilt.error().toStdString();
    EXPECT_FALSE(QFile::exists(mark)) << "newer sources make the site again";
    EXPECT_TRUE(QFile::exists(QDir(site).filePath(CVorServer::databaseName)));
    // The name beside the site must be free again once the rebuild has succeeded.
    EXPECT_FALSE(QFileInfo::exists(site + ".new"));
}
