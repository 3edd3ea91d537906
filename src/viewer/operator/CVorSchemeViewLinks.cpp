// What the viewer hands over to other modules of the workstation: an element's links and the server's
// forms of its equipment, the archive viewers of its measurements, the operational log and the map.
// All of it ends in a call of the host or in the module's logbook agent.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindLink.h"
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliApp.h"
#include "client/CVorToolCalcExec.h"
#include "client/LogbookAgent.h"
#include "data/ServerText.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchLinks.h"

#include <QApplication>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace {

// Field positions in a record of the SrvReq_ObjectForms answer.
constexpr int formFileField = 0;
constexpr int formCaptionField = 2;
/// The column of the measurement list that holds a measurement's id.
constexpr int measurementIdColumn = 1;

bool ctrlHeld()
{
    return QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

// Packs a command and an optional text into a call block for the host. The block holds bare
// pointers into the two byte arrays, so they must live until doCall returns. A null data array
// goes as a null pointer, while an empty one that is not null goes as a pointer to an empty text.
int CVorSchemeView::runOnHost(int code, const QByteArray& command, const QByteArray& data, bool ctrlFlag)
{
    TCliCallBlock block;
    // Ctrl is read at the moment of the call, and only for callers that ask for it.
    block.flag = ctrlFlag && ctrlHeld() ? 1 : 0;
    block.command = const_cast<char*>(command.constData());
    block.data = data.isNull() ? nullptr : const_cast<char*>(data.constData());
    // The host may put its own buffer into the block; the comparison of addresses below tells it
    // from ours, so memory owned by the byte array is not released here.
    const int result = doCall(code, &block);
    // A text that the host hands back is not ours to use, only to release.
    if (code != CliCall::Run && block.data && block.data != data.constData())
        NUMemFree(block.data);
    return result;
}

// Runs a named function with its arguments and waits for the end. An empty optional means that the
// call itself failed; a call that succeeded without a useful value still returns a CVar, so
// callers can tell failure from an empty answer.
std::optional<CVar> CVorSchemeView::calculate(const QString& function, CVar args)
{
    CVorToolCalcExec tool(this);
    // Waited for here: its end is no load's, and its failure must not reach the load's report.
    disconnect(&tool, &CVorToolObject::signal_synch_finished, this, &CVorCliMod::slot_toolFinished);
    tool.text = function;
    tool.args = std::move(args);
    if (!tool.Perform(false))
        return std::nullopt;
    return tool.result;
}

// Fills a submenu with the element's own links first and the forms of its equipment after them.
// False means no item or a failed request for the forms. An item with neither links nor forms
// still gives true, with the submenu present but disabled.
bool CVorSchemeView::createLinkMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver,
                                    const char* slot)
{
    if (!item)
        return false;
    QMenu* links = menu->addMenu(QStringLiteral("Ссылки"));
    bool ownLinks = false;
    if (const TSchBindSde* sde = bind.FindSde(item->getRTID())) {
        for (const TSchBindLink* link : sde->links) {
            QAction* action = links->addAction(QStringLiteral("%1").arg(link->text));
            // The whole run is stored in the action, so slot_LinkExecute needs no context item for
            // a menu entry.
            action->setData(QVariant::fromValue(linkRun(*link)));
            connect(action, SIGNAL(triggered()), receiver, slot);
            ownLinks = true;
        }
    }
    const TSchBindTech* tech = bind.FindTech(item->getRTID_Tech());
    // ownLinks asks for a separator between links and forms. If the request fails, the submenu is
    // disabled as a whole, the links already added included.
    if (tech && !tech->equip.isEmpty() && !addFormEntries(tech->equip, links, ownLinks, receiver, slot)) {
        links->setEnabled(false);
        return false;
    }
    links->setEnabled(!links->isEmpty());
    return true;
}

// For a bare equipment key there are no links of an element, hence no separator before the forms.
bool CVorSchemeView::createLinkMenu(const QString& key, QMenu* menu, const QObject* receiver,
                                    const char* slot)
{
    QMenu* links = menu->addMenu(QStringLiteral("Ссылки"));
    const bool read = addFormEntries(key, links, false, receiver, slot);
    links->setEnabled(read && !links->isEmpty());
    return read;
}

