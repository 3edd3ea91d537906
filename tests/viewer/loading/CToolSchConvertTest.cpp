/*
 * Runs CToolSchConvert on a fetched scheme and checks the XML file it leaves beside it. The target
 * counts as current when its format version is the converter's and its modification time equals
 * that of the source, which is why a conversion stamps the source's time on it. The tests see
 * whether a run converted by its progress: a run that finds the target current reports none.
 */
#include "TLoadingSite.h"

#include "data/Files.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "viewer/loading/CToolSchConvert.h"
#include "viewer/loading/TSchConvertFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

using Convert = LoadingSite;

/// One run of the tool on the fetched scheme: its end state and the progress it showed.
struct TRunResult {
    // No run has ended yet; convert overwrites it with the tool's state.
    int state = -1;
    QList<int> progress;
};

TEST(ConvertFiles, NameTheSourceAndTheTargetAfterTheFetchedFile)
{
    // One trailing underscore or asterisk is dropped to get the source, and a name without it
    // stays as it is. Only the last extension gives way to xml, so the inner dot of the fourth
    // name survives.
    const struct {
        const char* fetched;
        const char* source;
        const char* target;
    } cases[] = {
        {"x.xsde_", "x.xsde", "x.xml"},
        {"x.xsde*", "x.xsde", "x.xml"},
        {"x.xsde", "x.xsde", "x.xml"},
        {"ПС.Северная.xsde_", "ПС.Северная.xsde", "ПС.Северная.xml"},
    };
    for (const auto& c : cases) {
        const auto files = TSchConvertFiles::of("/forms/", QString::fromUtf8(c.fetched));
        EXPECT_EQ(files.fetched, "/forms/" + QString::fromUtf8(c.fetched));
        EXPECT_EQ(files.source, "/forms/" + QString::fromUtf8(c.source));
        EXPECT_EQ(files.target, "/forms/" + QString::fromUtf8(c.target));
    }
}

class ConvertRun : public Convert
{
protected:
    TRunResult convert(const QString& fetched = QStringLiteral("test.xsde_"))
    {
        CToolSchConvert tool(&module, schemeDir, fetched);
        tool.setObjectName("convert");
        TRunResult result;
        // The receiver lives in this thread and is declared after the result, so it is destroyed
        // first. That ends the connection before the list that the lambda writes to is gone.
        QObject receiver;
        QObject::connect(&tool, &CToolSchConvert::signalConvertSchemeProgress, &receiver,
                         [&](int percent) { result.progress << percent; });
        result.state = finish(tool);
        // The percentages are queued to this thread ahead of the tool's report.
        QCoreApplication::processEvents();
        return result;
    }

    QDateTime modified(const QString& name) const { return QFileInfo(schemeDir + name).lastModified(); }
    void touch(const QString& name, qint64 seconds)
    {
        // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
        ASSERT_TRUE(QSetFileTime(schemeDir + name, modified(name).addSecs(seconds)));
    }
};

TEST_F(ConvertRun, ConvertsTheSourceOfTheFetchedFileAndStampsItsTime)
{
    const auto run = convert();
    ASSERT_EQ(run.state, CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    ASSERT_FALSE(run.progress.isEmpty());
    // The progress opens with -1, before any real percentage, and ends with 100.
    EXPECT_EQ(run.progress.first(), -1);
    EXPECT_EQ(run.progress.last(), 100);
    EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(schemeDir + "test.xml"),
              CSchQuorlConverter::getCurrentVersion());
    EXPECT_EQ(modified("test.xml"), modified("test.xsde"));
}

TEST_F(ConvertRun, ConvertsAgainOnlyWhenTheTargetIsNotCurrent)
{
    const struct {
        const char* name;
        std::function<void()> change;
        bool converted;
    } cases[] = {
        {"unchanged", [] {}, false},
        {"source changed", [this] { touch("test.xsde", 60); }, true},
        {"target of another format",
         [this] {
             // Writing the file gives it a new time. The old one is put back so that the version
             // alone makes the target outdated.
             const QDateTime time = modified("test.xml");
             ASSERT_TRUE(writeFile(schemeDir + "test.xml", R"(<Ziron_Document version="0"/>)"));
             ASSERT_TRUE(QSetFileTime(schemeDir + "test.xml", time));
         },
         true},
        {"fetched file gone", [this] { QFile::remove(schemeDir + "test.xsde_"); }, true},
        {"target gone", [this] { QFile::remove(schemeDir + "test.xml"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh scheme and a finished first conversion, so the second run
        // reacts to the one change made between them. Removing test.xsde_ leaves test.xsde in
        // place, and the forced conversion can still succeed.
        writeScheme(testScheme);
        ASSERT_EQ(convert().state, CVorToolObject::Done);
        c.change();
        const auto run = convert();
        EXPECT_EQ(run.state, CVorToolObject::Done) << module.logLines().join('\n').toStdString();
        EXPECT_EQ(!run.progress.isEmpty(), c.converted);
        EXPECT_EQ(modified("test.xml"), modified("test.xsde"));
        EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(schemeDir + "test.xml"),
                  CSchQuorlConverter::getCurrentVersion());
    }
}

TEST_F(ConvertRun, AFileWithoutTheFetchedEndingIsItsOwnSource)
{
    // With the fetched file gone, a run under its name would convert every time. Here test.xsde is
    // itself the fetched name, so the second run finds everything in place and does nothing.
    QFile::remove(schemeDir + "test.xsde_");
    ASSERT_EQ(convert("test.xsde").state, CVorToolObject::Done);
    EXPECT_EQ(modified("test.xml"), modified("test.xsde"));
    EXPECT_TRUE(convert("test.xsde").progress.isEmpty()) << "current the second time";
}

TEST_F(ConvertRun, FailsWithBothNamesWhenTheSourceDoesNotConvert)
{
    // Half a scheme is an error here, unlike in the binding tool, which keeps what it could read.
    // No target may remain, or a later load could find a partial one.
    writeScheme(testScheme.left(testScheme.size() / 2));
    EXPECT_EQ(convert().state, CVorToolObject::Failed);
    EXPECT_EQ(module.logLines(),
              QStringList(QStringLiteral("2 CToolSchConvert::SchTransform: ConvertFile '%1'->'%2'")
                              .arg(schemeDir + "test.xsde", schemeDir + "test.xml")));
    EXPECT_FALSE(QFile::exists(schemeDir + "test.xml"));
}

} // namespace
