// The list windows of what the scheme shows: the topology lists that the server computes for one piece
// of equipment, and the lists of all equipment and all measurements bound on the scheme.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/controls/TSchIcons.h"
#include "viewer/operator/TSchServerMenu.h"
#include "viewer/topology/TSchTopologyLists.h"

#include <QMenu>

namespace {

enum ListKind : int { MeasurementListKind = 2, EquipmentListKind = 3, TopologyListKind = 5 };

// Used both in the row ids and in the item lookups by rtid, so an id names the same level at which
// the item was found.
constexpr int equipmentLevel = 2;
constexpr QSize listSize(600, 300);
/// The field of a topology row that carries the object's KeyLink.
constexpr int topologyKeyField = 2;

// An equipment with rtid 57 gives "57,2".
QString idText(const TSchBindTech& tech)
{
    return QStringLiteral("%1,%2").arg(tech.rtid).arg(equipmentLevel);
}

// The class is the index into the table: 3 gives "ТИ", while 0, negative values and 5 or more give
// an empty text. A new class needs its word at its own position.
QString measurementKindText(int measClass)
{
    static const char* const kinds[] = {"", "ТС", "СЧЕТЧИК", "ТИ", "ТЕКСТ"};
    return measClass > 0 && measClass < int(std::size(kinds)) ? QString::fromUtf8(kinds[measClass])
                                                              : QString();
}

/// The equipment a KeyLink names on the scheme, through the equipment itself or one of its measurements.
const TSchBindTech* boundTech(const TSchBind& bind, const QString& key)
{
    const TSchBindObject* object = bind.keyLinkIndex.value(key);
    if (!object)
        return nullptr;
    if (object->ObjType() == SchBindKind::Tech)
        return static_cast<const TSchBindTech*>(object);
    // A measurement stands for its equipment, so a row keyed by either gets the same id. The
    // result is null when the measurement belongs to none.
    if (object->ObjType() == SchBindKind::Meas)
        return static_cast<const TSchBindMeas*>(object)->tech;
    return nullptr;
}

} // namespace

// Sets up only what the list windows share. Title, columns, rows and size are left to the caller,
// which also has to keep the pointer in its member, since that member decides whether a window is
// built again.
CVorListDialog* CVorSchemeView::newObjectList(int kind)
{
    auto* list = new CVorListDialog(this, schemeModel, kind);
    list->mainView = schemeView;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            &CVorSchemeView::slot_customContextMenuRequested);
    return list;
}

void CVorSchemeView::fitObjectList(CVorListDialog* list, QSize size)
{
    // Wider than its usual size only as far as its texts need, and never wider than the viewer.
    const int width = std::min(list->fittingWidth(size.width()), std::max(size.width(), this->width() - 20));
    list->resizeContents(width, size.height());
}

bool CVorSchemeView::isObjectList(const CVorListDialog* list) const
{
    // The null test must come first: members of windows not yet created are null, and a null
    // argument would otherwise match one of them.
    return list
           && (list == alarmList || list == equipmentList || list == measurementList
               || std::find(std::begin(topoLists), std::end(topoLists), list) != std::end(topoLists));
}

// The item passed in is ignored; the entries depend on the context item, which the slot reads
// again when one is chosen. The result is 0 when nothing was added and 1 otherwise.
int CVorSchemeView::createTopoListMenu(CSchZironBaseItem*, QMenu* menu)
{
    forgetGoneContextItem();
    if (!keyedTech(contextItem) || archTime != 0.0)
        return 0;
    const auto lists = topologyLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const TSchTopologyList& list = lists[i];
        QAction* action =
            menu->addAction(resourceIcon(QLatin1String(list.icon)), QString::fromUtf8(list.entry), this,
                            &CVorSchemeView::slot_TopoListCreateDialog);
        // The index is stored from 1 up, because an action without data reads as 0; the slot
        // subtracts 1 and refuses the resulting -1.
        action->setData(int(i) + 1);
        action->setEnabled(!contextItem->isCompositeTP());
    }
    return 1;
}

