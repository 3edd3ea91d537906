/*
 * Lists temporary equipment in a table built from cell widgets and announces the ticked records
 * for removal. The creator of the pop-up fills it through addTempEquipItem(), which builds the
 * cells of a row, puts the record's key into a column without width and stores a copy of the
 * record. On OK the table collects the keys of the ticked rows, and slot_ok() matches them against
 * the copies and emits the signal for those that fit. Layout is done by hand in moveResizeFun(),
 * which the building flag holds back until the controls exist.
 */
#include "dialogs/CPopDeleteTempEquipDialog.h"

#include "client/CVorCliMod.h"
#include "dialogs/DialogFont.h"
#include "dialogs/TTempEquipLook.h"
#include "tempequip/CTempEquip_SrvDb.h"
#include "viewer/CVorSchemeView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QWheelEvent>

namespace {

void fillWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::Base, Qt::white);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// Builds a cell as a frame with an inner label, plus a check box for a CheckCell. The table is
// found through the row, so the row must already be in the tree; otherwise table stays null and a
// text cell gets no grid frame.
CTempEquip_TableItem::CTempEquip_TableItem(QTreeWidgetItem* row, int height, int type)
    : row(row), table(row ? qobject_cast<CTempEquip_Table*>(row->treeWidget()) : nullptr), height(height),
      type(type)
{
    setEnabled(true);
    fillWhite(this);
    setMinimumHeight(height);
    setFrameStyle(int(QFrame::Box) | int(QFrame::Sunken));
    label = new QLabel(this);
    // Comments and names come from people and the server: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(arial(fontSize));
    if (type == CheckCell) {
        label->setAutoFillBackground(false);
        label->setStyleSheet(QStringLiteral("background: white;"));
        label->setFrameStyle(QFrame::Box);
        // Shifted by one pixel, so the frame's left and top lines fall outside the cell and do not
        // double those of its neighbours. resizeEvent() repeats the same geometry.
        label->setGeometry(-1, -1, width(), height + 1);
        // Created after the label and therefore stacked above it, where it can be seen and
        // clicked. With a height of 48 the box gets 44 by 44.
        checkBox = new QCheckBox(this);
        fillWhite(checkBox);
        checkBox->setGeometry(10, 2, height - 4, height - 4);
    } else {
        fillWhite(label);
        label->setWordWrap(true);
        label->setFrameStyle(table && table->gridFrames ? int(QFrame::Box) | int(QFrame::Sunken)
                                                        : QFrame::NoFrame);
    }
    valueSet = true;
}

void CTempEquip_TableItem::setValue(const QString& text)
{
    if (label) {
        label->setText(text);
        valueSet = true;
    }
}

void CTempEquip_TableItem::wheelEvent(QWheelEvent* event)
{
    // An ignored event is passed on to the parent widget, which is how it reaches the table.
    event->ignore();
}

// Keeps the inner label as large as the cell when a column is resized. The field named height
// hides the widget's own method, so the real height is asked for as QLabel::height().
void CTempEquip_TableItem::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (type == CheckCell)
        label->setGeometry(-1, -1, width(), height + 1);
    else
        label->setGeometry(0, 0, width(), QLabel::height());
}

CTempEquip_Table::CTempEquip_Table(QWidget* parent) : QTreeWidget(parent)
{
    header = new QHeaderView(Qt::Horizontal, this);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setFont(arial(9, true));
    header->setFrameStyle(QFrame::Box);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb( 240, 240, 240 );  }\r\n"
                       "QHeaderView::section:checked { background-color: rgb( 0, 0, 127 ); } "));
    setHeader(header);
    setColumnCount(7);
    // The titles follow the order of the Column enum. The last, empty one belongs to KeyColumn,
    // which resizeHeader() gives no width.
    setHeaderLabels(
        {tr(" "), tr("TypeTE"), tr("NameTE"), tr("DateTimeTE"), tr("Ustanovil"), tr("Comment"), QString()});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDropIndicatorShown(false);
    setIndentation(0);
    setIconSize(QSize(0, 0));
    setSortingEnabled(false);
    // A selected row is painted white like the others, so the highlight does not compete with the
    // tick, which is what getSelectedKeyLink() reads.
    setStyleSheet(QStringLiteral("QTreeView::item:selected:active{ background-color: #FFFFFF; }\r\n"
                                 "QTreeView::item { margin-right: -3; }\r\n"
                                 "QTreeView::item { margin-top: -1; }\r\n"
                                 "QTreeView::item { margin-left: -1; }\r\n"
                                 "QTreeView::item { margin-bottom: 1; }\r\n"
                                 "QTreeView::item { border: 0px; }\r\n"
                                 "QTreeView::item:selected:!active{ background-color: #FFFFFF; }\r\n"
                                 "QTableView::item:selected:active{ background-color: #FFFFFF; }\r\n"
                                 "QTableView::item:selected:!active{ background-color: #FFFFFF; }"));
}

