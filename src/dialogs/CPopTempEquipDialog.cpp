/*
 * Builds and runs the window for setting temporary equipment, with the mode deciding nearly
 * everything in it. The constructor reads the names and ids of one or two scheme items, marks
 * those items as being in a dialog, creates the controls, shows the ones the mode needs and lays
 * them out. While building is true the layout and the control slots guarded by it return at once,
 * so signals set off during setup change nothing. Later the slots record the operator's choices,
 * and setOkButtonEnabled() judges again after a side or line end changes. close_dialog() takes the
 * marks off the items again.
 */
#include "dialogs/CPopTempEquipDialog.h"

#include "binding/TSchBindTech.h"
#include "dialogs/CTempEquipOfOrganizations_Dialog.h"
#include "dialogs/DialogFont.h"
#include "dialogs/TTempEquipLook.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/temporary/TSchTempEquipRules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

// The set dialog's window: its controls, which of them each mode shows, their layout and frames, the
// enabling of OK, the inventory rows and the closing. What it says of the place and what OK emits live
// beside it.

namespace {

namespace M = TSchTempMode;

/// The icon of the select buttons: a line cut chooses its grounds.
QString selectIcon(int mode)
{
    switch (mode) {
    case M::PortableGround:
    case M::LineCut:
    case M::BusGround:
        return QStringLiteral(":/res/tempEquip-PZ.svg");
    case M::LineBulch:
        return QStringLiteral(":/res/tempEquip-bulch.svg");
    case M::InsulatingCap:
        return QStringLiteral(":/res/tempEquip-cap.svg");
    case M::PortableGenerator:
        return QStringLiteral(":/res/tempEquip-generator.svg");
    default:
        return QStringLiteral(":/res/tempEquip-peremichka.svg");
    }
}

// The label keeps Qt's automatic text format. A caller that will show names from elsewhere has to
// set the format itself, as createControls() does for the place and inventory labels.
QLabel* label(QWidget* parent, const QString& text, const QFont& font, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setAlignment(alignment);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(palette);
    l->setGeometry(geometry);
    return l;
}

QToolButton* toolButton(QWidget* parent, const QString& icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(28, 28);
    b->setToolTip(tip);
    return b;
}

// A portable ground on an overhead line (2) or a cable line (3). Such a ground is placed by line
// end and distance instead of by side, so controls, layout, frames and the OK rule all ask this.
bool isLineGround(int mode, int lineType)
{
    return mode == M::PortableGround && (lineType == 2 || lineType == 3);
}

} // namespace

// The first item may be null, and so may the second; what depends on them is then left at its
// defaults. The dialog deletes itself on closing, so it must be created with new.
CPopTempEquipDialog::CPopTempEquipDialog(QWidget* parent, CSchModel* model, CSchZironBaseItem* item1,
                                         int mode, CSchZironBaseItem* item2)
    : CPopTemplate(parent, -1), model(model), item1(item1), item2(item2), mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    module = qobject_cast<CVorCliMod*>(parent);
    view = qobject_cast<CVorSchemeView*>(parent);
    body = new QWidget(this);

    // Starts with the item's own name and prefers the one the view's binding has for its id, if
    // there is a view and the id is found. It also sets the item's mark, which close_dialog() has
    // to undo.
    auto nameOf = [this](CSchZironBaseItem* item, QString& name, int& rtid) {
        name = item->getName();
        rtid = item->getRTID_Tech();
        if (view)
            if (const TSchBindTech* tech = view->binding().FindTech(rtid))
                name = tech->name;
        markItem(item, true);
    };
    if (item1) {
        // The line type is settled before setControls() runs, because isLineGround() decides there
        // between side buttons and the line end box.
        if (mode == M::PortableGround && item1->getSymbolName() == QLatin1String("air_line"))
            lineType = 2;
        if (mode == M::PortableGround && item1->getSymbolName() == QLatin1String("cable_line"))
            lineType = 3;
        nameOf(item1, name1, rtid1);
    }
    if (item2)
        nameOf(item2, name2, rtid2);

    QPalette white = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        white.setColor(group, QPalette::Window, QColor(255, 255, 255));
    setPalette(white);
    setAutoFillBackground(true);

    // createControls() comes first, since the following calls work on the widgets it makes.
    // setOkButtonEnabled() comes last, to judge the finished state.
    createControls();
    setControls();
    setToPlace();
    setOkButtonEnabled();

    // The height depends on how many rows the mode shows, and the minimum height equals it. The
    // maximum is 450 for every mode, so a switch jumper, at 450 already, can be resized in width
    // alone.
    const QSize size = mode == M::JumperSwitches ? QSize(600, 450)
                       : mode == M::LineCut      ? QSize(600, 420)
                                                 : QSize(600, 350);
    const QMargins frame = contentsMargins();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    smallest = QSize(500, size.height()) + extra;
    setMinimumSize(smallest);
    setMaximumSize(QSize(1400, 450) + extra);
    resize(size + extra);
    setWindowTitle(tr("Set Temporary Equipment Dialog"));
    // Slots and layout are live from here. The direct call makes up for resize events that were
    // ignored during construction.
    building = false;
    moveResizeFun();
}

