/*
 * Shows a passport's data as a three-column tree, in one of two modes: an object's DOM nodes in
 * two levels, or a flat list of temporary elements found by their keys. The model holds no rows
 * itself; it reads them from the owner passport at each call, so a change of that data has to be
 * wrapped in a model reset. Each index carries its position packed into its internal id, from
 * which the parent, the DOM node or the log record is found again. The view works through a
 * sorting proxy, whose indexes must be mapped to the source before they are used here.
 */
#include "passport/CObjTreeModel.h"

#include "client/CLiteModel.h"
#include "client/CVorCliSes.h"
#include "client/VorPassport.h"
#include "passport/CPopObjectPassport.h"
#include "tempequip/TTempElements.h"
#include "viewer/CVorSchemeView.h"

#include <QHeaderView>
#include <QTreeView>

namespace {

// Layout of an index's id: bits 0 to 3 the kind, bits 4 to 16 the element row, bits 17 to 29 the
// child row. Its 30 bits fit a 32-bit pointer too. An element row survives the round trip from 0
// to 8191, a child row from -4096 to 4095.
constexpr quintptr kindMask = 0xF;
constexpr int rowShift = 4;
constexpr int childShift = 17;
constexpr quintptr rowMask = 0x1FFF;
const QString measurementTag = QStringLiteral("Measurement");
const QColor black(0, 0, 0);

/// The rank of a class in the tree, regions first; any other tag, and no element, last.
int rank(const QDomElement& element)
{
    static const char* const classes[] = {"Region", "Line",      "Substation", "VoltageLevel",
                                          "Bay",    "Equipment", "Measurement"};
    // Region gives 0 and Measurement 6; anything else gives 7 and so sorts after them all.
    if (!element.isNull())
        for (int i = 0; i < int(std::size(classes)); ++i)
            if (element.tagName() == QLatin1String(classes[i]))
                return i;
    return int(std::size(classes));
}

/// A colour of the hint, 0xRRGGBB in decimal; what is missing or no number reads 0.
int colourOf(const QDomElement& value, const char* attribute)
{
    return value.attribute(QLatin1String(attribute), QStringLiteral("0")).toInt();
}

// A field counts as filled only when it is neither null nor empty, so an empty name is treated
// like a missing one.
bool holds(const NURVar& value)
{
    return !value.isNull() && !value.toBytes().isEmpty();
}

} // namespace

TTreeNodeIndex TTreeNodeIndex::fromId(quintptr id)
{
    TTreeNodeIndex node;
    node.kind = quint32(id & kindMask);
    node.elementRow = int((id >> rowShift) & rowMask);
    // The child row is signed: its top bit extends to the rest.
    const int child = int((id >> childShift) & rowMask);
    // A stored 0x1FFF has the sign bit 0x1000 and reads 8191 - 8192 = -1, which marks a node
    // without a child row; a stored 5 stays 5.
    node.childRow = child & 0x1000 ? child - 0x2000 : child;
    return node;
}

// Element row 3 with child row 2 gives 3 << 4 = 48 plus 2 << 17 = 262144, plus the kind. The masks
// cut a negative child row to its low 13 bits, or it would overwrite everything above them.
quintptr TTreeNodeIndex::id() const
{
    return (quintptr(kind) & kindMask) | ((quintptr(elementRow) & rowMask) << rowShift)
           | ((quintptr(childRow) & rowMask) << childShift);
}

bool CObjTreeModel::objectMode() const
{
    return ownerPassport && ownerPassport->currentObject;
}

// The two modes exclude each other, and a current object wins over the keys. With neither, the
// model has no rows.
bool CObjTreeModel::tempMode() const
{
    return ownerPassport && !ownerPassport->currentObject && !ownerPassport->tempKeys.isEmpty();
}

// An invalid index, or one of another model such as the proxy, gives a default node. The callers
// take that as the root, which is how an invalid parent leads to the top rows.
TTreeNodeIndex CObjTreeModel::nodeFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != this)
        return {};
    return TTreeNodeIndex::fromId(index.internalId());
}

