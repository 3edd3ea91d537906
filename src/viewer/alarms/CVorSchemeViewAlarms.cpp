// The viewer's alarms: the host's list read into the store, the acknowledging actions and the alarm
// list window. The store itself and its counts are the binding's; the styles they draw are the
// renderer's.

#include "viewer/CVorSchemeView.h"

#include "client/CVorCliSes.h"
#include "data/protocol/EventCodes.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "viewer/alarms/TSchAlarmRules.h"
#include "viewer/controls/CVorAction.h"
#include "viewer/controls/TSchIcons.h"

#include <QScopeGuard>

namespace {

const QString alarmStyle = QStringLiteral("ЗИРОН_ТРЕВОГА");
constexpr int alarmListKind = 1;
constexpr int equipmentLevel = 2;
constexpr QSize alarmListSize(600, 300);

/// The column of the alarm list that holds the time of an equipment's newest alarm.
constexpr int timeColumn = 2;

bool wearsAlarm(const CSchZironBaseItem* item)
{
    const QStringList styles = item->getSelectionStyleNames();
    return std::any_of(styles.begin(), styles.end(),
                       [](const QString& name) { return name.localeAwareCompare(alarmStyle) == 0; });
}

} // namespace

void CVorSchemeView::loadHostAlarms()
{
    // An empty list says as much as a full one: every alarm that it lacks has been acknowledged, also
    // while the picture showed the archive and no event came.
    const std::unique_ptr<CNUArray> current = std::move(hostAlarms);
    if (!current)
        return;
    bind.AlarmsClear();
    NURType* type = const_cast<NURType*>(current->type());
    for (NURData* rec : current->records())
        if (EventCode::isAlarm((*rec)[1].toInt()))
            bind.AlarmsAppend(rec, type, nullptr);
    if (alarmList) {
        alarmList->rowsCounted = false;
        alarmList->clear();
        fillAlarmList();
    }
}

void CVorSchemeView::refreshAlarmRows(const QVector<TSchBindTech*>& techs)
{
    if (!alarmList || !schemeModel)
        return;
    for (TSchBindTech* tech : techs) {
        CSchZironBaseItem* item = schemeModel->getZironItemFromId(tech->rtid, equipmentLevel, 1);
        if (!item)
            continue;
        alarmList->removeRow(item);
        if (!tech->deleted && tech->alarmCount > 0)
            alarmList->setRow(alarmRowTexts(bind, *tech, item->getName(), TSchAlarmRowFill::Refresh),
                              alarmRowId(*tech), true);
    }
}

void CVorSchemeView::slot_ConfirmExec()
{
    if (archTime != 0.0 || !actConfirm || !actConfirm->isEnabled())
        return;
    QList<TSchBindTech*> techs;
    if (alarmList && alarmList->isVisible()) {
        for (const QString& id : alarmList->getZironSelectedItems())
            if (TSchBindTech* tech = bind.FindTech(id.section(QLatin1Char(','), 0, 0).toInt()))
                techs.append(tech);
    } else if (schemeModel) {
        for (const CSchZironBaseItem* item : schemeModel->getZironSelectedItemsList(false))
            if (item->getRTID() != 0)
                if (const TSchBindSde* sde = bind.FindSde(item->getRTID()))
                    techs.append(QList<TSchBindTech*>(sde->techs.begin(), sde->techs.end()));
    }
    sendKwits(kwitPairs(bind, techs));
}

void CVorSchemeView::slot_ConfirmAllExec()
{
    if (archTime != 0.0 || !actConfirmAll || !actConfirmAll->isEnabled())
        return;
    sendKwits(allKwitPairs(bind));
}

void CVorSchemeView::sendKwits(const QVector<TSchKwitPair>& pairs)
{
    // The store changes only when the server's acknowledgements come back, on every workstation alike.
    CVorCliSes* session = ses();
    if (!session || session->BlockBeg() != 0)
        return;
    const auto sent = qScopeGuard([session] { session->BlockEnd(true, nullptr); });
    for (const TSchKwitPair& pair : pairs)
        session->KwitEvent(pair.keyLink, pair.code);
}

void CVorSchemeView::slot_ConfirmUpdate(QAction* action)
{
    bool enabled = false;
    if (schemeModel && archTime == 0.0) {
        if (alarmList && alarmList->isVisible())
            enabled = !alarmList->getZironSelectedItems().isEmpty();
        else {
            const QList<CSchZironBaseItem*> selected = schemeModel->getZironSelectedItemsList(false);
            enabled = std::any_of(selected.begin(), selected.end(), wearsAlarm);
        }
    }
    setEnabledWithKey<CVorSchemeView>(action, enabled);
}

void CVorSchemeView::slot_ConfirmAllUpdate(QAction* action)
{
    const bool alarm = archTime == 0.0 && !bind.alarmTechs.isEmpty();
    setEnabledWithKey<CVorSchemeView>(action, alarm);
    if (isAlarm() != alarm)
        SetIsAlarm(alarm);
}

void CVorSchemeView::slot_AlarmListUpdate(QAction* action)
{
    setEnabledWithKey<CVorSchemeView>(action, archTime == 0.0);
    const bool present = !bind.alarmTechs.isEmpty();
    if (action->data().toBool() == present)
        return;
    action->setData(present);
    action->setIcon(resourceIcon(present ? QStringLiteral("warning_err") : QStringLiteral("warning")));
}

void CVorSchemeView::slot_AlarmListExec()
{
    if (archTime != 0.0 || !schemeModel)
        return;
    if (!alarmList) {
        alarmList = new CVorListDialog(this, schemeModel, alarmListKind);
        alarmList->mainView = schemeView;
        connect(alarmList, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
        alarmList->setWindowTitle(QStringLiteral("Список тревог"));
        alarmList->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(alarmList, &QWidget::customContextMenuRequested, this,
                &CVorSchemeView::slot_customContextMenuRequested);
        fillAlarmList();
        // Wider than its usual size only as far as its texts need, and never wider than the viewer.
        const int width = std::min(alarmList->fittingWidth(alarmListSize.width()),
                                   std::max(alarmListSize.width(), this->width() - 20));
        alarmList->resizeContents(width, alarmListSize.height());
        alarmList->moveToCenter();
    }
    alarmList->show();
    alarmList->moveToTop();
}

void CVorSchemeView::fillAlarmList()
{
    struct Column {
        const char* title;
        int weight;
        bool filterable;
    };
    static constexpr Column columns[] = {
        {"Оборудование", 10, false},
        {"Наименование", 20, true},
        {"Время", 10, false},
    };
    // A list made anew has a new table too, which takes the dispatcher's several rows again.
    alarmList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    alarmList->setNumberOfColumns(int(std::size(columns)));
    for (int i = 0; i < int(std::size(columns)); ++i)
        alarmList->setColumnProperty(i, QString::fromUtf8(columns[i].title), columns[i].weight,
                                     columns[i].filterable);
    for (TSchBindTech* tech : std::as_const(bind.alarmTechs)) {
        if (tech->deleted)
            continue;
        if (const CSchZironBaseItem* item = schemeModel->getZironItemFromId(tech->rtid, equipmentLevel, 1))
            alarmList->setRow(alarmRowTexts(bind, *tech, item->getName(), TSchAlarmRowFill::First),
                              alarmRowId(*tech), false);
    }
    alarmList->fillTable();
    // The newest alarms first.
    alarmList->sortByColumn(timeColumn, Qt::DescendingOrder);
}