// The items are the model's and are left alone here: the viewer closes its dialogs before a model goes.
CPopTempEquipDialog::~CPopTempEquipDialog() = default;

// Any item number but 2 means the first item, and any side number but 2 means side a: (2, 2) gives
// sideB2, (1, 1) gives sideA1. The reference points into this dialog and lives no longer than it.
const CPopTempEquipDialog::Side& CPopTempEquipDialog::side(int item, int which) const
{
    if (item == 2)
        return which == 2 ? sideB2 : sideA2;
    return which == 2 ? sideB1 : sideA1;
}

CTempEquipOfOrganizations_Dialog* CPopTempEquipDialog::inventoryDialog() const
{
    return inventory;
}

void CPopTempEquipDialog::markItem(CSchZironBaseItem* item, bool marked)
{
    if (item)
        item->setInDialog(marked);
}

void CPopTempEquipDialog::createControls()
{
    iconLabel = new QLabel(body);
    iconLabel->setGeometry(10, 10, 44, 44);
    titleLabel = label(body, {}, arial(14, true), {60, 20, 140, 30});
    // The place names equipment, which may carry markup of its own: the labels take only ours.
    placeLabel1 = label(body, {}, arial(11), {40, 60, 120, 25});
    placeLabel1->setTextFormat(Qt::RichText);
    // A jumper between buses or lines names two places in one label, so it may wrap;
    // moveResizeFun() gives it 50 pixels of height instead of 25.
    placeLabel1->setWordWrap(mode == M::JumperBuses || mode == M::JumperLines);
    sideLabelA1 = label(body, QStringLiteral("a."), arial(12, true), {30, 90, 20, 25});
    sideLabelB1 = label(body, QStringLiteral("b."), arial(12, true), {30, 120, 20, 25});
    placeLabel2 = label(body, {}, arial(11), {40, 160, 120, 25});
    placeLabel2->setTextFormat(Qt::RichText);
    sideLabelA2 = label(body, QStringLiteral("a."), arial(12, true), {30, 190, 20, 25});
    sideLabelB2 = label(body, QStringLiteral("b."), arial(11, true), {30, 220, 20, 25});

    auto radio = [this](QPoint at, int fontSize, void (CPopTempEquipDialog::*slot)()) {
        auto* r = new QRadioButton(body);
        r->setFont(arial(fontSize));
        r->setCheckable(true);
        // The four radio buttons share one parent, so Qt's automatic exclusion would treat them as
        // a single group, and choosing a side of the second item would clear the first. The slots
        // keep each pair exclusive instead.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->move(at);
        // Plain text: a side is named after its neighbour's equipment.
        connect(r, &QRadioButton::clicked, this, slot);
        return r;
    };
    sideRadioA1 = radio({50, 90}, 11, &CPopTempEquipDialog::slot_Terminal_1);
    sideRadioB1 = radio({50, 120}, 11, &CPopTempEquipDialog::slot_Terminal_2);
    sideRadioA2 = radio({50, 190}, 11, &CPopTempEquipDialog::slot_KA2_Terminal_1);
    sideRadioB2 = radio({50, 220}, 12, &CPopTempEquipDialog::slot_KA2_Terminal_2);

    auto check = [this](void (CPopTempEquipDialog::*slot)()) {
        auto* c = new QCheckBox(body);
        c->setFont(arial(12));
        QPalette white = c->palette();
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            white.setColor(role, Qt::white);
        c->setPalette(white);
        c->setAutoFillBackground(true);
        c->move(10, 2);
        // clicked comes from the operator's action and not from setChecked(), so setting a box in
        // code does not run the slot.
        connect(c, &QCheckBox::clicked, this, slot);
        return c;
    };
    groundCheckA = check(&CPopTempEquipDialog::slot_Terminal_1_CheckBox_Clicked);
    groundCheckB = check(&CPopTempEquipDialog::slot_Terminal_2_CheckBox_Clicked);
    groundCheckB->resize(24, 24);

    // Makes one row of inventory text, select button and clear button, and stores the three
    // through the references. The geometry given here is provisional; moveResizeFun() places the
    // rows that the mode shows.
    auto inventoryRow = [this](QLabel*& text, QToolButton*& select, QToolButton*& clear,
                               void (CPopTempEquipDialog::*selectSlot)(),
                               void (CPopTempEquipDialog::*clearSlot)()) {
        text = label(body, tr("Equipment is not selected"), arial(10), {20, 10, 100, 25});
        text->setTextFormat(Qt::PlainText);
        text->setFrameStyle(int(QFrame::Box) | int(QFrame::Sunken));
        select = toolButton(body, selectIcon(mode), tr("Select equipment"));
        clear = toolButton(body, QStringLiteral(":/res/clear.svg"), tr("Clear equipment"));
        connect(select, &QToolButton::clicked, this, selectSlot);
        connect(clear, &QToolButton::clicked, this, clearSlot);
    };
    inventoryRow(inventoryLabel1, selectButton1, clearButton1, &CPopTempEquipDialog::slot_SelectEquip,
                 &CPopTempEquipDialog::slot_ClearEquip);
    inventoryRow(inventoryLabel2, selectButton2, clearButton2, &CPopTempEquipDialog::slot_SelectEquip_PZ2,
                 &CPopTempEquipDialog::slot_ClearEquip_PZ2);

    endCombo = new QComboBox(body);
    endCombo->setFont(arial(10));
    endCombo->setFrame(true);
    endCombo->setGeometry(330, 470, 250, 25);
    // This signal also fires when code changes the box, for instance when the first entry is
    // added. The building test in the slot keeps such changes out of endIndex.
    connect(endCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CPopTempEquipDialog::slot_TerminalToCalcLength_IndexChanged);
    distanceEdit = new QLineEdit(QStringLiteral("0"), body);
    distanceEdit->setFont(arial(11, true));
    distanceEdit->setAlignment(Qt::AlignCenter);
    distanceEdit->setMaxLength(10);
    distanceEdit->setFrame(true);
    distanceEdit->setFocusPolicy(Qt::StrongFocus);
    unitLabel = label(body, tr("km"), arial(12, true), {330, 472, 90, 25}, Qt::AlignLeft);
    unitLabel->setFrameStyle(QFrame::NoFrame);

    commentEdit = new QTextEdit(body);
    commentEdit->setFont(arial(12));
    commentEdit->setAlignment(Qt::AlignLeft);
    commentEdit->setFocusPolicy(Qt::StrongFocus);
    commentEdit->setAcceptRichText(false);
    commentEdit->move(20, calcYPosForComment());

    okButton = new QPushButton(tr("OK"), body);
    okButton->setFont(arial(10, true));
    okButton->setDefault(true);
    okButton->resize(80, 30);
    connect(okButton, &QPushButton::clicked, this, &CPopTempEquipDialog::slot_ok);
    cancelButton = new QPushButton(tr("Cancel"), body);
    cancelButton->setFont(arial(10, true));
    cancelButton->setDefault(false);
    cancelButton->resize(80, 30);
    connect(cancelButton, &QPushButton::clicked, this, &CPopTempEquipDialog::slot_cancel);

    distanceEdit->setFocus();
    commentEdit->setFocus();
}

