// The server's own entries of the object menu: a tree that the server's "GetMenuForEquipment" gives for
// one piece of equipment, and the commands behind its entries.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CPopMessageBox.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/operator/TSchServerMenu.h"
#include "viewer/topology/TSchTopologyLists.h"

#include <QMenu>

#include <map>

namespace {

enum ActionCode : int { Calculation = 1, Message = 4, Module = 6, File = 7 };

constexpr int resultListKind = 5;
constexpr QSize resultListSize(1000, 300);

const char* const boxSlot = SLOT(slot_popMessageBoxClicked(QAbstractButton*));

/// The measurement whose id the server's menu takes as its second argument.
bool isMenuMeasurement(const TSchBindMeas& meas)
{
    return meas.inService
           && (meas.prop == QStringLiteral("положение") || meas.prop == QStringLiteral("значение"));
}

} // namespace

void CVorSchemeView::createServerMenu(CSchZironBaseItem* item, QMenu* menu)
{
    objectMenuTable.reset();
    const TSchBindTech* tech = bind.FindTech(item->getRTID_Tech());
    if (!tech || tech->equip.isEmpty())
        return;
    CVar::Array arguments(std::size_t(std::max(serverFeatures.serverMenuArgs, 1)));
    arguments[0] = CVar(tech->equip.toUtf8());
    if (serverFeatures.serverMenuArgs == 2)
        for (const TSchBindMeas* meas : tech->meas)
            if (isMenuMeasurement(*meas)) {
                arguments[1] = CVar(QByteArray::number(meas->id));
                break;
            }
    const std::optional<CVar> result =
        calculate(QStringLiteral("GetMenuForEquipment"), CVar(std::move(arguments)));
    if (!result || result->type() != CVarType::Tbl || !result->table())
        return;
    objectMenuTable = result->sharedTable();

    std::map<int, QMenu*> menus{{0, menu}};
    for (const TSchServerMenuEntry& entry : serverMenuEntries(*objectMenuTable)) {
        QMenu* parent = menus.at(entry.parentId);
        if (entry.separatorBefore)
            parent->addSeparator();
        if (entry.command) {
            QAction* action = parent->addAction(entry.caption);
            action->setData(entry.id);
            action->setEnabled(entry.enabled);
            connect(action, &QAction::triggered, this, &CVorSchemeView::slot_objectMenu);
        } else {
            QMenu* submenu = parent->addMenu(entry.caption);
            submenu->setEnabled(entry.enabled);
            menus[entry.id] = submenu;
        }
    }
}

void CVorSchemeView::slot_objectMenu()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !objectMenuTable)
        return;
    // The table may be renewed by a later menu while this one runs.
    const std::shared_ptr<CNUArray> table = objectMenuTable;
    const NURData* rec = serverMenuRecord(*table, action->data().toInt());
    if (!rec)
        return;
    const NURVar& enabled = (*rec)["enabled"];
    const NURVar& code = (*rec)["action"];
    if (enabled.isNull() || enabled.type() != NURFieldType::Bool || !enabled.toBool() || code.isNull()
        || code.type() != NURFieldType::Int32)
        return;
    const NURVar& function = (*rec)["func_name"];
    const NURVar& param = (*rec)["param"];
    const QString caption = (*rec)["caption"].toString();
    switch (code.toInt()) {
    case Calculation:
        if (!function.isNull() && !function.toBytes().isEmpty())
            runMenuCalculation(function, param, caption.isEmpty() ? function.toString() : caption);
        break;
    case Message: {
        const QString title = param.toString();
        PopMessageBoxCreate();
        popMessageBox()->setMessage(title.isEmpty() ? QStringLiteral("?") : title, caption, 4, 0, boxSlot);
        popMessageBox()->show();
        break;
    }
    case Module:
    case File: {
        const bool module = code.toInt() == Module;
        if (function.isNull() || function.toBytes().isEmpty()) {
            PopMessageBoxCreate();
            popMessageBox()->setMessage(
                module ? QStringLiteral("Запуск модуля") : QStringLiteral("Открытие формы отображения"),
                module ? QStringLiteral("Не указан модуль") : QStringLiteral("Не указан файл"), 1, 0,
                boxSlot);
            popMessageBox()->show();
            break;
        }
        // The server's texts reach the host in its own encoding, unchanged.
        QByteArray data = function.toBytes();
        if (!param.isNull() && !param.toBytes().isEmpty())
            data += ';' + param.toBytes();
        runOnHost(CliCall::Run, module ? QByteArrayLiteral("RUN_MOD") : QByteArrayLiteral("RUN_FILE"), data,
                  true);
        break;
    }
    default:
        break;
    }
}

void CVorSchemeView::runMenuCalculation(const NURVar& function, const NURVar& param, const QString& title)
{
    // A topology function of the menu opens its own list, which reads the kind from the entry.
    if (const int kind = topologyListKind(function.toString())) {
        if (auto* entry = qobject_cast<QAction*>(sender())) {
            entry->setData(kind);
            slot_TopoListCreateDialog();
        }
        return;
    }
    const std::optional<CVar> result = calculate(function.toString(), CVar(serverMenuArguments(param)));
    if (!result)
        return;
    if (result->type() == CVarType::Str) {
        PopMessageBoxCreate();
        popMessageBox()->setMessage(title, result->toString(), 4, 0, boxSlot);
        popMessageBox()->show();
    } else if (result->type() == CVarType::Tbl && result->table()) {
        showMenuResult(*result->table(), title);
    }
}

void CVorSchemeView::showMenuResult(const CNUArray& table, const QString& title)
{
    forgetGoneContextItem();
    const TSchBindTech* tech = contextItem ? bind.FindTech(contextItem->getRTID_Tech()) : nullptr;
    if (!tech || tech->equip.isEmpty() || !schemeModel)
        return;
    if (!menuResultList) {
        menuResultList = newObjectList(resultListKind);
        menuResultList->resizeContents(resultListSize.width(), resultListSize.height());
        menuResultList->move(calcDialogPos(QSizeF(menuResultList->size())).toPoint());
    }
    menuResultList->clear();
    menuResultList->setWindowTitle(
        QStringLiteral("%1 (%2, %3)").arg(title, tech->name, contextItem->getSymbolName()));
    const int fields = table.fieldCount();
    menuResultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    menuResultList->setNumberOfColumns(fields);
    const NURType* type = table.type();
    for (int i = 0; i < fields; ++i)
        menuResultList->setColumnProperty(i, serverFieldTitle(type->fields[std::size_t(i)].name),
                                          100 / std::max(fields, 1), false);
    for (const NURData* rec : table.records())
        menuResultList->setRow(serverMenuRowTexts(*rec, fields), QString(), false);
    menuResultList->fillTable();
    menuResultList->sortByColumn(0, Qt::DescendingOrder);
    menuResultList->show();
    menuResultList->moveToTop();
}