void CVorSchemeView::slot_TopoListCreateDialog()
{
    // The item may have gone between the opening of the menu and the click, so it is checked anew
    // before its equipment is used.
    forgetGoneContextItem();
    const TSchBindTech* tech = keyedTech(contextItem);
    if (!tech || !schemeModel)
        return;
    QObject* from = sender();
    // The class name is compared before the static_cast below, which checks nothing itself. The
    // match is exact, so an action of a derived class with its own meta-object is refused.
    if (!from || QLatin1String(from->metaObject()->className()) != QLatin1String("QAction"))
        return;
    const int index = static_cast<QAction*>(from)->data().toInt() - 1;
    if (index < 0 || index >= int(topologyLists().size()))
        return;
    const TSchTopologyList& kind = topologyLists()[std::size_t(index)];
    const std::optional<CVar> result =
        calculate(QLatin1String(kind.function), CVar(CVar::Array{CVar(tech->equip)}));
    // Leaving before the window is touched keeps an earlier list of this kind as it was when the
    // server gives no table.
    if (!result || !result->table())
        return;
    const CNUArray& table = *result->table();

    // A reference to the slot, so the window created below is stored and used again next time. The
    // index was checked against topologyLists(), so topoLists needs a slot for each of its
    // entries.
    CVorListDialog*& list = topoLists[index];
    if (!list) {
        list = newObjectList(TopologyListKind);
        list->resizeContents(listSize.width(), listSize.height());
        // Placed only on creation; a later call leaves the window where the user moved it.
        list->move(calcDialogPos(QSizeF(list->size())).toPoint());
    }
    list->clear();
    list->setWindowTitle(QStringLiteral("%1 (%2, %3)")
                             .arg(QString::fromUtf8(kind.title), tech->name, contextItem->getTypeName()));
    const int fields = table.fieldCount();
    // The first two fields share the width, 50 each, or 100 for a single one; further fields get
    // width 0 but keep their place. With no fields the loop below does not run, so nothing is
    // divided by 0.
    const int shown = std::min(fields, 2);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setNumberOfColumns(fields);
    const NURType* type = table.type();
    for (int i = 0; i < fields; ++i)
        list->setColumnProperty(i, serverFieldTitle(type->fields[std::size_t(i)].name),
                                i < shown ? 100 / shown : 0, false);
    for (const NURData* rec : table.records()) {
        // The key is the third field, so a table with fewer has none to read. A row whose object
        // is not bound on the scheme is still listed, with an empty id.
        const TSchBindTech* found =
            fields > topologyKeyField ? boundTech(bind, (*rec)[topologyKeyField].toString()) : nullptr;
        // Two grounds of one element are two rows.
        list->appendRow(serverMenuRowTexts(*rec, fields), found ? idText(*found) : QString());
    }
    list->fillTable();
    fitObjectList(list, listSize);
    list->sortByColumn(0, Qt::DescendingOrder);
    list->show();
    list->moveToTop();
}

void CVorSchemeView::slot_EquipmentListExec()
{
    if (!schemeModel)
        return;
    // The rows are gathered only while no window exists; otherwise the call just shows the one
    // there is, with the rows it has.
    if (!equipmentList) {
        equipmentList = newObjectList(EquipmentListKind);
        equipmentList->setWindowTitle(QStringLiteral("Оборудование на схеме"));
        equipmentList->setNumberOfColumns(2);
        equipmentList->setColumnProperty(0, QStringLiteral("Тип оборудовния"), 10, true);
        equipmentList->setColumnProperty(1, QStringLiteral("Наименование"), 20, true);
        struct Word {
            const char* className;
            const char* text;
        };
        // For these classes the word replaces the drawn item's type name. Case is ignored, so
        // "line" also becomes "Линия".
        static constexpr Word words[] = {
            {"Substation", "Подстанция"}, {"Line", "Линия"}, {"Region", "Регион"}};
        for (const auto& tech : bind.techs) {
            // Equipment without a key or marked deleted is left out, and so is equipment for which
            // the scheme has no item at this level.
            if (tech->equip.isEmpty() || tech->deleted)
                continue;
            const CSchZironBaseItem* item = schemeModel->getZironItemFromId(tech->rtid, equipmentLevel, 1);
            if (!item)
                continue;
            QString type = item->getTypeName();
            for (const Word& word : words)
                if (tech->className.compare(QLatin1String(word.className), Qt::CaseInsensitive) == 0)
                    type = QString::fromUtf8(word.text);
            equipmentList->setRow({type, tech->name}, idText(*tech), false);
        }
        equipmentList->fillTable();
        equipmentList->sortByColumn(2, Qt::DescendingOrder);
        fitObjectList(equipmentList, listSize);
        equipmentList->moveToCenter();
    }
    equipmentList->show();
    equipmentList->moveToTop();
}

void CVorSchemeView::slot_MeasurementListExec()
{
    if (!schemeModel)
        return;
    // Filled once, like the equipment list: measurements bound later do not appear while this
    // window is kept.
    if (!measurementList) {
        measurementList = newObjectList(MeasurementListKind);
        measurementList->setWindowTitle(QStringLiteral("Измерения на схеме"));
        measurementList->setNumberOfColumns(3);
        measurementList->setColumnProperty(0, QStringLiteral("Тип"), 10, false);
        measurementList->setColumnProperty(1, QStringLiteral("Номер"), 10, true);
        measurementList->setColumnProperty(2, QStringLiteral("Наименование"), 20, true);
        for (const auto& meas : bind.meas) {
            const TSchBindTech* tech = meas->tech;
            // The measurement that carries the equipment's state flags is not listed. The test for
            // a missing equipment has to stand before it and before the lookup, as both read
            // through `tech`.
            if (meas->deleted || !tech || tech->stateMeas == meas.get()
                || !schemeModel->getZironItemFromId(tech->rtid, equipmentLevel, 1))
                continue;
            // An equipment's measurements share its id; each is a row of its own.
            measurementList->appendRow(
                {measurementKindText(meas->measClass), QStringLiteral("%1").arg(meas->id), meas->name},
                idText(*tech));
        }
        measurementList->fillTable();
        measurementList->sortByColumn(2, Qt::DescendingOrder);
        fitObjectList(measurementList, listSize);
        measurementList->moveToCenter();
    }
    measurementList->show();
    measurementList->moveToTop();
}