QDomElement CObjTreeModel::domNodeFromIndex(const QModelIndex& index) const
{
    const TTreeNodeIndex node = nodeFromIndex(index);
    if (node.kind == TTreeNodeIndex::Root || !ownerPassport)
        return {};
    // A row past the end gives a null node and then a null element, whose attributes read as
    // empty, so no range check is needed here.
    const QDomNode top = ownerPassport->topNodes.item(node.elementRow);
    if (node.childRow < 0 && node.kind != TTreeNodeIndex::TempElement)
        return top.toElement();
    return top.childNodes().item(std::max(node.childRow, 0)).toElement();
}

// Null when the index is no temporary element, its row is past the keys, or the log table or the
// record is missing. The table is cleared first and filled only along with a record, so a caller
// never sees one without the other.
NURData* CObjTreeModel::tmpFromIndex(const QModelIndex& index, CModelTable** table) const
{
    if (table)
        *table = nullptr;
    const TTreeNodeIndex node = nodeFromIndex(index);
    if (node.kind != TTreeNodeIndex::TempElement || !ownerPassport || !ownerPassport->liteModel
        || node.elementRow >= ownerPassport->tempKeys.size())
        return nullptr;
    CModelTable* log = ownerPassport->liteModel->GetTableByName("TemporaryElementsLog");
    if (!log)
        return nullptr;
    // The key up to its first NUL, as a fixed text.
    const QByteArray key(ownerPassport->tempKeys[node.elementRow].constData());
    NURData* rec = log->array.find(0, NURVar(key));
    if (rec && table)
        *table = log;
    return rec;
}

// Indexes carry bare row numbers, which would point at other nodes once the data changes. The
// reset makes the proxy and the view drop theirs, so the change must happen inside the call.
void CObjTreeModel::changeState(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}

// Can be called again and again: the proxy and the view are connected only the first time, while
// later calls reset the model so that its rows are read anew. A reset loses the expansion, so the
// tree is expanded at every call. The source index must belong to this model and fit the present
// rows.
void CObjTreeModel::setRootNode(const QModelIndex& source)
{
    QTreeView* tree = ownerPassport->m_treeObj;
    CObjTreeModelProxy* proxy = ownerPassport->treeProxy;
    if (tree->model()) {
        beginResetModel();
        endResetModel();
    }
    if (!proxy->sourceModel()) {
        proxy->setSortRole(Qt::DisplayRole);
        proxy->setSourceModel(this);
    }
    if (!tree->model()) {
        // Setting the model comes first, since it gives the view its columns and a new selection
        // model; widths set or a signal connected earlier would not apply to them.
        tree->setModel(proxy);
        tree->setSortingEnabled(true);
        tree->sortByColumn(0, tree->header()->sortIndicatorOrder());
        tree->setColumnWidth(0, 250);
        tree->setColumnWidth(1, 100);
        tree->setColumnWidth(2, 100);
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, ownerPassport,
                &CPopObjectPassport::slot_currentChanged);
    }
    tree->expandAll();
    // The view selects in proxy indexes, so the source index is mapped first.
    if (source.isValid() && source.internalId() != 0)
        tree->selectionModel()->select(proxy->mapFromSource(source), QItemSelectionModel::ClearAndSelect
                                                                         | QItemSelectionModel::Rows
                                                                         | QItemSelectionModel::Current);
}

