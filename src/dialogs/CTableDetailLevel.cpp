/*
 * Shows detail levels as rows with a check box, coloured by whether the level is visible. fill
 * makes a new row for each level in list order and uses isSwitchable to lock the level that cannot
 * be turned off, while paintLine picks the colour and can be called again for a single row.
 */
#include "dialogs/CTableDetailLevel.h"

#include "scheme/SchModelTypes.h"

#include <QHeaderView>

namespace {

constexpr int lineHeight = 22;
constexpr int headerHeight = 25;

const QColor idle(240, 240, 240);
const QColor shownLevel(239, 254, 239);
const QColor hiddenLevel(239, 239, 254);
const QColor headerText(0, 0, 127);

QFont boldArial(int points)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(true);
    return font;
}

} // namespace

CTableDetailLevel_Line::CTableDetailLevel_Line()
{
    setBackground(idle);
    setForeground(Qt::black);
    setCheckState(Qt::Unchecked);
    // Static, so the font is built once and shared by all rows.
    static const QFont font = boldArial(9);
    setFont(font);
}

CTableDetailLevel::CTableDetailLevel(QWidget* parent) : QTableWidget(0, 1, parent)
{
    setItemDelegate(new CTableDetailLevel_Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The trigger opens no editor, because the delegate's createEditor returns null.
    setEditTriggers(QAbstractItemView::CurrentChanged);
    verticalHeader()->setMinimumSectionSize(lineHeight);
    setShowGrid(true);

    auto* header = new QTableWidgetItem(QObject::tr("Levels"));
    header->setForeground(headerText);
    header->setBackground(idle);
    header->setFont(boldArial(9));
    header->setTextAlignment(Qt::AlignCenter);
    setHorizontalHeaderItem(0, header);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(headerHeight);
    setSortingEnabled(false);
}

void CTableDetailLevel::fill(const QList<DETAIL_LEVEL_struct*>& levels)
{
    setRowCount(int(levels.size()));
    for (int row = 0; row < levels.size(); ++row) {
        // Each pointer is dereferenced unchecked, so the list must hold no null.
        const DETAIL_LEVEL_struct& level = *levels[row];
        auto* line = new CTableDetailLevel_Line;
        setRowHeight(row, lineHeight);
        line->setText(level.name + QStringLiteral(" (") + level.code + QLatin1Char(')'));
        line->setCheckState(level.visible ? Qt::Checked : Qt::Unchecked);
        // Without flags the row can be neither selected nor ticked, so its check box only displays
        // the state.
        if (!isSwitchable(level))
            line->setFlags(Qt::NoItemFlags);
        paintLine(line, level);
        setItem(row, 0, line);
    }
    setSortingEnabled(false);
}

bool CTableDetailLevel::isSwitchable(const DETAIL_LEVEL_struct& level)
{
    return level.code != QLatin1String("0");
}

void CTableDetailLevel::paintLine(QTableWidgetItem* line, const DETAIL_LEVEL_struct& level)
{
    // Level "0" gets the hidden colour even while visible, which sets it apart from the rows that
    // can be switched.
    line->setBackground(level.visible && isSwitchable(level) ? shownLevel : hiddenLevel);
}
