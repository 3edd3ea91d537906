/*
 * Presents a scheme style as two read-only trees on two tabs: one of named values in groups, one
 * of selection looks with drawn samples. The constructor fills both from a default style, and
 * `setStyleOfScheme` replaces the stored copy and fills them again. Each filling starts from empty
 * trees, so no row pointer may be kept across it.
 */
#include "scheme/view/CSchStyleOfSchemeEditor.h"

#include "scheme/view/TSchStyleSample.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int swatchSide = 16;

// Makes a small square of the colour with a grey edge, which keeps a colour close to the tree's
// background visible.
QIcon swatch(const QColor& color)
{
    QPixmap pixmap(swatchSide, swatchSide);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QColor(90, 90, 90));
    // A rectangle drawn with a pen one pixel wide reaches one pixel past its width and height, so
    // without the adjustment the right and bottom edges would fall outside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QString fontText(const QFont& font)
{
    // A font has its size either in pixels or in points; `pixelSize` returns -1 for one set in
    // points, which selects the second form.
    const QString size = font.pixelSize() > 0 ? QStringLiteral("%1 пикс.").arg(font.pixelSize())
                                              : QStringLiteral("%1 пт").arg(font.pointSizeF());
    // All three texts go in with a single `arg` call, so a percent mark in a family name is not
    // taken for a placeholder.
    return QStringLiteral("%1, %2%3")
        .arg(font.family(), size, font.bold() ? QStringLiteral(", жирный") : QString());
}

/// A read-only tree whose columns are as wide as their texts: it scrolls sideways rather than cut a word.
QTreeWidget* makeTree(const QStringList& headers)
{
    // Created without a parent: the constructor's `addTab` calls hand the trees to the tab widget,
    // which then owns them.
    auto* tree = new QTreeWidget;
    tree->setColumnCount(headers.size());
    tree->setHeaderLabels(headers);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setTextElideMode(Qt::ElideNone);
    tree->setWordWrap(false);
    // A stretched last column would follow the window's width instead of its own contents.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tree;
}

} // namespace

CSchStyleOfSchemeEditor::CSchStyleOfSchemeEditor(QWidget* parent, int mode)
    : QWidget(parent), mode(mode), m_tree(makeTree({QStringLiteral("Параметр"), QStringLiteral("Значение")})),
      m_looks(makeTree({QStringLiteral("Стиль выделения и что он добавляет к элементу")}))
{
    auto* pages = new QTabWidget(this);
    pages->addTab(m_tree, QStringLiteral("Цвета, шрифты и линии"));
    pages->addTab(m_looks, QStringLiteral("Стили выделения"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pages);
    m_tree->setRootIsDecorated(true);
    m_looks->setRootIsDecorated(false);
    // Without this the view would scale the samples down to its usual small icon size.
    m_looks->setIconSize(TSchStyleSample::size());
    fill();
}

void CSchStyleOfSchemeEditor::setStyleOfScheme(const CSchStyleOfScheme* style)
{
    // Null goes back to a default style. Otherwise the style is copied, so the caller's object may
    // go or change afterwards without any effect here.
    m_style = style ? *style : CSchStyleOfScheme();
    fill();
}

QTreeWidgetItem* CSchStyleOfSchemeEditor::addGroup(const QString& title)
{
    // The group is created inside the tree because spanning and expanding are states of the view
    // and do nothing for an item outside one.
    auto* group = new QTreeWidgetItem(m_tree, {title});
    QFont bold = m_tree->font();
    bold.setBold(true);
    group->setFont(0, bold);
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    return group;
}

QTreeWidgetItem* CSchStyleOfSchemeEditor::addRow(QTreeWidgetItem* group, const QString& name,
                                                 const QString& value)
{
    return new QTreeWidgetItem(group, {name, value});
}

QTreeWidgetItem* CSchStyleOfSchemeEditor::addColor(QTreeWidgetItem* group, const QString& name,
                                                   const QColor& color)
{
    // The name has the form "#rrggbb", so pure red reads "#ff0000"; transparency does not appear
    // in it.
    QTreeWidgetItem* row = addRow(group, name, color.name());
    row->setIcon(1, swatch(color));
    return row;
}

void CSchStyleOfSchemeEditor::fill()
{
    // Deletes the old groups together with their rows.
    m_tree->clear();
    // Numbers are written in the Russian way whatever the system's locale: 0.5 reads "0,5".
    const QLocale russian(QLocale::Russian);

    QTreeWidgetItem* colors = addGroup(QStringLiteral("Цвета схемы"));
    addColor(colors, QStringLiteral("Фон"), m_style.background);
    addColor(colors, QStringLiteral("Проводники без напряжения"), m_style.foreground);
    addColor(colors, QStringLiteral("Текст"), m_style.textColor);
    addColor(colors, QStringLiteral("Рамка выбранного элемента"), m_style.selectionColor);

    QTreeWidgetItem* voltages = addGroup(QStringLiteral("Цвета классов напряжения"));
    // The rows follow the order in which the style lists its levels.
    for (const auto& level : m_style.voltageLevels())
        addColor(voltages, QStringLiteral("%1 кВ").arg(russian.toString(level.kv)), level.color);

    QTreeWidgetItem* fonts = addGroup(QStringLiteral("Шрифты"));
    addRow(fonts, QStringLiteral("Текст"), fontText(m_style.textFont));
    addRow(fonts, QStringLiteral("Подписи"), fontText(m_style.captionFont));

    // The path is a plain member, and setting it refreshes nothing. It must be set before
    // `setStyleOfScheme` to appear in that filling; while it is empty, the whole group is left
    // out.
    if (!symbolLibraryPath.isEmpty())
        addRow(addGroup(QStringLiteral("Файлы")), QStringLiteral("Библиотека символов"), symbolLibraryPath);

    QTreeWidgetItem* lines = addGroup(QStringLiteral("Линии и символы"));
    addRow(lines, QStringLiteral("Толщина линий"), russian.toString(m_style.lineWidth));
    addRow(lines, QStringLiteral("Толщина шин"), russian.toString(m_style.busWidth));
    // The scale is stored as a fraction and shown in percent: 0.25 reads "25 %".
    addRow(lines, QStringLiteral("Символы упрощаются при масштабе ниже"),
           QStringLiteral("%1 %").arg(russian.toString(m_style.detailScale * 100)));

    m_looks->clear();
    for (int i = 0; i < m_style.selectionCount(); ++i) {
        const TSchSelectionLook& look = m_style.selectionLook(i);
        // The line break puts the description under the name within the same cell.
        auto* row = new QTreeWidgetItem(m_looks, {look.name + '\n' + TSchStyleSample::describe(look)});
        // The sample is drawn with the stored style and this look's name alone, so each row shows
        // the effect of a single look.
        row->setIcon(0, QIcon(TSchStyleSample::draw(m_style, {look.name})));
    }
}
