/*
 * Sets up a one-column tree with a bold interactive header, single row selection, no drag and drop
 * and a style sheet for branch lines and selection colours. The constructor does all the setup,
 * and nothing here adds rows. Afterwards a caller can ask contentWidth for the width the captions
 * need and hand a width to resizeHeader.
 */
#include "dialogs/CVorSetMarkTable.h"

#include <QHeaderView>
#include <QStyle>

namespace {

// The entries are fragments of one style sheet and are joined in this order. A rule may run over
// several entries: a selector that ends in a comma needs the next selector and its braces right
// after it, so nothing may be put between them.
const char* const treeStyle[] = {
    "QTreeView::branch:has-siblings:!adjoins-item{border-image: url(:/res/vline.svg) 0; }",
    "QTreeView::branch:has-siblings:adjoins-item{border-image: url(:/res/branch-more.svg) 0;}",
    "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image: url(:/res/branch-end.svg) 0;}",
    "QTreeView::branch:has-children:!has-siblings:closed,",
    "QTreeView::branch:closed:has-children:has-siblings{",
    "border-image: none;",
    "image: url(:/res/tree-branch-close.svg); }",
    "QTreeView::branch:open:has-children:!has-siblings,",
    "QTreeView::branch:open:has-children:has-siblings{",
    "border-image: none;",
    "image: url(:/res/tree-branch-open.svg); }",
    "QTreeView::item:selected:active{ background-color: #6495ED; }",
    "QTreeView::item:selected:!active{ background-color: #ADD8E6; }",
    "QTableView::item:selected:active{ background-color: #6495ED; }",
    "QTableView::item:selected:!active{ background-color: #ADD8E6; }",
};

} // namespace

CVorSetMarkTable::CVorSetMarkTable(QWidget* parent)
    : QTreeWidget(parent), header(new QHeaderView(Qt::Horizontal, this))
{
    setColumnCount(1);
    setHeaderLabels({QObject::tr("Name Mark")});
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    setHeader(header);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDropIndicatorShown(false);
    setIconSize(QSize(32, 32));
    QStringList style;
    for (const char* line : treeStyle)
        style << QLatin1String(line);
    setStyleSheet(style.join(QLatin1String("\r\n")));
}

CVorSetMarkTable::~CVorSetMarkTable() = default;

void CVorSetMarkTable::resizeHeader(int width)
{
    setColumnWidth(0, width);
    setHeader(header);
}

int CVorSetMarkTable::contentWidth() const
{
    // Room for the icon, the gap after it and the item's own margins.
    const int decoration = iconSize().width() + 3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    // An empty tree gives 0. Only groups and their direct children are measured, each in its own
    // font.
    int widest = 0;
    for (int g = 0; g < topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = topLevelItem(g);
        widest = std::max(widest, indentation() + decoration
                                      + QFontMetrics(group->font(0)).horizontalAdvance(group->text(0)));
        for (int i = 0; i < group->childCount(); ++i) {
            const QTreeWidgetItem* row = group->child(i);
            // A child is indented twice, a group once. With an indentation of 20, a decoration of
            // 46 and a caption of 100, a group needs 166 and a child 186.
            widest = std::max(widest, 2 * indentation() + decoration
                                          + QFontMetrics(row->font(0)).horizontalAdvance(row->text(0)));
        }
    }
    return widest;
}