// Hides every control that depends on the mode and then shows the ones this mode uses. Title,
// place labels, comment and the two buttons are not in the list and are left as they are. A new
// control for some modes needs both an entry in the hide list and a place in a branch below.
void CPopTempEquipDialog::setControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             sideLabelA1, sideLabelB1, sideRadioA1, sideRadioB1, sideLabelA2, sideLabelB2, sideRadioA2,
             sideRadioB2, endCombo, distanceEdit, unitLabel, inventoryLabel1, selectButton1, clearButton1,
             inventoryLabel2, selectButton2, clearButton2, groundCheckA, groundCheckB})
        w->hide();
    auto show = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->show();
    };
    const auto inventoryRow1 = {static_cast<QWidget*>(inventoryLabel1), static_cast<QWidget*>(selectButton1),
                                static_cast<QWidget*>(clearButton1)};
    const bool lineGround = isLineGround(mode, lineType);
    if ((mode == M::PortableGround && !lineGround) || mode == M::JumperSwitches || mode == M::LineBulch
        || mode == M::InsulatingCap) {
        show({sideLabelA1, sideLabelB1, sideRadioA1, sideRadioB1});
        show(inventoryRow1);
        // Tells draw() to put a frame around the first pair of sides; the second flag does the
        // same for the second item.
        sideGroup1Shown = true;
        if (mode == M::JumperSwitches) {
            show({sideLabelA2, sideLabelB2, sideRadioA2, sideRadioB2});
            sideGroup2Shown = true;
        }
    } else if (lineGround) {
        show({endCombo, distanceEdit, unitLabel});
        show(inventoryRow1);
    } else if (mode == M::Shunt || mode == M::JumperBuses || mode == M::JumperLines
               || mode == M::PortableGenerator || mode == M::BusGround) {
        show(inventoryRow1);
    } else if (mode == M::LineCut) {
        show({endCombo, distanceEdit, unitLabel, sideLabelA1, sideLabelB1, groundCheckA, groundCheckB,
              inventoryLabel1, selectButton1, clearButton1, inventoryLabel2, selectButton2, clearButton2});
        // A ground's equipment can be chosen once its check box is ticked. The check box slots
        // keep these two buttons in step afterwards.
        selectButton1->setEnabled(groundA);
        selectButton2->setEnabled(groundB);
    }
    // The mode doubles as the kind number for the look. A mode without an entry leaves the title
    // empty and shows no icon.
    if (const auto look = tempEquipLook(mode)) {
        titleLabel->setText(look->title);
        iconLabel->setPixmap(QIcon(look->picture).pixmap(44, 44));
    }
}