QModelIndex CObjTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0)
        return {};
    if (tempMode())
        return row < ownerPassport->tempKeys.size()
                   ? createIndex(row, column, TTreeNodeIndex{TTreeNodeIndex::TempElement, row}.id())
                   : QModelIndex();
    if (!objectMode())
        return {};
    const TTreeNodeIndex above = nodeFromIndex(parent);
    switch (above.kind) {
    case TTreeNodeIndex::Root: {
        // A measurement at the top level is a leaf without a child row, so it shows its number and
        // value but has no children and no parent.
        const bool leaf = ownerPassport->topNodes.item(row).toElement().tagName() == measurementTag;
        return createIndex(row, column,
                           TTreeNodeIndex{leaf ? TTreeNodeIndex::Leaf : TTreeNodeIndex::Element, row}.id());
    }
    case TTreeNodeIndex::Element:
        // Whatever lies under an element is a leaf, and a leaf gives no valid child index, so the
        // tree ends at the second level.
        return createIndex(row, column, TTreeNodeIndex{TTreeNodeIndex::Leaf, above.elementRow, row}.id());
    default:
        return {};
    }
}

QModelIndex CObjTreeModel::parent(const QModelIndex& index) const
{
    const TTreeNodeIndex node = nodeFromIndex(index);
    // A leaf at the top level has a negative child row and is therefore parentless like an
    // element.
    if (node.kind != TTreeNodeIndex::Leaf || node.childRow < 0)
        return {};
    // The child's id already holds its parent's row, so the DOM is not walked: child 2 of element
    // 3 leads back to row 3.
    return createIndex(node.elementRow, index.column(),
                       TTreeNodeIndex{TTreeNodeIndex::Element, node.elementRow}.id());
}

int CObjTreeModel::rowCount(const QModelIndex& parent) const
{
    if (tempMode())
        return parent.isValid() ? 0 : int(ownerPassport->tempKeys.size());
    if (!objectMode())
        return 0;
    const TTreeNodeIndex node = nodeFromIndex(parent);
    if (node.kind == TTreeNodeIndex::Root)
        return ownerPassport->topNodes.length();
    if (node.kind == TTreeNodeIndex::Element)
        return ownerPassport->topNodes.item(node.elementRow).childNodes().length();
    return 0;
}

int CObjTreeModel::columnCount(const QModelIndex&) const
{
    return 3;
}

bool CObjTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant CObjTreeModel::data(const QModelIndex& index, int role) const
{
    if (objectMode())
        return objectData(index, role);
    if (tempMode())
        return tempData(index, role);
    return {};
}

QVariant CObjTreeModel::objectData(const QModelIndex& index, int role) const
{
    const TTreeNodeIndex node = nodeFromIndex(index);
    if (node.kind != TTreeNodeIndex::Element && node.kind != TTreeNodeIndex::Leaf)
        return {};
    const QDomElement element = domNodeFromIndex(index);
    const bool leaf = node.kind == TTreeNodeIndex::Leaf;
    // The value's text and colours are read from the element's first child node. If that is
    // missing or no element, both colours read 0 and the text is drawn black.
    const QDomElement value = element.firstChild().toElement();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return element.attribute(QStringLiteral("name_"));
        if (!leaf)
            return {};
        if (index.column() == 1)
            return element.attribute(QStringLiteral("locId"));
        if (index.column() == 2)
            return hintValueText(value);
        return {};
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        if (leaf)
            return ownerPassport->iconMeasurement;
        return element.tagName() == QLatin1String("Equipment") ? ownerPassport->iconSignal
                                                               : ownerPassport->iconEquipment;
    case Qt::ForegroundRole: {
        if (!leaf || index.column() != 2)
            return black;
        // The value's own colour comes first and the bit colour stands in when it is 0, so an
        // explicit black cannot be told from a missing colour.
        int colour = colourOf(value, "val_color");
        if (colour == 0)
            colour = colourOf(value, "bit_color");
        // The colour is cut to 24 bits and made opaque: 16711680 is 0xFF0000 and becomes
        // 0xFFFF0000, a solid red.
        return QColor(QRgb(0xFF000000u | (quint32(colour) & 0xFFFFFFu)));
    }
    default:
        return {};
    }
}

