/*
 * Shows a window-modal tree of organisations with their inventory items and hands the chosen item
 * back to the dialog that opened it. The constructor runs the whole sequence: the server request,
 * the tree, its rows, the caption and buttons, then a first layout. Item rows carry copies of
 * their texts in data roles, so a choice is read from the row and not from the server data. Mouse
 * clicks and key moves both end in slot_Tree_ItemClicked, which fills the selected fields;
 * slot_Select passes them on and closes.
 */
#include "dialogs/CTempEquipOfOrganizations_Dialog.h"

#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "data/NURData.h"
#include "dialogs/CPopTempEquipDialog.h"
#include "dialogs/DialogFont.h"
#include "tempequip/CTempEquip_SrvDb.h"
#include "viewer/CVorSchemeView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCodec>

namespace {

// Field indexes into an item record: their order must stay that of the server's reply, and one
// added in the middle shifts those after it.
enum ItemField { ItemKey, ItemClass, ItemName, ItemInUse, ItemVoltage, ItemSerial, ItemInventory, ItemOwner };
// Field indexes into an organisation record; an empty parent marks a root of the tree.
enum OrganisationField { OrganisationKey, OrganisationParent, OrganisationName };
/// Keys of the two arrays after the request.
constexpr int byOwner = 1;

const QColor inUseColor(0xC0, 0xC0, 0xC0);
/// An organisation tree deeper than this is taken for a loop in the data.
constexpr int deepestOrganisation = 64;

void setWhite(QTreeWidgetItem* row, int columns)
{
    for (int c = 0; c < columns; ++c)
        row->setBackground(c, Qt::white);
}

} // namespace

// The cast succeeds while the dialog is still being constructed, because its own constructor body
// is already running. With a parent of another class `dialog` is null.
CTempEquipOfOrganizations_Tree::CTempEquipOfOrganizations_Tree(QWidget* parent)
    : QTreeWidget(parent), dialog(qobject_cast<CTempEquipOfOrganizations_Dialog*>(parent))
{
    setAttributies();
    setTreeStyleSheet();
}

void CTempEquipOfOrganizations_Tree::setAttributies()
{
    auto* head = new QHeaderView(Qt::Horizontal, this);
    head->setSectionResizeMode(QHeaderView::Interactive);
    head->setFont(arial(11, true));
    setHeader(head);
    setColumnCount(5);
    // The last two headings are blank because resizeHeader gives their columns no width.
    setHeaderLabels({tr("NameTE"), tr("Inventory number"), tr("Serial number"), QString(), QString()});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDropIndicatorShown(false);
    setIconSize(QSize(20, 20));
}

void CTempEquipOfOrganizations_Tree::setTreeStyleSheet()
{
    // The pieces are joined with nothing between them, so each brings its own line end, and the
    // rules for closed and open branches need their pieces kept adjacent. Their "border-image:
    // none" takes away the line picture that the first rules also give to a branch with children.
    static const char* const lines[] = {
        "QTreeView::branch:has-siblings:!adjoins-item{border-image: url(:/res/vline.svg) 0; }\r\n",
        "QTreeView::branch:has-siblings:adjoins-item{border-image: url(:/res/branch-more.svg) 0;}\r\n",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line of the sheet, cut in two
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image: url(:/res/branch-end.svg) "
        "0;}\r\n",
        "QTreeView::branch:has-children:!has-siblings:closed,\r\n",
        "QTreeView::branch:closed:has-children:has-siblings{\r\n",
        "border-image: none;\r\n",
        "image: url(:/res/tree-branch-close.svg); }\r\n",
        "QTreeView::branch:open:has-children:!has-siblings,\r\n",
        "QTreeView::branch:open:has-children:has-siblings{\r\n",
        "border-image: none;\r\n",
        "image: url(:/res/tree-branch-open.svg); }\r\n",
        "QTreeView::item:selected:active{ background-color: #6495ED; }\r\n",
        "QTreeView::item:selected:!active{ background-color: #ADD8E6; }\r\n",
        "QTableView::item:selected:active{ background-color: #6495ED; }\r\n",
        "QTableView::item:selected:!active{ background-color: #ADD8E6; }",
    };
    QString sheet;
    for (const char* line : lines)
        sheet += QLatin1String(line);
    setStyleSheet(sheet);
}

void CTempEquipOfOrganizations_Tree::resizeHeader(int width)
{
    // `width` is the dialog's, 20 more than the tree's. At 700 the columns get 330, 175 and 175,
    // which is 680, exactly the tree's width.
    setColumnWidth(NameColumn, (width / 4) * 2 - 20);
    setColumnWidth(InventoryColumn, width / 4);
    setColumnWidth(SerialColumn, width / 4);
    setColumnWidth(KeyColumn, 0);
    setColumnWidth(ParentColumn, 0);
}