// Asks the server for the forms of the equipment and adds an entry for each, sorted by caption.
// Only a failed request gives false; an answer that is no table counts as no forms and gives true.
bool CVorSchemeView::addFormEntries(const QString& key, QMenu* links, bool separated, const QObject* receiver,
                                    const char* slot)
{
    const std::optional<CVar> forms = calculate(QStringLiteral("SrvReq_ObjectForms"), CVar(key));
    if (!forms)
        return false;
    const CNUArray* table = forms->table();
    if (!table)
        return true;
    // These pointers lead into the table held by forms, which has to stay alive until the entries
    // are made.
    std::vector<const NURData*> records;
    for (const NURData* rec : table->records())
        records.push_back(rec);
    // The stable sort keeps forms with equal captions in the order of the answer.
    std::stable_sort(records.begin(), records.end(), [](const NURData* a, const NURData* b) {
        return (*a)[formCaptionField].toString() < (*b)[formCaptionField].toString();
    });
    for (const NURData* rec : records) {
        const QString file = (*rec)[formFileField].toString();
        // A form never links to the scheme itself.
        if (file.compare(schemeFileName, Qt::CaseInsensitive) == 0)
            continue;
        // The separator waits for the first form that is really added, so none is left hanging
        // when the only form is the scheme itself.
        if (separated) {
            links->addSeparator();
            separated = false;
        }
        QAction* action = links->addAction(QStringLiteral("%1").arg((*rec)[formCaptionField].toString()));
        action->setData(QVariant::fromValue(formRun(file, key)));
        connect(action, SIGNAL(triggered()), receiver, slot);
    }
    return true;
}

// Serves both menu entries and the double click, which calls it directly after setting the context
// item. The kind of sender decides which: an action brings its run in its data, anything else
// falls back to the context item.
void CVorSchemeView::slot_LinkExecute()
{
    TSchLinkRun run;
    if (const auto* action = qobject_cast<QAction*>(sender())) {
        if (!action->data().canConvert<TSchLinkRun>())
            return;
        run = action->data().value<TSchLinkRun>();
    } else {
        // The double click runs a link of the item it was made on.
        forgetGoneContextItem();
        const TSchBindSde* sde = contextItem ? bind.FindSde(contextItem->getRTID()) : nullptr;
        const TSchBindLink* link = sde ? doubleClickLink(sde->links) : nullptr;
        if (!link)
            return;
        run = linkRun(*link);
    }
    // A run without a kind has no command to send to the host, so it is dropped.
    if (run.kind.isEmpty())
        return;
    runOnHost(CliCall::Run, run.kind, toServerText(linkRunText(run)), true);
}

// With a table the selected measurements are offered together as one entry and the item is
// ignored; without one each measurement of the item's element is a candidate.
bool CVorSchemeView::createRetroMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver,
                                     const char* slot, QTableWidget* table)
{
    if (table) {
        // The map drops repeats and orders the ids: selected cells with 7, 3 and 7 give
        // "key=#3&#7". Cells of other columns, texts that are no number and ids unknown to the
        // binding are left out.
        std::map<qint32, bool> ids;
        for (const QTableWidgetItem* cell : table->selectedItems())
            if (const qint32 id = cell->column() == measurementIdColumn ? cell->text().toInt() : 0;
                id != 0 && bind.FindMeas(id))
                ids.emplace(id, true);
        if (ids.empty())
            return false;
        QStringList keys;
        for (const auto& [id, found] : ids)
            keys << QStringLiteral("#%1").arg(id);
        QAction* action = menu->addAction(QStringLiteral("Показать ретроспективу..."));
        action->setData(QStringLiteral("key=") + keys.join(u'&'));
        connect(action, SIGNAL(triggered()), receiver, slot);
        return true;
    }
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    return sde && addRetroEntries(sde->techs, menu, receiver, slot);
}

bool CVorSchemeView::addRetroEntries(const QVector<TSchBindTech*>& techs, QMenu* menu,
                                     const QObject* receiver, const char* slot)
{
    // The filter accepts every measurement. Entries carry the bare keyLink, without the "key="
    // that the table's entry puts in front, and slot_RetroControl chooses the module by that
    // difference.
    const auto candidates = candidateMeasurements(techs, [](const TSchBindMeas&) { return true; });
    if (candidates.empty())
        return false;
    addCandidateEntries(
        menu, QStringLiteral("Показать ретроспективу"), candidates, false,
        [](const TSchBindMeas& meas) { return QVariant(meas.keyLink); }, receiver, slot);
    return true;
}

