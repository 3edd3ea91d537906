/*
 * Paints a legend sheet by letting the real scheme model draw sample elements, so the sheet shows
 * what a scheme shows. The constructor lays the samples out on a grid in one in-memory document,
 * opens it in the model and then sets switch positions and selection styles there; the ids it
 * collects are what the paint methods look samples up by. Painting runs from top to bottom: a
 * section takes the y where it starts and returns the y where the next one starts. The value from
 * the last section is the height of the sheet, which is why drawing takes two passes.
 */
#include "tools/legend/TSchLegend.h"

#include "scheme/CSchStyleOfScheme.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/items/TSchSymbolGeometry.h"
#include "scheme/view/TSchStyleSample.h"

#include <QPainter>

#include <cmath>

namespace {

/// Pixels of the sheet per unit of the scene: symbols a little larger than on a scheme at 100 %.
constexpr double sampleScale = 1.5;
/// Samples lie this far apart in the scene, so that a cell never shows a neighbour.
constexpr double sampleSpacing = 400;
// The device table fills the width exactly: 40 + 420 + 7 * 180 + 40 = 1760. Another column in it
// needs a wider sheet or narrower cells.
constexpr int sheetWidth = 1760;
constexpr int margin = 40;
constexpr int labelWidth = 420;
constexpr int cellWidth = 180;
constexpr int cellHeight = 96;

// Light texts need a dark sheet, and the sheet takes its colour from the model, not from here.
const QColor titleColor(240, 240, 240);
const QColor noteColor(150, 160, 175);
const QColor ruleColor(60, 68, 82);

/// A position of a switching device on the sheet: the switch position and the trolley position.
struct TPosition {
    // 0 is open, 1 is closed and 2 is unknown.
    int position;
    // 0 is the working position, 1 is repair and 2 is control.
    int trolley;
    const char* label;
};
// The order matters: the three entries with the trolley at work come first, because the table puts
// its second group heading, and the dashes for devices without a trolley, from column 3 on.
const TPosition positions[] = {
    {0, 0, "Отключен"},
    {1, 0, "Включен"},
    {2, 0, "Положение\nнеизвестно"},
    {0, 1, "Ремонтное,\nотключен"},
    {1, 1, "Ремонтное,\nвключен"},
    {0, 2, "Контрольное,\nотключен"},
    {1, 2, "Контрольное,\nвключен"},
};
// Width in columns of the second group heading. Together with the three columns before it, it must
// equal the number of positions.
constexpr int trolleyColumns = 4;

/// Selection styles that an element often wears together, with what the dispatcher reads from them.
const struct {
    const char* caption;
    // These names are handed to the model as they stand and are also printed in the legend, joined
    // by a plus sign.
    QStringList styles;
} combinations[] = {
    {"Тревога по аварийному пределу", {"ЗИРОН_ТРЕВОГА", "ЗИРОН_АВАРИЙНЫЙ_ПРЕДЕЛ"}},
    {"Недостоверное, введённое вручную и устаревшее значение",
     {"ЗИРОН_НЕДОСТОВЕРНОСТЬ", "ЗИРОН_РУЧНОЙ_ВВОД", "ЗИРОН_СТАРЫЕ_ДАННЫЕ"}},
    {"Заземлён и обесточен", {"Заземлен", "Обесточен"}},
    {"Телемеханика, тележка в ремонтном положении, нормальное состояние",
     {"ЗИРОН_ТЕЛЕМЕХАНИКА", "ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ", "ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"}},
    {"Трассировка через элемент с предупредительным пределом",
     {"ЗИРОН_ТРАССИРОВКА", "ЗИРОН_ПРЕДУПРЕДИТЕЛЬНЫЙ_ПРЕДЕЛ"}},
    {"Пометка, зона и неопределённость", {"ЗИРОН_ПОМЕТКА", "ЗИРОН_ЗОН", "ЗИРОН_НЕОПРЕДЕЛЕННОСТЬ"}},
};

QFont font(int pixels, bool bold = false)
{
    // The size is in pixels rather than points, since the layout counts in pixels and must not
    // depend on the resolution of the image.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

/// Texts shown by the samples of elements that show a text.
QString sampleText(TSchItemType type)
{
    switch (type) {
    case TSchItemType::Digital:
        return QStringLiteral("115,3");
    case TSchItemType::Text:
        return QStringLiteral("ПС Северная");
    case TSchItemType::Caption:
        return QStringLiteral("В-110 Т1");
    default:
        return {};
    }
}

} // namespace

TSchLegend::TSchLegend()
{
    // Switching devices get a table of their own, so they are left out of the other symbols and no
    // symbol appears in both sections.
    m_switchingDevices = TSchSymbolGeometry::switchingDeviceNames();
    for (const TSchSymbolInfo& symbol : TSchSymbolCatalog::all())
        if (!m_switchingDevices.contains(symbol.name))
            m_otherSymbols << symbol.name;

    // A device gets one sample per position, in the order of the positions table, so the column
    // number also indexes its ids. Devices without a trolley get the trolley samples too, but
    // these are not painted.
    for (const QString& name : std::as_const(m_switchingDevices)) {
        QVector<int> ids;
        for (const TPosition& position : positions) {
            Q_UNUSED(position)
            ids << addSample(name);
        }
        m_devicePositions << ids;
    }
    for (const QString& name : std::as_const(m_otherSymbols))
        m_others << addSample(name);
    // Sample i wears style i. The section that paints the styles relies on this numbering.
    const CSchStyleOfScheme style;
    for (int i = 0; i < style.selectionCount(); ++i)
        m_styles << addSample(QStringLiteral("breaker"));
    for (int i = 0; i < int(std::size(combinations)); ++i)
        m_combinations << addSample(QStringLiteral("breaker"));

    // Rows are rounded up, and the cast keeps the division from dropping the remainder: 45 samples
    // give 2.25, hence 3 rows and a page of 8000 x 1200.
    const double rows = std::ceil(double(m_document.elements.size()) / 20);
    m_document.pages.append({QSizeF(20 * sampleSpacing, rows * sampleSpacing), style.background});
    // Samples and page must be complete by now, since nothing is added to the document once the
    // model has opened it.
    m_document.buildIndex();
    m_model.openDocument(m_document);
    // The sheet is painted in the scheme's background already; cells keep the stripes of their rows.
    m_model.setBackgroundBrush(Qt::NoBrush);

    // Positions are set through the model, so this has to follow openDocument. Parameter 2 takes
    // the trolley position and parameter 1 the switch position.
    for (int device = 0; device < m_devicePositions.size(); ++device)
        for (int column = 0; column < int(std::size(positions)); ++column) {
            const int id = m_devicePositions[device][column];
            m_model.setParam(id, 1, 2, positions[column].trolley);
            m_model.setParam(id, 1, 1, positions[column].position);
        }
    // The breaker is closed first (position 1), so that the styles are all seen on the same
    // picture.
    for (int i = 0; i < m_styles.size(); ++i) {
        m_model.setParam(m_styles[i], 1, 1, 1);
        m_model.setSelectionStyle(m_model.getZironItemFromId(m_styles[i], 1), style.selectionLook(i).name,
                                  true);
    }
    for (int i = 0; i < m_combinations.size(); ++i) {
        m_model.setParam(m_combinations[i], 1, 1, 1);
        // Styles are switched on one after another for the same item, and they add up instead of
        // replacing each other.
        for (const QString& name : combinations[i].styles)
            m_model.setSelectionStyle(m_model.getZironItemFromId(m_combinations[i], 1), name, true);
    }
}

// Appends one sample to the document and returns its id. The name must be in the catalogue, as the
// symbol found is used without a check. Calls belong before the document is opened in the model.
int TSchLegend::addSample(const QString& name)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(name);
    const int index = int(m_document.elements.size());
    TSchElement element;
    // Ids count from 1 without gaps, and paintSample depends on it: it turns an id back into an
    // index by subtracting 1.
    element.id = index + 1;
    element.equipmentId = index + 1;
    element.type = symbol->type;
    element.symbol = symbol->name;
    element.symbolNumber = symbol->number;
    element.typeName = symbol->typeName;
    element.voltage = 110;
    element.text = sampleText(symbol->type);
    // Twenty samples to a row, each in the middle of its square: index 23 is column 3 of row 1, so
    // its centre is (1400, 600).
    const QPointF centre((index % 20 + 0.5) * sampleSpacing, (index / 20 + 0.5) * sampleSpacing);
    element.pos = centre;
    // Symbols without a size of their own, for which the catalogue holds no valid one, get a box
    // of 60 x 20.
    element.size = symbol->size.isValid() ? symbol->size : QSizeF(60, 20);
    if (symbol->conductor != TSchConductor::None) {
        element.points = {centre - QPointF(50, 0), centre + QPointF(50, 0)};
        element.size = QSizeF(100, 0);
    }
    m_document.elements.append(element);
    return element.id;
}