// The tree takes ownership of the cell with setItemWidget(), and a second call for the same row
// and column replaces the first cell. The returned pointer is for further styling, not for
// deleting.
CTempEquip_TableItem* CTempEquip_Table::addWidget(QTreeWidgetItem* row, int column, const QString& text,
                                                  int type)
{
    auto* cell = new CTempEquip_TableItem(row, 48, type);
    cell->setValue(text);
    setItemWidget(row, column, cell);
    cell->show();
    return cell;
}

QString CTempEquip_Table::getItemText(QTreeWidgetItem* row, int column) const
{
    const auto* cell = qobject_cast<CTempEquip_TableItem*>(itemWidget(row, column));
    return cell && cell->type == CTempEquip_TableItem::TextCell ? cell->label->text() : QString();
}

// Goes by the check boxes, not by the tree's own selection. The key is read back from the text
// cell in KeyColumn, so a row needs both cells to be reported properly.
QStringList CTempEquip_Table::getSelectedKeyLink() const
{
    QStringList keys;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        const auto* box = qobject_cast<CTempEquip_TableItem*>(itemWidget(row, CheckColumn));
        if (box && box->type == CTempEquip_TableItem::CheckCell && box->checkBox->isChecked())
            keys << getItemText(row, KeyColumn);
    }
    return keys;
}

void CTempEquip_Table::resizeHeader(int width)
{
    setColumnWidth(CheckColumn, 30);
    setColumnWidth(TypeColumn, 48);
    // The four text columns share what remains after the two fixed ones (30 + 48) and 30 pixels to
    // spare. A width of 680 gives (680 - 108) / 4 = 143; at 348 the formula gives 60, which is
    // also the floor for anything narrower.
    const int text = width < 348 ? 60 : (width - 108) / 4;
    for (int c = NameColumn; c <= CommentColumn; ++c)
        setColumnWidth(c, text);
    setColumnWidth(KeyColumn, 0);
}

// The parent is tried as both module and view, and a cast that does not fit gives null. Without a
// module the database helper gets a null session; without a view slot_ok() has no error to ask
// for. The dialog deletes itself on closing, so it must be created with new.
CPopDeleteTempEquipDialog::CPopDeleteTempEquipDialog(QWidget* parent, CSchModel* model,
                                                     CSchZironBaseItem* item)
    : CPopTemplate(parent, -1), module(qobject_cast<CVorCliMod*>(parent)),
      view(qobject_cast<CVorSchemeView*>(parent)), model(model), item(item)
{
    setAttribute(Qt::WA_DeleteOnClose);
    srvDb = std::make_unique<CTempEquip_SrvDb>(module ? module->ses() : nullptr, nullptr);
    fillWhite(this);
    body = new QWidget(this);
    table = new CTempEquip_Table(body);
    table->setSortingEnabled(false);
    table->setIconSize(QSize(0, 0));
    table->move(10, 60);
    table->show();

    iconLabel = new QLabel(body);
    iconLabel->setGeometry(10, 10, 44, 44);
    iconLabel->setPixmap(QIcon(QStringLiteral(":/res/tempEquip-default.svg")).pixmap(44, 44));
    titleLabel = new QLabel(tr("Delete temporary equipment"), body);
    titleLabel->setFont(arial(14));
    QPalette black = titleLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    titleLabel->setPalette(black);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setGeometry(60, 20, 140, 30);
    okButton = new QPushButton(tr("OK"), body);
    okButton->setFont(arial(10));
    okButton->setDefault(true);
    okButton->resize(80, 25);
    connect(okButton, &QPushButton::clicked, this, &CPopDeleteTempEquipDialog::slot_ok);
    cancelButton = new QPushButton(tr("Cancel"), body);
    cancelButton->setFont(arial(10));
    cancelButton->resize(80, 25);
    connect(cancelButton, &QPushButton::clicked, this, &CPopDeleteTempEquipDialog::slot_cancel);

    const QMargins frame = contentsMargins();
    // The sizes below are meant for the content; the margins are added so that the frame does not
    // eat into them.
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    smallest = QSize(500, 250) + extra;
    setMinimumSize(smallest);
    setMaximumSize(QSize(1400, 1000) + extra);
    resize(QSize(700, 350) + extra);
    setWindowTitle(tr("Delete temporary equipment"));
    // From here on resize events may lay out the controls. Earlier ones could arrive while some
    // pointers are still null.
    building = false;
    moveResizeFun();
}

