/*
 * Tests the viewer of scheme styles as a user would see it: its trees are read row by row for
 * names, sample pictures and colour values. The viewer is given a style by pointer but must go on
 * showing it after the original is deleted. One test also measures every text against its column,
 * with fonts, icons and indentation taken from the widgets themselves.
 */
#include "scheme/view/CSchStyleOfSchemeEditor.h"
#include "scheme/view/TSchStyleSample.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Walks the tree depth first, so children come right after their parent and top rows keep their
// order.
QList<QTreeWidgetItem*> rows(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        all.append(*it);
    return all;
}

TEST(StyleViewer, ShowsEveryStyleWithASampleAndCutsNoText)
{
    CSchStyleOfScheme style;
    // Called before the viewer gets the style, so a name asked for at run time takes part in the
    // comparison with selectionCount.
    style.selectionIndexFor(QStringLiteral("СТИЛЬ_ИЗ_ФАЙЛА"));
    CSchStyleOfSchemeEditor viewer(nullptr, 1);
    viewer.setStyleOfScheme(&style);
    viewer.resize(650, 400);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    const QList<QTreeWidgetItem*> looks = rows(viewer.selectionStyles());
    ASSERT_EQ(looks.size(), style.selectionCount());
    for (int i = 0; i < style.selectionCount(); ++i) {
        // The first line is the style's name, the second a description that must not be empty.
        const QStringList lines = looks[i]->text(0).split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], style.selectionLook(i).name);
        EXPECT_FALSE(lines[1].isEmpty());
        // The sample is the model's item wearing the style, not an empty square.
        const QImage sample = looks[i]->icon(0).pixmap(TSchStyleSample::size()).toImage();
        int drawn = 0;
        // Counts the pixels that differ from the background; a bare square would give 0, and more
        // than 40 are required.
        for (int y = 0; y < sample.height(); ++y)
            for (int x = 0; x < sample.width(); ++x)
                drawn += sample.pixelColor(x, y) != style.background;
        EXPECT_GT(drawn, 40) << lines[0].toStdString();
    }

    // Each text with its icon and indentation fits its column: a tree scrolls rather than cut it.
    for (QTreeWidget* tree : {viewer.tree(), viewer.selectionStyles()})
        for (QTreeWidgetItem* row : rows(tree))
            for (int column = 0; column < tree->columnCount(); ++column) {
                // A spanned row shows only its first column, which then has the whole viewport for
                // room.
                if (row->isFirstColumnSpanned() && column > 0)
                    continue;
                int widest = 0;
                for (const QString& line : row->text(column).split('\n'))
                    widest = std::max(widest, QFontMetrics(row->font(column)).horizontalAdvance(line));
                const int depth = row->parent() ? 2 : 1;
                // For example, a text 80 wide with an icon of 32 in a child row with an
                // indentation of 20 needs 80 + 32 + 2 * 20 = 152. Only the first column carries
                // the indentation.
                const int needed =
                    widest + (row->icon(column).isNull() ? 0 : tree->iconSize().width())
                    + (column == 0 && tree->rootIsDecorated() ? depth * tree->indentation() : 0);
                const int room = row->isFirstColumnSpanned() ? tree->viewport()->width()
                                                             : tree->header()->sectionSize(column);
                EXPECT_GE(room, needed) << row->text(column).toStdString();
            }
}

TEST(StyleViewer, ShowsTheStyleItIsGivenAndKeepsItsOwnCopy)
{
    auto style = std::make_unique<CSchStyleOfScheme>();
    style->background = QColor(1, 2, 3);
    CSchStyleOfSchemeEditor viewer(nullptr, 1);
    viewer.setStyleOfScheme(style.get());
    // The source is destroyed before the rows are read, so the viewer cannot rely on the pointer
    // it was given.
    style.reset();
    const QList<QTreeWidgetItem*> all = rows(viewer.tree());
    // QColor(1, 2, 3) is written in hexadecimal as #010203, which ties the row to the colour set
    // above.
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](auto* r) {
        return r->text(0) == QStringLiteral("Фон") && r->text(1) == QStringLiteral("#010203");
    }));
    EXPECT_TRUE(
        std::any_of(all.begin(), all.end(), [](auto* r) { return r->text(0) == QStringLiteral("110 кВ"); }));
}

} // namespace