CTempEquipOfOrganizations_Dialog::CTempEquipOfOrganizations_Dialog(QWidget* parent, CVorCliMod* module,
                                                                   int mode, const QString& equipmentKey,
                                                                   int side)
    : QDialog(parent), setDialog(qobject_cast<CPopTempEquipDialog*>(parent)), module(module),
      view(qobject_cast<CVorSchemeView*>(module)), mode(mode), equipmentKey(equipmentKey), side(side)
{
    // The object deletes itself after close(), so it has to be created on the heap and the opener
    // must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without an equipment key or a module there is no request; serverData stays null and
    // fillTreeWidget returns at once.
    if (!equipmentKey.isEmpty() && module) {
        serverData = std::make_unique<CTempEquip_SrvDb>(module->ses(), module);
        // A failed request leaves the tree empty: nothing offered is better than a guess.
        serverData->inventoryData.RequestData(module->ses(), equipmentKey, tableOf(mode));
    }
    createTreeWidget();
    fillTreeWidget();
    createControls();
    setMinimumSize(400, 400);
    resize(700, 400);
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QString());
    // A window not yet shown gets its resize event only on showing, so the children are placed
    // here by hand.
    moveResizeFun();
}

CTempEquipOfOrganizations_Dialog::~CTempEquipOfOrganizations_Dialog() = default;

// Modes outside the listed ones share the default table. Mode 7, for example, lists
// GroundingImpedance items, while iconOf gives it no icon.
QString CTempEquipOfOrganizations_Dialog::tableOf(int mode)
{
    switch (mode) {
    case 2:
    case 3:
    case 4:
    case 5:
        return QStringLiteral("Jumper");
    case 8:
        return QStringLiteral("InsulatingCap");
    case 9:
        return QStringLiteral("PortableGenerator");
    default:
        return QStringLiteral("GroundingImpedance");
    }
}

QString CTempEquipOfOrganizations_Dialog::iconOf(int mode)
{
    switch (mode) {
    case 1:
    case 6:
    case 10:
        return QStringLiteral(":/res/tempEquip-PZ.svg");
    case 2:
    case 3:
    case 4:
    case 5:
        return QStringLiteral(":/res/tempEquip-peremichka.svg");
    case 8:
        return QStringLiteral(":/res/tempEquip-cap.svg");
    case 9:
        return QStringLiteral(":/res/tempEquip-generator.svg");
    default:
        return {};
    }
}

// Rows hold copies of their texts, so the tree stays usable after this; a later fillTreeWidget
// finds no data and leaves the rows as they are.
void CTempEquipOfOrganizations_Dialog::clear()
{
    serverData.reset();
}

void CTempEquipOfOrganizations_Dialog::createTreeWidget()
{
    tree = new CTempEquipOfOrganizations_Tree(this);
    tree->move(10, 50);
    // Rows stay in the order they are inserted, which is the order of the server's records.
    tree->setSortingEnabled(false);
    // A click on a row that was not current reaches the slot through both signals. That does no
    // harm, as the slot rebuilds the whole choice from the row. Filling the tree makes no row
    // current, so the slot does not run before createControls has made the caption and button it
    // uses.
    connect(tree, &QTreeWidget::itemClicked, this, &CTempEquipOfOrganizations_Dialog::slot_Tree_ItemClicked);
    // The keys move the current row as the mouse does: the choice always follows it.
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { slot_Tree_ItemClicked(current); });
    tree->show();
}

