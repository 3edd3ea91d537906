// The network trace: the server traces a piece of equipment, and the scheme marks the lines and
// busbars of the answer until the trace is reset.

#include "viewer/CVorSchemeView.h"

#include "client/CPopMessageBox.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/controls/CVorAction.h"

#include <QMenu>
#include <QShortcut>

namespace {

struct TraceKind {
    const char* key;
    const char* function;
};

/// The reset has no function; the key tells the operation whatever entry or key sent it.
constexpr const char* resetKey = "Ctrl+D";
constexpr TraceKind traceKinds[] = {
    {"Ctrl+B", "_GraphSourcePath"},
    {"Ctrl+U", "_GraphSourceEqui"},
    {"Ctrl+M", "_GraphSourceMulti"},
};

enum TraceData : int { Reset = 0, FirstTrace = 1, LastTrace = 3 };

} // namespace

const TSchBindTech* CVorSchemeView::keyedTech(const CSchZironBaseItem* item) const
{
    const TSchBindTech* tech = item ? bind.FindTech(item->getRTID_Tech()) : nullptr;
    return tech && !tech->equip.isEmpty() ? tech : nullptr;
}

void CVorSchemeView::slot_TraceExec()
{
    if (archTime != 0.0)
        return;
    QObject* from = sender();
    if (!from)
        return;
    QKeySequence key;
    // A menu entry traces the item its menu was opened for; a key traces the selection.
    const TSchBindTech* tech = nullptr;
    const QLatin1String senderClass(from->metaObject()->className());
    if (senderClass == QLatin1String("QAction")) {
        key = static_cast<QAction*>(from)->shortcut();
        forgetGoneContextItem();
        tech = keyedTech(contextItem);
    } else if (senderClass == QLatin1String("QShortcut")) {
        key = static_cast<QShortcut*>(from)->key();
        if (schemeModel)
            for (const CSchZironBaseItem* item : schemeModel->getZironSelectedItemsList(false))
                if ((tech = keyedTech(item)))
                    break;
    } else {
        return;
    }
    if (key == QKeySequence(QLatin1String(resetKey))) {
        trace.Clear(&bind);
        return;
    }
    if (!tech)
        return;
    const TraceKind* kind = nullptr;
    for (const TraceKind& candidate : traceKinds)
        if (key == QKeySequence(QLatin1String(candidate.key)))
            kind = &candidate;
    if (!kind)
        return;

    const std::optional<CVar> rows =
        calculate(QLatin1String(kind->function), CVar(CVar::Array{CVar(tech->equip), CVar(0.0)}));
    if (!rows) {
        // The trace of the equipment before would otherwise read as this one's.
        PopMessageBoxCreate();
        popMessageBox()->setMessage(
            QStringLiteral("Трассировка"),
            QStringLiteral("Трассировка для «%1» не выполнена: сервер не дал её результата.%2")
                .arg(tech->name.isEmpty() ? tech->equip : tech->name,
                     trace.active ? QStringLiteral("\nНа схеме осталась прежняя трассировка.") : QString()),
            1, 0, SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
        popMessageBox()->show();
        return;
    }
    trace.Show(bind, rows->table());
}

void CVorSchemeView::slot_TraceUpdate(QAction* action)
{
    bool enabled = action->isEnabled();
    const int data = action->data().toInt();
    if (archTime != 0.0) {
        enabled = false;
    } else if (data == Reset) {
        enabled = trace.active;
    } else if (data >= FirstTrace && data <= LastTrace) {
        forgetGoneContextItem();
        enabled = keyedTech(contextItem) != nullptr;
    }
    setEnabledWithKey<CVorSchemeView>(action, enabled);
}

int CVorSchemeView::createTraceMenu(CSchZironBaseItem* item, QMenu* menu)
{
    if (archTime != 0.0)
        return 0;
    // The entries take their state now: the idle call that would set it comes after the menu is up.
    for (QAction* action : {actTraceReset, actTraceToSource, actTraceFromSource, actTraceMultiSource})
        static_cast<CVorAction<CVorSchemeView>*>(action)->update();
    QMenu* traceMenu = menu->addMenu(QStringLiteral("Трассировка"));
    traceMenu->addActions({actTraceToSource, actTraceFromSource, actTraceMultiSource});
    forgetGoneContextItem();
    traceMenu->setEnabled(keyedTech(item) && !(contextItem && contextItem->isCompositeTP()));
    menu->addAction(actTraceReset);
    return 1;
}

void CVorSchemeView::slot_ResetTrass() {}