// The top of the comment box, from which moveResizeFun() also derives the inventory row above it,
// except for a line cut. It must stay below the frames that draw() paints: the second frame of a
// switch jumper ends at 250, its inventory row starts at 280 and the comment at 320.
int CPopTempEquipDialog::calcYPosForComment() const
{
    switch (mode) {
    case M::Shunt:
    case M::PortableGenerator:
    case M::BusGround:
        return 125;
    case M::JumperSwitches:
        return 320;
    case M::LineCut:
        return 300;
    default:
        return 220;
    }
}

// Places the controls by hand from the content size; it is called at the end of construction and
// when that size changes. Positions here and the frame lines in draw() are tied together by
// number, so a row moved here may need its frame moved there.
void CPopTempEquipDialog::moveResizeFun()
{
    if (building)
        return;
    body->setGeometry(contentsRect());
    const int W = body->width();
    const int H = body->height();
    width = W;
    height = H;
    titleLabel->resize(W - 80, 30);
    // A place names equipment, whose names may be long: the labels take the whole width, and a jumper's,
    // which names two, the room of a second line.
    const bool twoNames = mode == M::JumperBuses || mode == M::JumperLines;
    placeLabel1->resize(W - 40 - placeLabel1->x(), twoNames ? 50 : 25);
    placeLabel2->resize(W - 40 - placeLabel2->x(), 25);
    for (QRadioButton* r : {sideRadioA1, sideRadioB1, sideRadioA2, sideRadioB2})
        r->resize(W - 120, 25);
    // Line end, distance and unit share one row inside the frame from 70 to 120. With a width of
    // 600 the box spans 30 to 420, the distance 430 to 510, and the unit starts at 520.
    if (mode == M::LineCut || isLineGround(mode, lineType)) {
        endCombo->setGeometry(30, 85, W - 210, 25);
        distanceEdit->setGeometry(W - 170, 85, 80, 25);
        unitLabel->setGeometry(W - 80, 85, 50, 25);
    }
    // A line cut has two blocks of check box and inventory row, one for each ground, 60 pixels
    // apart. Its second place label moves up to 130, to sit on the top line of the frame that
    // starts at 140.
    if (mode == M::LineCut) {
        placeLabel2->move(40, 130);
        sideLabelA1->move(30, 160);
        sideLabelB1->move(30, 220);
        groundCheckA->setGeometry(50, 160, W - 120, 25);
        groundCheckB->setGeometry(50, 220, W - 120, 25);
        inventoryLabel1->setGeometry(30, 191, W - 130, 27);
        selectButton1->move(W - 90, 190);
        clearButton1->move(W - 60, 190);
        inventoryLabel2->setGeometry(30, 251, W - 130, 27);
        selectButton2->move(W - 90, 250);
        clearButton2->move(W - 60, 250);
    } else {
        const int y = calcYPosForComment();
        // The label is 25 high and the buttons 28, so the label starts two pixels lower to be
        // centred beside them: for a comment at 220 it spans 182 to 207, the buttons 180 to 208.
        inventoryLabel1->setGeometry(20, y - 38, W - 120, 25);
        selectButton1->move(W - 80, y - 40);
        clearButton1->move(W - 50, y - 40);
    }
    commentEdit->setGeometry(20, calcYPosForComment(), W - 40, 60);
    okButton->move(W - 200, H - 45);
    cancelButton->move(W - 100, H - 45);
    // The frames are painted and not widgets, so they need a repaint to follow the new width.
    update();
}