// Renders the part of the scene around one sample into the cell. If the model has no item at that
// index, the cell stays empty.
void TSchLegend::paintSample(QPainter& painter, const QRectF& cell, int id)
{
    // By index: captions are found by the element they name, and these name none.
    const CSchZironBaseItem* item = m_model.getItemByIndex(id - 1);
    if (!item)
        return;
    // The centre comes from the item's real bounds and not from its position, so a symbol that
    // reaches further to one side still sits in the middle.
    const QRectF reach = item->sceneBoundingRect();
    const QPointF centre = reach.center();
    // Large symbols are drawn smaller rather than cut by their cell.
    const double scale =
        std::min({sampleScale, cell.width() / reach.width(), cell.height() / reach.height()});
    // The source has the proportions of the cell, so the picture fills it undistorted. For a cell
    // of 176 x 92 and a symbol of 200 x 40 the scale is min(1.5, 0.88, 2.3) = 0.88, and the source
    // is 200 units wide.
    const QSizeF source = cell.size() / scale;
    m_model.render(&painter, cell, QRectF(centre - QPointF(source.width(), source.height()) / 2, source));
}

void TSchLegend::paintLabel(QPainter& painter, const QRectF& box, const QString& title, const QString& note)
{
    painter.setPen(titleColor);
    painter.setFont(font(15, true));
    // The title stands on the middle line of the box and the note hangs just below it, so the pair
    // stays centred whatever the height of the box.
    const QRectF top(box.left(), box.top(), box.width(), box.height() / 2);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.setPen(noteColor);
    painter.setFont(font(13));
    painter.drawText(top.translated(0, top.height() + 2), Qt::AlignLeft | Qt::AlignTop, note);
}

