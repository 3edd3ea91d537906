/*
 * Checks how a style picks conductor colours by voltage, how it takes in a style file and a symbol
 * library, and how the model applies that library when it opens a scheme. Most tests write a small
 * XML file into a temporary directory, load it into a new style and compare the result with
 * literals or with a default-built style. A bad file is refused whole, while a bad width inside a
 * good library is only passed over.
 */
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/CSchModel.h"
#include "scheme/document/TSchDocumentFile.h"

#include "TSchSampleScheme.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file closes when the local QFile goes out of scope, so the content is written out before the
// caller opens the returned path. A second call with the same name overwrites the file.
QString written(const QTemporaryDir& dir, const char* name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

TEST(CSchStyleOfSchemeTest, ColoursConductorsByTheNearestVoltage)
{
    const CSchStyleOfScheme style;
    const struct {
        double kv;
        double level;
    } cases[] = {{110, 110}, {115, 110}, {500, 500}, {0.38, 0.4}, {6.3, 6}, {10.5, 10}, {1000, 1150}};
    // Takes the expected colour from the style's own table, so the cases hold under another
    // palette too. A level missing from the table gives an invalid colour, which equals no real
    // one.
    auto colorOf = [&](double level) {
        for (const auto& entry : style.voltageLevels())
            if (entry.kv == level)
                return entry.color;
        return QColor();
    };
    for (const auto& c : cases)
        EXPECT_EQ(style.voltageColor(c.kv), colorOf(c.level)) << c.kv;
    // Zero is not matched to the lowest level but gets the plain foreground colour.
    EXPECT_EQ(style.voltageColor(0), style.foreground);
    EXPECT_NE(style.voltageColor(110), style.voltageColor(220));
}

TEST(CSchStyleOfSchemeTest, ASchemeStyleFileReplacesWhatItNames)
{
    QTemporaryDir dir;
    CSchStyleOfScheme style;
    const QColor font = style.textColor;
    ASSERT_TRUE(style.load(written(dir, "default.zstyle", R"(<?xml version="1.0" encoding="UTF-8"?>
<SchemeStyle>
  <Background color="#ffffff"/>
  <Text size="20" bold="true"/>
  <Voltage kv="110" color="#0000ff"/>
  <Voltage kv="10" color="#00ff00"/>
</SchemeStyle>)")));
    EXPECT_EQ(style.background, QColor(Qt::white));
    EXPECT_EQ(style.textFont.pixelSize(), 20);
    EXPECT_TRUE(style.textFont.bold());
    EXPECT_EQ(style.textColor, font);
    // The file's two levels replace the whole built-in list. So 220 goes to 110, which is 110 away
    // against 210 for level 10, and 6 goes to 10, 4 away against 104.
    EXPECT_EQ(style.voltageLevels().size(), 2);
    EXPECT_EQ(style.voltageColor(220), QColor(Qt::blue));
    EXPECT_EQ(style.voltageColor(6), QColor(Qt::green));
}

TEST(CSchStyleOfSchemeTest, AnUnreadableFileChangesNothing)
{
    QTemporaryDir dir;
    // The last file breaks off after a complete Background element, so a loader that applied
    // values while reading would already have turned the background white.
    const QString files[] = {
        dir.filePath("missing.zstyle"),
        written(dir, "other.zstyle", "<Palette/>"),
        written(dir, "broken.zstyle", "<SchemeStyle><Background color=\"#ffffff\"/><Voltage"),
    };
    for (const QString& file : files) {
        CSchStyleOfScheme style;
        EXPECT_FALSE(style.load(file)) << file.toStdString();
        EXPECT_FALSE(style.loadLibrary(file)) << file.toStdString();
        EXPECT_EQ(style.background, CSchStyleOfScheme().background);
        EXPECT_EQ(style.selectionCount(), 24);
    }
}

TEST(CSchStyleOfSchemeTest, ASymbolLibraryReplacesLooksByNameAndAddsNewOnes)
{
    QTemporaryDir dir;
    CSchStyleOfScheme style;
    const int alarm = style.selectionIndex("ЗИРОН_ТРЕВОГА");
    ASSERT_TRUE(style.loadLibrary(written(dir, "default.sstl", R"(<?xml version="1.0" encoding="UTF-8"?>
<SymbolLibrary lineWidth="3" detailScale="0.5">
  <Selection name="ЗИРОН_ТРЕВОГА" frame="#00ff00" dash="dot" width="2"/>
  <Selection name="Ремонт" badge="Рм" badgeColor="#ffffff"/>
</SymbolLibrary>)")));
    EXPECT_EQ(style.lineWidth, 3);
    EXPECT_EQ(style.detailScale, 0.5);
    EXPECT_EQ(style.busWidth, CSchStyleOfScheme().busWidth);
    EXPECT_EQ(style.selectionIndex("ЗИРОН_ТРЕВОГА"), alarm) << "items keep their style bits";
    const TSchSelectionLook& look = style.selectionLook(alarm);
    EXPECT_EQ(look.frame, QColor(Qt::green));
    EXPECT_EQ(look.dash, Qt::DotLine);
    EXPECT_FALSE(look.blink) << "a look is replaced whole";
    EXPECT_EQ(style.selectionCount(), 25);
    EXPECT_EQ(style.selectionLook(style.selectionIndex("Ремонт")).badge, "Рм");
}

TEST(CSchStyleOfSchemeTest, ALookThatTheLibraryNamesTwiceIsOneStyle)
{
    QTemporaryDir dir;
    CSchStyleOfScheme style;
    ASSERT_TRUE(style.loadLibrary(written(dir, "twice.sstl", R"(<SymbolLibrary>
  <Selection name="Ремонт" badge="Р"/>
  <Selection name="ЗИРОН_ТРЕВОГА" badge="Т"/>
  <Selection name="Ремонт" badge="Рм"/>
  <Selection name="ЗИРОН_ТРЕВОГА" badge="Тр"/>
</SymbolLibrary>)")));
    // A new name and a built-in one each come twice. The later entry wins without adding a second
    // look, so the count is 24 + 1.
    EXPECT_EQ(style.selectionCount(), 25);
    for (const char* name : {"Ремонт", "ЗИРОН_ТРЕВОГА"}) {
        const int index = style.selectionIndex(name);
        EXPECT_EQ(style.selectionLook(index).name, name);
    }
    EXPECT_EQ(style.selectionLook(style.selectionIndex("Ремонт")).badge, "Рм");
    EXPECT_EQ(style.selectionLook(style.selectionIndex("ЗИРОН_ТРЕВОГА")).badge, "Тр");
}

TEST(CSchStyleOfSchemeTest, AWidthThatNoSchemeCouldHoldKeepsTheOneBefore)
{
    QTemporaryDir dir;
    // 1000000 is still accepted below, so 1000001 is just past the limit. Qt parses inf and nan as
    // numbers, so a failed conversion does not stop them as it does the last word.
    for (const char* width : {"1e300", "1000001", "inf", "nan", "-2", "широко"}) {
        SCOPED_TRACE(width);
        CSchStyleOfScheme style;
        const QByteArray library = QByteArray("<SymbolLibrary lineWidth=\"") + width + "\" busWidth=\""
                                   + width + "\"><Selection name=\"Ремонт\" frame=\"#ff0000\" width=\""
                                   + width + "\"/></SymbolLibrary>";
        ASSERT_TRUE(style.loadLibrary(written(dir, "wide.sstl", library)));
        EXPECT_EQ(style.lineWidth, CSchStyleOfScheme().lineWidth);
        EXPECT_EQ(style.busWidth, CSchStyleOfScheme().busWidth);
        // This look is not built in, so it has no earlier width to keep and gets the default of
        // 1.5.
        EXPECT_EQ(style.selectionLook(style.selectionIndex("Ремонт")).width, 1.5);
    }
    CSchStyleOfScheme style;
    ASSERT_TRUE(style.loadLibrary(written(dir, "thin.sstl", R"(<SymbolLibrary lineWidth="1000000">
  <Selection name="Ремонт" frame="#ff0000" width="0"/>
</SymbolLibrary>)")));
    EXPECT_EQ(style.lineWidth, 1e6);
    EXPECT_EQ(style.selectionLook(style.selectionIndex("Ремонт")).width, 0) << "a hairline is a width";
}

TEST(CSchStyleOfSchemeTest, TheModelReadsItsSymbolLibraryWhenItOpensAScheme)
{
    QTemporaryDir dir;
    const QString scheme = written(dir, "scheme.xml", TSchDocumentFile::write(sampleScheme()));
    CSchModel model;
    model.symbolLibraryPath = written(dir, "default.sstl", R"(<SymbolLibrary lineWidth="4"/>)");
    ASSERT_TRUE(model.openScheme(scheme));
    EXPECT_EQ(model.getStyleOfScheme()->lineWidth, 4);

    CSchModel missing;
    missing.symbolLibraryPath = dir.filePath("missing.sstl");
    // A library that cannot be read does not stop the scheme from opening.
    EXPECT_TRUE(missing.openScheme(scheme));
    EXPECT_EQ(missing.getStyleOfScheme()->lineWidth, CSchStyleOfScheme().lineWidth);
}

TEST(CSchStyleOfSchemeTest, ACompositeModelOpensItsSubSchemeFromText)
{
    QTemporaryDir dir;
    CSchModel model;
    const QString library = written(dir, "default.sstl", R"(<SymbolLibrary busWidth="9"/>)");
    ASSERT_TRUE(model.openCompositeSchemeFromString(TSchDocumentFile::write(sampleScheme()), library, 90));
    EXPECT_TRUE(model.compositeModel);
    EXPECT_EQ(model.getCompositeRotation(), 90);
    EXPECT_EQ(model.getStyleOfScheme()->busWidth, 9);
    // 140 is the transformer's equipment id in the sample; its element id is 40. Its nodes are 1,
    // 5, 0, 0 and getNode() counts from 0, so index 1 gives 5.
    ASSERT_NE(model.getZironItemFromId(140, 2, 1), nullptr);
    EXPECT_EQ(model.getZironItemFromId(140, 2, 1)->getNode(1), 5);
    EXPECT_EQ(model.sceneRect(), QRectF(0, 0, 400, 300));
    // A failed open also drops the sub-scheme opened before, so the model ends up empty.
    EXPECT_FALSE(model.openCompositeSchemeFromString("<Ziron_Document", library, 0));
    EXPECT_EQ(model.getNumberOfItems(), 0);
}

} // namespace