void CPopTempEquipDialog::draw(QPainter* painter)
{
    const int W = width;
    painter->setPen(QPen(QColor(192, 192, 192), 1));
    // Draws a box whose top line is left open from 35 to W - 40. The place label starts at 40 and
    // ends at W - 40, so it stands in that gap like the title of a group box.
    auto frame = [&](int top, int bottom) {
        painter->drawLine(20, top, 35, top);
        painter->drawLine(W - 40, top, W - 20, top);
        painter->drawLine(20, top, 20, bottom);
        painter->drawLine(W - 20, top, W - 20, bottom);
        painter->drawLine(20, bottom, W - 20, bottom);
    };
    // Line modes have no radio groups, so their frames are fixed: one around the end row and, for
    // a line cut, a second around both grounds.
    if (mode == M::LineCut || isLineGround(mode, lineType)) {
        frame(70, 120);
        if (mode == M::LineCut)
            frame(140, 285);
        return;
    }
    if (sideGroup1Shown)
        frame(70, 150);
    if (sideGroup2Shown)
        frame(170, 250);
}

QSize CPopTempEquipDialog::minimumSizeHint() const
{
    // Takes the larger value in each direction, so the base class can raise the minimum but not
    // lower it.
    return smallest.expandedTo(CPopTemplate::minimumSizeHint());
}