int TSchLegend::paintTitle(QPainter& painter, int top)
{
    painter.setPen(titleColor);
    painter.setFont(font(30, true));
    painter.drawText(QRect(margin, top, sheetWidth - 2 * margin, 44), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Условные обозначения схемы"));
    painter.setPen(noteColor);
    painter.setFont(font(15));
    painter.drawText(QRect(margin, top + 46, sheetWidth - 2 * margin, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Символы в каждом положении и стили выделения, как их рисует схема; "
                                    "класс напряжения всех образцов — 110 кВ"));
    return top + 90;
}

int TSchLegend::paintHeading(QPainter& painter, int top, const QString& text, const QString& note)
{
    painter.setPen(QPen(ruleColor, 1));
    painter.drawLine(margin, top + 8, sheetWidth - margin, top + 8);
    painter.setPen(titleColor);
    painter.setFont(font(22, true));
    painter.drawText(QRect(margin, top + 16, sheetWidth - 2 * margin, 32), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    // Without a note its line is not reserved, and the section's content begins 24 pixels higher.
    if (note.isEmpty())
        return top + 56;
    painter.setPen(noteColor);
    painter.setFont(font(14));
    painter.drawText(QRect(margin, top + 48, sheetWidth - 2 * margin, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     note);
    return top + 80;
}

int TSchLegend::paintSwitchingDevices(QPainter& painter, int top)
{
    top = paintHeading(painter, top, QStringLiteral("Коммутационные аппараты"),
                       QStringLiteral("Положение аппарата и положение тележки; у аппаратов без тележки "
                                      "ремонтного и контрольного положений нет"));
    const int columns = int(std::size(positions));
    const int left = margin + labelWidth;
    painter.setFont(font(14, true));
    painter.setPen(titleColor);
    const QString groups[] = {QStringLiteral("Тележка в рабочем положении"),
                              QStringLiteral("Тележка в ремонтном и контрольном положениях")};
    painter.drawText(QRect(left, top, 3 * cellWidth, 22), Qt::AlignCenter, groups[0]);
    painter.drawText(QRect(left + 3 * cellWidth, top, trolleyColumns * cellWidth, 22), Qt::AlignCenter,
                     groups[1]);
    painter.setPen(QPen(ruleColor, 1));
    painter.drawLine(left + 8, top + 24, left + 3 * cellWidth - 8, top + 24);
    painter.drawLine(left + 3 * cellWidth + 8, top + 24, left + columns * cellWidth - 8, top + 24);
    painter.setFont(font(14));
    painter.setPen(noteColor);
    for (int column = 0; column < columns; ++column)
        painter.drawText(QRect(left + column * cellWidth, top + 28, cellWidth, 40), Qt::AlignCenter,
                         QString::fromUtf8(positions[column].label));
    // The table header takes 76 pixels: group names, the rules under them at 24, and two-line
    // labels from 28 to 68.
    top += 76;

    for (int device = 0; device < m_switchingDevices.size(); ++device) {
        const QString& name = m_switchingDevices[device];
        const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(name);
        // Even rows get a faint stripe. It has to be painted before the label and the samples,
        // which lie on top of it.
        if (device % 2 == 0)
            painter.fillRect(QRect(margin - 8, top, sheetWidth - 2 * margin + 16, cellHeight),
                             QColor(255, 255, 255, 10));
        paintLabel(painter, QRectF(margin, top, labelWidth - 16, cellHeight), symbol->typeName, name);
        const bool trolley = TSchSymbolGeometry::isWithdrawable(TSchSymbolGeometry::kindOf(name));
        for (int column = 0; column < columns; ++column) {
            const QRectF cell(left + column * cellWidth, top, cellWidth, cellHeight);
            // From column 3 on the trolley is out of its working position, which a device that is
            // not withdrawable cannot take, so a dash stands there.
            if (column >= 3 && !trolley) {
                painter.setPen(noteColor);
                painter.setFont(font(20));
                painter.drawText(cell, Qt::AlignCenter, QStringLiteral("—"));
                continue;
            }
            paintSample(painter, cell.adjusted(2, 2, -2, -2), m_devicePositions[device][column]);
        }
        top += cellHeight;
    }
    return top + 16;
}

int TSchLegend::paintOtherSymbols(QPainter& painter, int top)
{
    top = paintHeading(painter, top, QStringLiteral("Прочие элементы схемы"), {});
    constexpr int perRow = 3;
    const int width = (sheetWidth - 2 * margin) / perRow;
    for (int i = 0; i < m_otherSymbols.size(); ++i) {
        // Boxes fill row by row: with three to a row, i = 4 is column 1 of row 1, at x = 40 + 560
        // = 600 and one cell height below the top.
        const QRectF box(margin + i % perRow * width, top + i / perRow * cellHeight, width, cellHeight);
        const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(m_otherSymbols[i]);
        paintSample(painter, QRectF(box.left(), box.top() + 2, cellWidth, cellHeight - 4), m_others[i]);
        paintLabel(painter, box.adjusted(cellWidth + 8, 0, -8, 0), symbol->typeName, symbol->name);
    }
    // Adding perRow - 1 counts a partly filled row as a whole one: 7 symbols give (7 + 2) / 3 = 3
    // rows, and none give 0.
    return top + int(m_otherSymbols.size() + perRow - 1) / perRow * cellHeight + 16;
}

int TSchLegend::paintSelectionStyles(QPainter& painter, int top)
{
    top = paintHeading(painter, top, QStringLiteral("Стили выделения"),
                       QStringLiteral("Каждый стиль на включённом выключателе; элемент носит сразу несколько "
                                      "стилей, и ни один не закрывает другой"));
    // A second default style object, which must list the styles in the same order as the one in
    // the constructor, or names and samples would not match.
    const CSchStyleOfScheme style;
    constexpr int perRow = 2;
    const int width = (sheetWidth - 2 * margin) / perRow;
    for (int i = 0; i < m_styles.size(); ++i) {
        const QRectF box(margin + i % perRow * width, top + i / perRow * cellHeight, width, cellHeight);
        // The sample cell is narrowed to 126 pixels to leave more room for the description.
        paintSample(painter, QRectF(box.left(), box.top() + 2, cellWidth * 0.7, cellHeight - 4), m_styles[i]);
        paintLabel(painter, box.adjusted(cellWidth * 0.7 + 8, 0, -8, 0), style.selectionLook(i).name,
                   TSchStyleSample::describe(style.selectionLook(i)));
    }
    return top + int(m_styles.size() + perRow - 1) / perRow * cellHeight + 16;
}

int TSchLegend::paintCombinations(QPainter& painter, int top)
{
    top = paintHeading(painter, top, QStringLiteral("Сочетания стилей"), {});
    constexpr int perRow = 2;
    const int width = (sheetWidth - 2 * margin) / perRow;
    for (int i = 0; i < m_combinations.size(); ++i) {
        const QRectF box(margin + i % perRow * width, top + i / perRow * cellHeight, width, cellHeight);
        paintSample(painter, QRectF(box.left(), box.top() + 2, cellWidth * 0.7, cellHeight - 4),
                    m_combinations[i]);
        paintLabel(painter, box.adjusted(cellWidth * 0.7 + 8, 0, -8, 0),
                   QString::fromUtf8(combinations[i].caption),
                   combinations[i].styles.join(QStringLiteral(" + ")));
    }
    // The full margin is added here instead of the usual gap, because this value becomes the
    // height of the image.
    return top + int(std::size(combinations) + perRow - 1) / perRow * cellHeight + margin;
}

QImage TSchLegend::draw()
{
    // Drawn twice: the first pass finds the height, the second paints the sheet of that height.
    QImage sheet(sheetWidth, 1, QImage::Format_RGB32);
    int height = 0;
    // Both passes arrive at the same height, because the layout depends on the number of entries
    // and not on the image. What falls outside the one-pixel image of the first pass is clipped.
    for (int pass = 0; pass < 2; ++pass) {
        // The height is at least 1, since an image of zero height is null and cannot be painted
        // on.
        sheet = QImage(sheetWidth, std::max(height, 1), QImage::Format_RGB32);
        // A new image holds undefined pixels, so it is filled before anything is drawn.
        sheet.fill(m_model.getBackGroundColor(0));
        // The painter lives for a single pass: it must be finished before the image is replaced or
        // returned.
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        int top = paintTitle(painter, margin);
        top = paintSwitchingDevices(painter, top);
        top = paintOtherSymbols(painter, top);
        top = paintSelectionStyles(painter, top);
        height = paintCombinations(painter, top);
    }
    return sheet;
}
