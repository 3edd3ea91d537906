#include "dialogs/CTableOfFindObjects.h"

#include <QHeaderView>

namespace {

constexpr int lineHeight = 25;
const QColor textColor(0, 0, 0);
const QColor sideBackground(240, 240, 240);
const QColor nameBackground(250, 250, 250);
const QColor headerText(0, 0, 127);

const QFont& lineFont()
{
    static const QFont font = [] {
        QFont bold(QStringLiteral("Arial"), 9);
        bold.setBold(true);
        return bold;
    }();
    return font;
}

QTableWidgetItem* makeItem(const QString& text, const QColor& background)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, text);
    item->setFont(lineFont());
    item->setForeground(textColor);
    item->setBackground(background);
    return item;
}

/// The share of the name column, in twenty-firsts of the table's width, by that width.
int nameShare(int width)
{
    const struct {
        int below;
        int share;
    } steps[] = {{240, 10}, {350, 11}, {700, 12}, {1100, 13}};
    for (const auto& step : steps)
        if (width < step.below)
            return step.share;
    return 14;
}

} // namespace

CTableOfFindObjects_Line::CTableOfFindObjects_Line(const QString& type, const QString& name,
                                                   const QString& id)
    : typeItem(makeItem(type, sideBackground)), nameItem(makeItem(name, nameBackground)),
      idItem(makeItem(id, sideBackground))
{
    // The columns keep their fixed shares of the window, so a long name or type may be cut short in its
    // cell; the pointer resting on it reads it whole.
    typeItem->setToolTip(type);
    nameItem->setToolTip(name);
}

CTableOfFindObjects_Line::~CTableOfFindObjects_Line()
{
    delete typeItem;
    delete idItem;
    delete nameItem;
}

CTableOfFindObjects::CTableOfFindObjects(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setAttributies();
    createAndSetHorizontalHeader();
}

CTableOfFindObjects::~CTableOfFindObjects()
{
    clearLines();
}

void CTableOfFindObjects::setAttributies()
{
    setItemDelegate(new CTableOfFindObjects_Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setMinimumSectionSize(lineHeight);
    setShowGrid(true);
}

void CTableOfFindObjects::createAndSetHorizontalHeader()
{
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    const char* const labels[] = {"Disp Name", "Type", "Id"};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(QObject::tr(labels[column]));
        item->setForeground(headerText);
        item->setBackground(sideBackground);
        item->setFont(font);
        item->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(column, item);
    }
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(lineHeight);
}

void CTableOfFindObjects::setOneLine(const QString& type, const QString& name, const QString& id)
{
    lines.push_back(std::make_unique<CTableOfFindObjects_Line>(type, name, id));
    lineCount = int(lines.size());
}

void CTableOfFindObjects::fill()
{
    // The rows show the lines' own items: taken back first, so that the table deletes none of them.
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            takeItem(row, column);
    // One height for every row at once: setting each row's own would cost as much again per row.
    verticalHeader()->setDefaultSectionSize(lineHeight);
    setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const auto& line = lines[size_t(row)];
        setItem(row, NameColumn, line->nameItem);
        setItem(row, TypeColumn, line->typeItem);
        setItem(row, IdColumn, line->idItem);
    }
}

void CTableOfFindObjects::clearLines()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            takeItem(row, column);
    setRowCount(0);
    lines.clear();
    lineCount = 0;
}

void CTableOfFindObjects::resizeFunc(int w, int h)
{
    resize(w, h);
    const int unit = w / 21;
    setColumnWidth(NameColumn, unit * nameShare(w));
    setColumnWidth(TypeColumn, unit * 6);
    setColumnWidth(IdColumn, 0);
}