// Turns a field's bytes into text with the session's codec, or as UTF-8 when there is no module,
// session or codec. A null field gives an empty string, which is how fillTreeWidget recognises an
// organisation without a parent.
QString CTempEquipOfOrganizations_Dialog::decoded(const NURData* rec, int field) const
{
    const NURVar value = (*rec)[field];
    if (value.isNull())
        return {};
    const QByteArray& bytes = value.toBytes();
    QTextCodec* codec = module && module->ses() ? module->ses()->codec() : nullptr;
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

void CTempEquipOfOrganizations_Dialog::fillTreeWidget()
{
    if (!serverData)
        return;
    tree->clear();
    const CNUArray& organizations = serverData->inventoryData.organizations;
    // The loop ends at the first organisation that has a parent, so it relies on the byOwner order
    // putting the parentless ones first; in another order, later roots would be lost with their
    // subtrees.
    for (const NURData* rec : organizations.records(byOwner)) {
        if (!decoded(rec, OrganisationParent).isEmpty())
            break;
        QTreeWidgetItem* row =
            addItemToTree(nullptr, decoded(rec, OrganisationName), decoded(rec, OrganisationKey), QString());
        // The key goes down as raw bytes, not as decoded text, because it is compared with the raw
        // parent and owner fields.
        fillOrganisation(row, (*rec)[OrganisationKey].toBytes(), 0);
    }
    // Has to follow the filling, since it opens the rows that exist at this moment.
    tree->expandAll();
}

void CTempEquipOfOrganizations_Dialog::fillOrganisation(QTreeWidgetItem* row, const QByteArray& key,
                                                        int depth)
{
    // An empty key equals the parent of the roots, so following it could list them under
    // themselves. Roots start at depth 0; a call at depth 64 still adds children, one at 65 adds
    // nothing.
    if (key.isEmpty() || depth > deepestOrganisation)
        return;
    const TTempElementsData& data = serverData->inventoryData;
    // Each record is checked again and the loop stops at the first with another parent, so the
    // matching records must come first and together.
    for (const NURData* child : data.organizations.findAll(byOwner, NURVar(key))) {
        const QByteArray parent = (*child)[OrganisationParent].toBytes();
        if (parent != key)
            break;
        QTreeWidgetItem* childRow =
            addItemToTree(row, decoded(child, OrganisationName), decoded(child, OrganisationKey),
                          decoded(child, OrganisationParent));
        fillOrganisation(childRow, (*child)[OrganisationKey].toBytes(), depth + 1);
    }
    // Items come after the sub-organisations and therefore stand below them in the tree. The same
    // stop applies, here on the owner field.
    for (const NURData* item : data.items.findAll(byOwner, NURVar(key))) {
        if ((*item)[ItemOwner].toBytes() != key)
            break;
        fillAccountedTempEquip(row, item);
    }
}

QTreeWidgetItem* CTempEquipOfOrganizations_Dialog::addItemToTree(QTreeWidgetItem* item, const QString& name,
                                                                 const QString& key, const QString& parentKey)
{
    // Both constructors attach the row at once, to its parent row or, for a null `item`, to the
    // top level; the tree then owns it.
    auto* row = item ? new QTreeWidgetItem(item) : new QTreeWidgetItem(tree);
    row->setText(CTempEquipOfOrganizations_Tree::NameColumn, name);
    // The columns are narrow beside long names: the whole name reads under the pointer.
    row->setToolTip(CTempEquipOfOrganizations_Tree::NameColumn, name);
    row->setFont(CTempEquipOfOrganizations_Tree::NameColumn, arial(12));
    row->setForeground(CTempEquipOfOrganizations_Tree::NameColumn, Qt::black);
    row->setText(CTempEquipOfOrganizations_Tree::KeyColumn, key);
    row->setText(CTempEquipOfOrganizations_Tree::ParentColumn, parentKey);
    // This false is what makes slot_Tree_ItemClicked refuse an organisation row, which stays
    // enabled so that it can be opened and closed.
    row->setData(CTempEquipOfOrganizations_Tree::NameColumn, ItemRole, false);
    setWhite(row, tree->columnCount());
    return row;
}

void CTempEquipOfOrganizations_Dialog::fillAccountedTempEquip(QTreeWidgetItem* organisationItem,
                                                              const NURData* itemRecord)
{
    // Any in-use value other than 0 counts as in use. The icon depends on the dialog's mode, so
    // all items of one dialog share it.
    addInventoryRow(organisationItem, decoded(itemRecord, ItemName), decoded(itemRecord, ItemInventory),
                    decoded(itemRecord, ItemSerial), decoded(itemRecord, ItemKey),
                    (*itemRecord)[ItemInUse].toInt() != 0, iconOf(mode));
}

void CTempEquipOfOrganizations_Dialog::addInventoryRow(QTreeWidgetItem* organisationItem, const QString& name,
                                                       const QString& inventoryNumber,
                                                       const QString& serialNumber, const QString& key,
                                                       bool inUse, const QString& icon)
{
    using T = CTempEquipOfOrganizations_Tree;
    auto* row = new QTreeWidgetItem(organisationItem);
    row->setText(T::NameColumn, name);
    row->setFont(T::NameColumn, arial(11));
    if (!icon.isEmpty())
        row->setIcon(T::NameColumn, QIcon(icon));
    row->setText(T::InventoryColumn, inventoryNumber);
    row->setText(T::SerialColumn, serialNumber);
    // The tooltips are read back from the cells, so the three texts must be set before this loop.
    for (int c = T::NameColumn; c <= T::SerialColumn; ++c)
        row->setToolTip(c, row->text(c));
    row->setFont(T::InventoryColumn, arial(12));
    row->setFont(T::SerialColumn, arial(12));
    for (int c = T::NameColumn; c <= T::SerialColumn; ++c)
        row->setForeground(c, inUse ? inUseColor : QColor(Qt::black));
    row->setText(T::KeyColumn, key);
    row->setText(T::ParentColumn, QStringLiteral("-1"));
    row->setData(T::NameColumn, ItemRole, true);
    // slot_Tree_ItemClicked reads this list by position: key, name, inventory number, serial
    // number. Change the order in both places together.
    row->setData(T::NameColumn, RecordRole, QStringList{key, name, inventoryNumber, serialNumber});
    setWhite(row, tree->columnCount());
    // A disabled row cannot be selected, and slot_Tree_ItemClicked tests the same flag before
    // accepting a row.
    if (inUse)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
}

void CTempEquipOfOrganizations_Dialog::createControls()
{
    captionLabel = new QLabel(this);
    captionLabel->setFont(arial(11, true));
    captionLabel->setAutoFillBackground(false);
    captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captionLabel->setFrameStyle(int(QFrame::Box) | int(QFrame::Sunken));
    // Inventory names come from the server: shown as they are, never as markup.
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->move(10, 10);
    captionLabel->show();
    selectButton = new QPushButton(tr("TE Select"), this);
    selectButton->setFont(arial(10));
    selectButton->setDefault(true);
    selectButton->resize(80, 25);
    // Nothing is chosen yet; slot_Tree_ItemClicked turns the button on and off from here.
    selectButton->setEnabled(false);
    connect(selectButton, &QPushButton::clicked, this, &CTempEquipOfOrganizations_Dialog::slot_Select);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setFont(arial(10));
    cancelButton->resize(80, 25);
    connect(cancelButton, &QPushButton::clicked, this, &CTempEquipOfOrganizations_Dialog::slot_Cancel);
}

void CTempEquipOfOrganizations_Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The last size starts at 0 by 0, so the first real resize event does lay out the children;
    // repeats of the same size are skipped.
    if (width() == lastWidth && height() == lastHeight)
        return;
    lastWidth = width();
    lastHeight = height();
    moveResizeFun();
}