void CPopTempEquipDialog::paintEvent(QPaintEvent* event)
{
    CPopTemplate::paintEvent(event);
    QPainter painter(this);
    // draw() uses the coordinates of body, while the painter belongs to the dialog; the shift
    // accounts for the dialog's margins. The lines show because body does not fill its own
    // background.
    painter.translate(body->pos());
    draw(&painter);
}

void CPopTempEquipDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    // Compares with the size laid out last, so an event that leaves the content size unchanged
    // does not move the controls again.
    if (!building && contentsRect().size() != QSize(width, height))
        moveResizeFun();
}

// A portable ground needs a side, and a switch jumper needs one side at each of its two items: a.
// chosen on the first alone is not enough. Must be called after any change to these choices or to
// the line end, since nothing else updates the button.
void CPopTempEquipDialog::setOkButtonEnabled()
{
    bool enabled = true;
    if (mode == M::PortableGround)
        enabled = sideRadioA1->isChecked() || sideRadioB1->isChecked();
    else if (mode == M::JumperSwitches)
        enabled = (sideRadioA1->isChecked() || sideRadioB1->isChecked())
                  && (sideRadioA2->isChecked() || sideRadioB2->isChecked());
    // Replaces the result above instead of adding to it, because the side buttons are hidden for a
    // line ground and would keep OK disabled.
    if (isLineGround(mode, lineType)) {
        // A ground on a line stands at the end chosen, which must be known to be dead.
        const Side& end = endIndex == 1 ? sideB1 : sideA1;
        enabled = end.found && !end.energised;
    }
    okButton->setEnabled(enabled);
}

// Without automatic exclusion a click on the button already chosen would switch it off. Setting
// both states here turns it on again and clears its partner, so a click ends with one side of the
// pair chosen. The other three side slots work the same way.
void CPopTempEquipDialog::slot_Terminal_1()
{
    if (building)
        return;
    sideRadioA1->setChecked(true);
    sideRadioB1->setChecked(false);
    setOkButtonEnabled();
}

void CPopTempEquipDialog::slot_Terminal_2()
{
    if (building)
        return;
    sideRadioA1->setChecked(false);
    sideRadioB1->setChecked(true);
    setOkButtonEnabled();
}

// Touches the second item's pair alone; the side chosen for the first item stays.
void CPopTempEquipDialog::slot_KA2_Terminal_1()
{
    if (building)
        return;
    sideRadioA2->setChecked(true);
    sideRadioB2->setChecked(false);
    setOkButtonEnabled();
}

void CPopTempEquipDialog::slot_KA2_Terminal_2()
{
    if (building)
        return;
    sideRadioA2->setChecked(false);
    sideRadioB2->setChecked(true);
    setOkButtonEnabled();
}

// Records whether the first ground is wanted and lets its equipment be chosen accordingly. The OK
// button does not depend on it, so it is not judged again.
void CPopTempEquipDialog::slot_Terminal_1_CheckBox_Clicked()
{
    if (building)
        return;
    groundA = groundCheckA->isChecked();
    selectButton1->setEnabled(groundA);
}

void CPopTempEquipDialog::slot_Terminal_2_CheckBox_Clicked()
{
    if (building)
        return;
    groundB = groundCheckB->isChecked();
    selectButton2->setEnabled(groundB);
}

