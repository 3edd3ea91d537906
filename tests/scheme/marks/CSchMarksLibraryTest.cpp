/*
 * Covers the library of marks, the search for poster files and the reading of font properties from
 * SVG text. The library copies marks into groups that are addressed by key or by caption, and
 * answers unknown groups and indexes with 0 or null. Poster reading goes in two steps: posterFile
 * turns a name into a path inside the poster folder, or into an empty string, and readPoster loads
 * an image from that path, or gives a null image.
 */
#include "scheme/marks/CSchMarksLibrary.h"
#include "scheme/marks/CSvgFontProperties.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Mark_struct mark(const QString& group, const QString& type, const QString& caption)
{
    Mark_struct record;
    record.groupKey = group;
    record.markType = type;
    record.caption = caption;
    return record;
}

TEST(CSchMarksLibraryTest, KeepsCopiesInTheirGroupsAndListsEachGroupOnce)
{
    CSchMarksLibrary library;
    // addGroup returns how many groups were added. The key must be new and not empty, while the
    // caption may be empty or repeat another group's: g3 is accepted with the caption of g1, yet
    // that caption is listed once.
    EXPECT_EQ(library.addGroup("g1", "Запрещающие"), 1);
    EXPECT_EQ(library.addGroup("g1", "Снова"), 0);
    EXPECT_EQ(library.addGroup("", "Без ключа"), 0);
    EXPECT_EQ(library.addGroup("g2", ""), 1);
    EXPECT_EQ(library.addGroup("g3", "Запрещающие"), 1);
    EXPECT_EQ(library.getListOfGroups(), QStringList({"Запрещающие", "g2", "g3"}))
        << "a group without a caption of its own is listed by its key";

    Mark_struct first = mark("g1", "t1", "Не включать");
    EXPECT_EQ(library.addMark(&first), 1);
    // The library holds a copy, so changing the caller's record after adding must not reach it.
    first.caption = "changed after adding";
    const Mark_struct twin = mark("g3", "t2", "Не включать");
    EXPECT_EQ(library.addMark(&twin), 1);
    // A mark is refused when no group has its key; the caption search further down confirms that
    // nothing of it was kept.
    const Mark_struct stray = mark("g9", "t3", "Чужой");
    EXPECT_EQ(library.addMark(&stray), 0);
    EXPECT_EQ(library.addMark(nullptr), 0);

    // Two groups bear this caption with one mark each, and the answer is 1, not 2: a caption
    // stands for the first group that has it. The second group is reached by its key, g3.
    EXPECT_EQ(library.getNumberOfMarksInGroup("Запрещающие"), 1);
    EXPECT_EQ(library.getNumberOfMarksInGroup("g3"), 1);
    EXPECT_EQ(library.getNumberOfMarksInGroup("нет такой"), 0);
    Mark_struct* kept = library.getMarkByIndex("Запрещающие", 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->caption, "Не включать");
    EXPECT_EQ(library.getMarkByIndex("Запрещающие", 1), nullptr);
    EXPECT_EQ(library.getMarkByIndex("Запрещающие", -1), nullptr);
    EXPECT_EQ(library.getMarkByIndex("g3", 0)->markType, "t2");
    EXPECT_EQ(library.getMarkByCaption("Не включать"), kept) << "the first of one caption";
    EXPECT_EQ(library.getMarkByCaption("Чужой"), nullptr);

    // Pointers such as kept must not be used after this call, since clear drops the marks they
    // came from.
    library.clear();
    EXPECT_TRUE(library.getListOfGroups().isEmpty());
    EXPECT_EQ(library.getMarkByCaption("Не включать"), nullptr);
}

TEST(CSchMarksLibraryTest, APosterNameNeverLeadsOutOfThePostersFolder)
{
    const QString folder = QStringLiteral("/site/files/posters/");
    const struct {
        const char* name;
        const char* path; // empty: no poster
    } cases[] = {
        {"ne-vklyuchat.svg", "/site/files/posters/ne-vklyuchat.svg"},
        {"20", "/site/files/posters/20"},
        {"zapret/stoj.svg", "/site/files/posters/zapret/stoj.svg"},
        {"zapret/../stoj.svg", "/site/files/posters/stoj.svg"},
        {"./stoj.svg", "/site/files/posters/stoj.svg"},
        {"../forms/.xsde_/x.xsde", ""},
        {"zapret/../../secret", ""},
        {"..", ""},
        {".", ""},
        {"../posters2/a.svg", ""},
        {"/etc/passwd", ""},
        {"", ""},
    };
    // Dots are resolved before the result is judged, so zapret/../stoj.svg is accepted as stoj.svg
    // while zapret/../../secret comes back empty. The folder posters2 shows why the comparison
    // must include the closing slash: its path also begins with /site/files/posters. The folder
    // itself, named by a dot or an empty name, is no poster.
    for (const auto& c : cases)
        EXPECT_EQ(CSchMarksLibrary::posterFile(folder, QString::fromUtf8(c.name)), QString::fromUtf8(c.path))
            << c.name;
    EXPECT_EQ(CSchMarksLibrary::posterFile(QStringLiteral("/site/files/posters"), "a.svg"),
              "/site/files/posters/a.svg")
        << "the folder may come without its closing slash";
    // With no folder there is nothing to resolve against, so the name alone must not become a
    // path.
    EXPECT_EQ(CSchMarksLibrary::posterFile(QString(), "a.svg"), QString());
}

TEST(CSchMarksLibraryTest, ReadsAPosterByItsContentWhateverItsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file has no extension, so the format can be told only from its content.
    QFile svg(folder.filePath("20"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="16"><rect width="64" height="16" fill="#d2403a"/></svg>)");
    // Closing flushes the buffered text; before that a reader could find the file empty or cut
    // short.
    svg.close();
    const QImage poster = CSchMarksLibrary::readPoster(CSchMarksLibrary::posterFile(folder.path(), "20"));
    ASSERT_FALSE(poster.isNull());
    EXPECT_EQ(poster.size(), QSize(64, 16));
    EXPECT_TRUE(CSchMarksLibrary::readPoster(folder.filePath("missing.svg")).isNull());
    EXPECT_TRUE(CSchMarksLibrary::readPoster(QString()).isNull());
}

TEST(CSvgFontPropertiesTest, ReadsStylesAndWeightsAsSvgWritesThem)
{
    EXPECT_EQ(CSvgFontProperties::getStyleFromString("normal"), QFont::StyleNormal);
    EXPECT_EQ(CSvgFontProperties::getStyleFromString("italic"), QFont::StyleItalic);
    EXPECT_EQ(CSvgFontProperties::getStyleFromString("oblique"), QFont::StyleOblique);
    // An unknown style word falls back to normal rather than failing.
    EXPECT_EQ(CSvgFontProperties::getStyleFromString("fsBold"), QFont::StyleNormal);
    const struct {
        const char* text;
        int weight;
    } weights[] = {
        {"normal", QFont::Normal}, {"bold", QFont::Bold}, {"Bold", QFont::Bold},
        {"lighter", QFont::Light}, {"100", QFont::Thin},  {"400", QFont::Normal},
        {"700", QFont::Bold},      {"900", QFont::Black}, {"450", QFont::Normal},
        {"fsBold", QFont::Normal}, {"", QFont::Normal},
    };
    // Words are matched without regard to case, as bold and Bold show. A number between the
    // hundreds, such as 450, and unknown or empty text give the normal weight.
    for (const auto& w : weights)
        EXPECT_EQ(CSvgFontProperties::getWeightSizeFromString(w.text), w.weight) << w.text;
}

} // namespace