void CTempEquipOfOrganizations_Dialog::moveResizeFun()
{
    // A resize event may arrive before the children exist. The buttons need no test of their own,
    // as createControls makes them together with the caption.
    if (!captionLabel || !tree)
        return;
    // At 700 by 400 the tree is 680 by 300 and ends at y 350. The buttons stand at x 510 and 610,
    // y 365, which leaves 10 pixels to the right and below.
    const int w = width();
    const int h = height();
    captionLabel->resize(w - 20, 25);
    tree->resize(w - 20, h - 100);
    tree->resizeHeader(w);
    selectButton->move(w - 190, h - 35);
    cancelButton->move(w - 90, h - 35);
}

void CTempEquipOfOrganizations_Dialog::slot_Tree_ItemClicked(QTreeWidgetItem* item)
{
    // The old choice is dropped first, so that moving to an organisation, an item in use or no row
    // at all leaves nothing behind for slot_Select.
    selectedName.clear();
    selectedKey.clear();
    selectedInventoryNumber.clear();
    selectedSerialNumber.clear();
    captionLabel->clear();
    const bool choosable = item && (item->flags() & Qt::ItemIsEnabled)
                           && item->data(CTempEquipOfOrganizations_Tree::NameColumn, ItemRole).toBool();
    selectButton->setEnabled(choosable);
    if (!choosable)
        return;
    const QStringList record =
        item->data(CTempEquipOfOrganizations_Tree::NameColumn, RecordRole).toStringList();
    // value() gives an empty string for a missing entry, so a short list does not fail.
    selectedKey = record.value(0);
    selectedName = record.value(1);
    selectedInventoryNumber = record.value(2);
    selectedSerialNumber = record.value(3);
    // An item without a name is shown by its numbers: inventory 12 and serial 345 give "12 - 345".
    captionLabel->setText(selectedName.isEmpty() ? selectedInventoryNumber + " - " + selectedSerialNumber
                                                 : selectedName);
}

void CTempEquipOfOrganizations_Dialog::slot_Select()
{
    if (selectedKey.isEmpty())
        return;
    // setDialog is null when the parent is of another class; the choice is then dropped and the
    // dialog just closes. Side 2 goes to the second setter, any other value to the first.
    if (setDialog) {
        if (side == 2)
            setDialog->setSelectedTempEquip_PZ2(selectedKey, selectedName, selectedInventoryNumber,
                                                selectedSerialNumber);
        else
            setDialog->setSelectedTempEquip(selectedKey, selectedName, selectedInventoryNumber,
                                            selectedSerialNumber);
    }
    // Comes last because closing schedules the deletion of this object and its strings.
    close();
}

void CTempEquipOfOrganizations_Dialog::slot_Cancel()
{
    close();
}