CPopDeleteTempEquipDialog::~CPopDeleteTempEquipDialog() = default;

// An unknown kind borrows the title of kind 1, so kind 1 must have an entry in tempEquipLook().
QString CPopDeleteTempEquipDialog::kindTitle(int kind)
{
    const auto look = tempEquipLook(kind);
    return look ? look->title : tempEquipLook(1)->title;
}

QString CPopDeleteTempEquipDialog::kindPicture(int kind)
{
    const auto look = tempEquipLook(kind);
    return look ? look->picture : QStringLiteral(":/res/tempEquip-default.svg");
}

// The row must already stand in the table and the record must not be null. The record is copied at
// the end, so the caller's own may go afterwards.
void CPopDeleteTempEquipDialog::addTempEquipItem(QTreeWidgetItem* row, const TempEquip_struct* record,
                                                 const QString& time, const QString& creator,
                                                 const QString& comment, const QString& temporaryElementKey)
{
    using T = CTempEquip_Table;
    table->addWidget(row, T::CheckColumn, QString(), CTempEquip_TableItem::CheckCell)
        ->label->setAlignment(Qt::AlignCenter);
    CTempEquip_TableItem* picture =
        table->addWidget(row, T::TypeColumn, QString(), CTempEquip_TableItem::TextCell);
    picture->label->setPixmap(QIcon(kindPicture(record->kind))
                                  .pixmap(40, 40)
                                  .scaled(40, 40, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->label->setAlignment(Qt::AlignCenter);
    QString name = srvDb->getPropertyValue(temporaryElementKey, QStringLiteral("name_"));
    if (name.isEmpty())
        name = kindTitle(record->kind);
    table->addWidget(row, T::NameColumn, name, CTempEquip_TableItem::TextCell);
    table->addWidget(row, T::TimeColumn, time, CTempEquip_TableItem::TextCell);
    table->addWidget(row, T::CreatorColumn, creator, CTempEquip_TableItem::TextCell);
    table->addWidget(row, T::CommentColumn, comment, CTempEquip_TableItem::TextCell);
    // This text is what slot_ok() later compares with the keyLink of the copies; a changed format
    // here would leave ticked rows unmatched.
    table->addWidget(row, T::KeyColumn, record->keyLink, CTempEquip_TableItem::TextCell);
    // Held by pointer, so a record's address stays the same while the vector grows. The signal
    // hands out that address, and ownership stays here.
    rows.push_back(std::make_unique<TempEquip_struct>(*record));
}

void CPopDeleteTempEquipDialog::moveResizeFun()
{
    if (building)
        return;
    body->setGeometry(contentsRect());
    const int W = body->width();
    const int H = body->height();
    // Remembers the content size just laid out, which resizeEvent() compares with to skip needless
    // work. These fields hide the widget's own width() and height().
    width = W;
    height = H;
    titleLabel->resize(W - 80, 30);
    // The table starts at 60 and ends 50 above the bottom edge, which leaves room for the buttons:
    // with a content height of 350 it spans 60 to 300 and the buttons 315 to 340.
    table->resize(W - 20, H - 110);
    table->resizeHeader(W - 20);
    okButton->move(W - 190, H - 35);
    cancelButton->move(W - 90, H - 35);
}

QSize CPopDeleteTempEquipDialog::minimumSizeHint() const
{
    return smallest.expandedTo(CPopTemplate::minimumSizeHint());
}

void CPopDeleteTempEquipDialog::paintEvent(QPaintEvent* event)
{
    CPopTemplate::paintEvent(event);
}

void CPopDeleteTempEquipDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    if (!building && contentsRect().size() != QSize(width, height))
        moveResizeFun();
}

// With nothing ticked this just closes. Otherwise the signal goes out record by record, and the
// first failure ends the run with the pop-up still open: if the second of three fails, the third
// is not sent.
void CPopDeleteTempEquipDialog::slot_ok()
{
    // A receiver may bring about the end of this dialog during the emit. The guard turns null
    // then, and it is tested before view or another member is touched.
    const QPointer<CPopDeleteTempEquipDialog> self(this);
    for (const QString& key : table->getSelectedKeyLink())
        for (const auto& copy : rows)
            if (copy->keyLink == key) {
                emit signalDeleteTempEquip(copy.get());
                // The viewer tells what it could not write; the rest stays ticked for another try.
                if (!self || (view && !view->tempStore().lastError().isEmpty()))
                    return;
            }
    close_dialog();
}

void CPopDeleteTempEquipDialog::slot_cancel()
{
    close_dialog();
}

void CPopDeleteTempEquipDialog::close_dialog()
{
    close();
}

void CPopDeleteTempEquipDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
}