void CPopTempEquipDialog::slot_TerminalToCalcLength_IndexChanged(int index)
{
    if (building)
        return;
    // Index 1 stands for side b. of the first item; any other value, including the -1 of an empty
    // box, is read as side a. by setOkButtonEnabled().
    endIndex = index;
    setOkButtonEnabled();
}

void CPopTempEquipDialog::slot_Unit_IndexChanged(int index)
{
    if (building)
        return;
    unitIndex = index;
}

// The side number, 1 or 2, tells the inventory which of the two rows the choice is for.
void CPopTempEquipDialog::openInventory(int side, const QString& equipmentKey)
{
    // One inventory at a time: a second press replaces the first.
    if (inventory)
        inventory->close();
    inventory = new CTempEquipOfOrganizations_Dialog(this, module, mode, equipmentKey, side);
    inventory->show();
}

// Looks the equipment key up again on each press. If the view, the item or the binding entry is
// lacking, the key held so far is passed on.
void CPopTempEquipDialog::slot_SelectEquip()
{
    if (building)
        return;
    if (view && item1)
        if (const TSchBindTech* tech = view->binding().FindTech(rtid1))
            equipKey1 = tech->equip;
    openInventory(1, equipKey1);
}

void CPopTempEquipDialog::slot_SelectEquip_PZ2()
{
    // Unlike the first row, this one does nothing without a first item.
    if (building || !item1)
        return;
    // The second ground of a line cut stands on the same line.
    if (view)
        if (const TSchBindTech* tech = view->binding().FindTech(rtid1))
            equipKey2 = tech->equip;
    openInventory(2, equipKey2);
}

void CPopTempEquipDialog::setSelectedTempEquip(const QString& key, const QString& name,
                                               const QString& inventoryNumber, const QString& serialNumber)
{
    if (key.isEmpty()) {
        inventoryLabel1->setText(tr("Equipment is not selected"));
        return;
    }
    inventoryKey1 = key;
    // An item without a name is shown by its numbers: inventory number 15 and serial number A7
    // give "15 - A7".
    inventoryLabel1->setText(name.isEmpty() ? inventoryNumber + " - " + serialNumber : name);
}

// The counterpart of setSelectedTempEquip() for the second ground of a line cut, with its own key
// and label.
void CPopTempEquipDialog::setSelectedTempEquip_PZ2(const QString& key, const QString& name,
                                                   const QString& inventoryNumber,
                                                   const QString& serialNumber)
{
    if (key.isEmpty()) {
        inventoryLabel2->setText(tr("Equipment is not selected"));
        return;
    }
    inventoryKey2 = key;
    inventoryLabel2->setText(name.isEmpty() ? inventoryNumber + " - " + serialNumber : name);
}

void CPopTempEquipDialog::slot_ClearEquip_PZ2()
{
    if (building)
        return;
    // Text and key are reset together, so the label does not deny a choice that the key still
    // holds.
    inventoryLabel2->setText(tr("Equipment is not selected"));
    inventoryKey2.clear();
}

void CPopTempEquipDialog::slot_ok()
{
    // A line cut has a path of its own, being the one mode that shows two inventory rows and two
    // ground check boxes.
    if (mode == M::LineCut)
        addTempEquip_LineCut();
    else
        addTempEquip();
}

void CPopTempEquipDialog::slot_cancel()
{
    close_dialog();
}

// Every way of closing passes through here, by a button or by the window itself. The items must
// still exist at this point, because their marks are taken off; destroying the dialog without
// closing it would leave the marks set.
void CPopTempEquipDialog::close_dialog()
{
    if (closing)
        return;
    // Set before close(), which leads to closeEvent() and from there back into this method. The
    // second entry then returns at once instead of going round again.
    closing = true;
    markItem(item1, false);
    markItem(item2, false);
    close();
}

void CPopTempEquipDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Covers a close that did not start in close_dialog(), such as one from the window's own
    // button, so the items lose their marks then too.
    close_dialog();
}