void CVorSchemeView::slot_RetroControl()
{
    // The entry carries what it shows, so it needs no item of the viewer's.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    if (schemeView && schemeView->objHint)
        schemeView->objHint->hide();
    // The form of the data picks the viewer: "key=#3&#7" opens RetroFull, "key=#3" opens
    // RetroOper, and a bare key goes to modRetroQuick with "key=" added here.
    const QString data = action->data().toString();
    QString module;
    if (data.startsWith(QLatin1String("key="), Qt::CaseInsensitive))
        module = QString::fromLatin1(data.contains(u'&') ? "VorCpp.modCpp;cpp_mod=vorretro.RetroFull,%1"
                                                         : "VorCpp.modCpp;cpp_mod=vorretro.RetroOper,%1")
                     .arg(data);
    else
        module = QStringLiteral("VorRetro.modRetroQuick;key=%1").arg(data);
    runOnHost(CliCall::Run, QByteArrayLiteral("RUN_MOD"), module.toUtf8(), true);
}

// Returns the viewer's one shared action, so its key and state are those of the item asked about
// last.
QAction* CVorSchemeView::operLogAction(CSchZironBaseItem* item)
{
    setOperLogState(item);
    return actOperLogRecord;
}

void CVorSchemeView::setOperLogState(CSchZironBaseItem* item)
{
    const TSchBindTech* tech = bind.FindTech(item->getRTID_Tech());
    bool enabled = false;
    // The log takes records only for known equipment and in real time. Otherwise the action keeps
    // its earlier key but is disabled.
    if (tech && !tech->equip.isEmpty() && archTime == 0.0) {
        actOperLogRecord->setData(tech->equip);
        const CVorCliApp* application = app();
        // A workstation without a log module of its own says so through its flag; the module's agent then
        // takes the record.
        enabled = application && application->logbook() ? logbookAgent->isRecordCreatable()
                                                        : doCall(CliCall::CanLogRecord, nullptr) == 1;
    }
    actOperLogRecord->setEnabled(enabled);
}

// Unlike the log entry, the map entry stays available in archive time; known equipment is enough.
void CVorSchemeView::setGeoState(CSchZironBaseItem* item)
{
    const TSchBindTech* tech = bind.FindTech(item->getRTID_Tech());
    const bool known = tech && !tech->equip.isEmpty();
    if (known)
        actGeoModule->setData(tech->equip);
    actGeoModule->setEnabled(known);
}

void CVorSchemeView::slot_OperLogRecord()
{
    // The key comes from the action's data, so a call from any other sender does nothing.
    const auto* action = qobject_cast<QAction*>(sender());
    const QString key = action ? action->data().toString() : QString();
    if (key.isEmpty())
        return;
    // The same test as in setOperLogState, so the record goes to the side that was asked whether
    // it can take one. Keep the two in step.
    if (const CVorCliApp* application = app(); application && application->logbook())
        logbookAgent->createRecord(key);
    else
        runOnHost(CliCall::LogRecord, toServerText(key), QByteArray(), false);
}

void CVorSchemeView::slot_GeoModuleSap()
{
    const auto* action = qobject_cast<QAction*>(sender());
    const QString key = action ? action->data().toString() : QString();
    if (key.isEmpty())
        return;
    // The map knows equipment by a key of its own, which the server finds from ours.
    const std::optional<CVar> found = calculate(QStringLiteral("GetGeoSapKey"), CVar(key));
    if (!found) {
        LogFile(2, QStringLiteral("GEOMODULE CPP"),
                QStringLiteral("Некорректный вызов функции GetGeoSapKey"));
        return;
    }
    // Only a text that is not empty is a usable key, and it goes to the host as the command
    // itself. A missing key is logged apart from the failed call above, with another level.
    if (found->type() == CVarType::Str && !found->toBytes().isEmpty())
        runOnHost(CliCall::ShowGis, found->toBytes(), QByteArray(), false);
    else
        LogFile(3, QStringLiteral("GEOMODULE CPP"), QStringLiteral("Ключ САП для '%1' не найден").arg(key));
}