QVariant CObjTreeModel::tempData(const QModelIndex& index, int role) const
{
    CModelTable* log = nullptr;
    const NURData* rec = tmpFromIndex(index, &log);
    // Rows are counted from the keys, so a key without a log record still has its row, with empty
    // cells.
    if (!rec)
        return {};
    if (role == Qt::ForegroundRole)
        return black;
    if (role != Qt::DisplayRole)
        return {};
    const CLiteModel& lite = *ownerPassport->liteModel;
    switch (index.column()) {
    case 0:
        return TTempElements::TempType((*rec)["typeTempElem"].toInt());
    case 1: {
        const NURVar& item = (*rec)["TemporaryElementKey"];
        const CModelTable* names = lite.GetTableByName("IdentifiedObject");
        // The log holds only the object's key, and the name comes from a second table. A missing
        // key, table, object or name leaves the cell empty.
        const NURData* object = holds(item) && names ? names->array.find(0, item) : nullptr;
        if (!object || !holds((*object)["name_"]))
            return {};
        return (*object)["name_"].toString();
    }
    case 2: {
        CVorCliSes* ses = ownerPassport->viewer() ? ownerPassport->viewer()->ses() : nullptr;
        // The time is in seconds, with a fraction allowed: 1.5 becomes 1500 milliseconds. Without
        // a session it is shown in the computer's local time.
        const double time = (*rec)["timeCreate"].toDouble();
        QString text =
            (ses ? ses->NuxTimeToSesTime(time) : QDateTime::fromMSecsSinceEpoch(qint64(time * 1000)))
                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const NURVar& creator = (*rec)["Creator"];
        const CModelTable* users = lite.GetTableByName("Users");
        const NURData* user = holds(creator) && users ? users->array.find(0, creator) : nullptr;
        // Each part follows only the one before it: a last name, then the initials.
        if (user && holds((*user)["lastName"])) {
            text += ' ' + (*user)["lastName"].toString();
            if (holds((*user)["firstName"])) {
                // The initials follow in the form "F.M.", with a space before the first only.
                text += ' ' + (*user)["firstName"].toString().left(1) + '.';
                if (holds((*user)["midlName"]))
                    text += (*user)["midlName"].toString().left(1) + '.';
            }
        }
        return text;
    }
    default:
        return {};
    }
}

bool CObjTreeModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

QVariant CObjTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is checked before it indexes the arrays of three. The captions depend on the
    // mode, and with neither mode there are none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return {};
    static const char* const objectHeaders[] = {"Наименование", "Номер", "Значение"};
    static const char* const tempHeaders[] = {"Тип", "Наименование", "Установил"};
    if (objectMode())
        return QString::fromUtf8(objectHeaders[section]);
    if (tempMode())
        return QString::fromUtf8(tempHeaders[section]);
    return {};
}

Qt::ItemFlags CObjTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags flags =
        Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Only a row without children can be dragged. The checkable flag draws no box, because data()
    // gives no check state.
    return hasChildren(index) ? flags : flags | Qt::ItemIsDragEnabled;
}

// The class rank decides first in every column, so regions stay ahead of lines whatever their
// names. A descending sort swaps the two sides and so reverses the ranks as well.
bool CObjTreeModelProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = qobject_cast<const CObjTreeModel*>(sourceModel());
    if (!model)
        return false;
    const QDomElement a = model->domNodeFromIndex(left);
    const QDomElement b = model->domNodeFromIndex(right);
    const int rankA = rank(a);
    const int rankB = rank(b);
    if (rankA != rankB)
        return rankA < rankB;
    if (left.column() == 0)
        return QString::compare(a.attribute(QStringLiteral("name_")), b.attribute(QStringLiteral("name_")),
                                Qt::CaseInsensitive)
               < 0;
    // Columns 1 and 2 both sort by the number, compared as an integer so that 9 comes before 10. A
    // missing or non-numeric one counts as 0.
    return a.attribute(QStringLiteral("locId")).toInt() < b.attribute(QStringLiteral("locId")).toInt();
}
