#include "viewer/CVorSchemeView.h"

#include "binding/TEventNciParse.h"
#include "client/CPopMessageBox.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "scheme/CSchModel.h"
#include "viewer/live/TSchValueMerge.h"

#include <QTextCodec>
#include <QToolBar>

// The server's messages to the picture shown: values, alarms and their acknowledgements, changes of
// reference data and of the scheme, remote control and the time-mode refresh. Nothing here draws: the
// binding is changed and the changed elements wait for the next refresh.

namespace {

bool isValue(MessageKind kind)
{
    return kind == MessageKind::BoolValue || kind == MessageKind::IntValue || kind == MessageKind::DoubleValue
           || kind == MessageKind::NoValue;
}

enum class ControlState : qint32 { Off = 0, On = 1, Unknown = 2 };

struct Receipt {
    int code;
    const char* text;
    CPopMessageBox::Icon icon;
};

const Receipt receipts[] = {
    {EventCode::controlFailed, "Команда телеуправления не выполнена", CPopMessageBox::Warning},
    {EventCode::controlDone, "Команда телеуправления выполнена успешно", CPopMessageBox::Information},
    {EventCode::controlTimedOut, "Команда телеуправления не выполнена по таймауту", CPopMessageBox::Warning},
};

/// Whether `text` names `file` after "file=", the name ending where the text or the name's part does:
/// "file=a.xsde_" names a.xsde_, and not a.xsde_2.
bool namesFile(const QString& text, const QString& file)
{
    const QString wanted = QStringLiteral("file=") + file;
    for (int at = text.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
        const int end = at + wanted.size();
        if (end == text.size() || text[end] == u',' || text[end] == u';' || text[end].isSpace())
            return true;
    }
    return false;
}

} // namespace

bool CVorSchemeView::MessageData(NUXCliParam* prm)
{
    if (!schemeOpened)
        return CVorCliMod::MessageData(prm);
    if (!prm)
        return true;
    // An archive picture shows its own time: a live value still queued has no place in it.
    if (isValue(prm->kind()) && archTime != 0.0)
        return true;
    if (valuesRunning) {
        heldMessages.push_back(*prm);
        return true;
    }
    doMessage(prm);
    return true;
}

void CVorSchemeView::doMessage(NUXCliParam* prm)
{
    const MessageKind kind = prm->kind();
    if (isValue(kind)) {
        mergeValue(bind, *prm);
        return;
    }
    if (kind == MessageKind::Kwit) {
        if (readKwit(*prm)) {
            QVector<TSchBindTech*> changed;
            bind.AlarmsKwit(&prm->rec, const_cast<NURType*>(prm->type.get()), alarmList ? &changed : nullptr);
            refreshAlarmRows(changed);
        }
        return;
    }
    if (kind != MessageKind::Event)
        return;
    // A record that lacks a field or holds one of the wrong type is damaged, and is let go unread.
    const std::optional<TEvent> event = readEvent(prm->rec);
    if (event)
        doEvent(prm, event->code);
}

void CVorSchemeView::doEvent(NUXCliParam* prm, int code)
{
    if (EventCode::isAlarm(code)) {
        QVector<TSchBindTech*> changed;
        bind.AlarmsAppend(&prm->rec, const_cast<NURType*>(prm->type.get()), alarmList ? &changed : nullptr);
        refreshAlarmRows(changed);
    } else if (EventCode::isRowChange(code)) {
        doNciEvent(prm);
    } else if (code == EventCode::schemeChanged) {
        TEventNciParse event(prm);
        doSchemeChangeEvent(event);
    } else if (code == EventCode::controlStarted) {
        const TEventTuParse event(prm);
        setControlState(bind, event.measId, qint32(event.value != 0 ? ControlState::On : ControlState::Off));
    } else if (code >= EventCode::controlFailed && code <= EventCode::controlTimedOut) {
        doRemoteControlReceipt(prm);
    } else if (code == EventCode::reloadValues) {
        timeRefreshPending = true;
    }
}

void CVorSchemeView::doNciEvent(NUXCliParam* prm)
{
    TEventNciParse event(prm);
    QVector<TSchBindTech*> techs;
    bind.NciChange(event, &techs);
    refreshAlarmRows(techs);
    for (const TSchBindTech* tech : techs) {
        if (!tech->sde || tech->name.isEmpty())
            continue;
        CSchZironBaseItem* item = schemeModel->getZironItemFromId(tech->sde->rtid, 1, 1);
        if (item && item->getDispNameFlag() && item->getDispNameRTID() == tech->rtid)
            item->setAttribute(QStringLiteral("DispName"), tech->name, true);
    }
    doMarkChangeEvent(event);
    doUserChangeEvent(event);
    doPassportChangeEvent(event);
    doDublChangeEvent(event);
    tempElements.UpdateFromNci(event);
}

void CVorSchemeView::doRemoteControlReceipt(NUXCliParam* prm)
{
    const TEventTuParse event(prm);
    // Only a command of this workstation is answered with a box, and only its first receipt.
    const auto pending =
        std::find_if(pendingRemoteControls.begin(), pendingRemoteControls.end(),
                     [&](const TSchRemoteControl& command) { return command.measId == event.measId; });
    if (pending != pendingRemoteControls.end()) {
        pendingRemoteControls.erase(pending);
        const auto receipt = std::find_if(std::begin(receipts), std::end(receipts),
                                          [&](const Receipt& r) { return r.code == event.code; });
        if (receipt != std::end(receipts))
            queueReceipt(event, receipt->text, receipt->icon);
    }
    setControlState(bind, event.measId, qint32(ControlState::Unknown));
}

void CVorSchemeView::doSchemeChangeEvent(TEventNciParse& e)
{
    const QString text = bind.codec->toUnicode(e.captionText);
    if (!schemeFileName.isEmpty() && namesFile(text, schemeFileName))
        schUpdateToolBar->show();
}

void CVorSchemeView::slot_SchUpdate()
{
    if (!schemeFileName.isEmpty() && openedByCommand)
        doSchLoad();
}

void CVorSchemeView::afterShown()
{
    valuesRunning = false;
    // In the order they came; a value of the old time is dropped as it would have been then.
    for (NUXCliParam& message : std::exchange(heldMessages, {}))
        MessageData(&message);
    if (const std::optional<double> time = std::exchange(pendingTimeSwitch, std::nullopt)) {
        if (*time == 0.0)
            showRealTime();
        else
            SetArchTime(*time);
    }
}
