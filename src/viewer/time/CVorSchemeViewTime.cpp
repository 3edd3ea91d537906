#include "viewer/CVorSchemeView.h"
#include "viewer/operator/CPopRemoteControl_.h"

#include "client/CVorCliSes.h"
#include "data/CVar.h"
#include "data/NUCalc.h"
#include "data/NuxTime.h"
#include "dialogs/CVorDateTimeDialog.h"
#include "dialogs/CVorTimeStepDialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

// The display time: real time, live from the server's messages, or an archive time that the
// dispatcher picks. Each switch is the job "scharchtime", which the loading pipeline carries to the
// showing step.

namespace {

const QString clockFormat = QStringLiteral("   dd.MM.yyyy  hh:mm:ss   ");
const QString timeJob = QStringLiteral("scharchtime");

enum class Role { Background, Foreground };

/// A widget's roles are those it takes from its parent: a label on a tool bar draws with the bar's.
void paint(QWidget* widget, Role role, Qt::GlobalColor colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All,
                     role == Role::Background ? widget->backgroundRole() : widget->foregroundRole(),
                     QBrush(colour, Qt::SolidPattern));
    widget->setPalette(palette);
}

} // namespace

void CVorSchemeView::slot_timer()
{
    setCurrentTime();
}

void CVorSchemeView::setCurrentTime()
{
    CVorCliSes* session = ses();
    if (!session)
        return;
    timeButton->setText(session->NuxTimeToSesTime().toString(clockFormat));
    if (!bind.ontimerHandler || !bind.calcStack || bind.calcStack->vars.empty())
        return;
    CVarSetDbl(&bind.calcStack->vars[0], session->GetNuxTime());
    bind.CalcExecute(bind.ontimerHandler);
}

void CVorSchemeView::SetArchTime(double t)
{
    if (!schemeOpened)
        return;
    // While values are read the pipeline cannot take a new time; the last one asked for follows.
    if (valuesRunning) {
        pendingTimeSwitch = t;
        return;
    }
    actTimeAutoUpdate->setChecked(false);
    // A command window shows the present; it is no window for a picture of the past.
    if (remoteControlPopup)
        remoteControlPopup->close();
    RestructureBegin(timeJob);
    clockTimer->stop();
    paint(archTimeLabel, Role::Background, Qt::yellow);
    paint(archTimeLabel, Role::Foreground, Qt::red);
    archTimeToolBar->show();
    paint(timeButton, Role::Foreground, Qt::red);
    archTime = t;
    if (CVorCliSes* session = ses())
        timeButton->setText(session->NuxTimeToSesTime(t).toString(clockFormat));
    slot_prepareScheme();
}

void CVorSchemeView::showRealTime()
{
    if (valuesRunning) {
        pendingTimeSwitch = 0.0;
        return;
    }
    actTimeAutoUpdate->setChecked(true);
    archTimeToolBar->hide();
    paint(timeButton, Role::Foreground, Qt::black);
    RestructureBegin(timeJob);
    archTime = 0.0;
    slot_prepareScheme();
}

void CVorSchemeView::slot_TimeCurrentUpdate()
{
    if (schemeOpened && ses())
        SetArchTime(ses()->GetNuxTime());
}

void CVorSchemeView::slot_TimeAutoUpdate(bool checked)
{
    // The action has toggled already; without a scheme it must show the mode that stays.
    if (!schemeOpened) {
        actTimeAutoUpdate->setChecked(archTime == 0.0);
        return;
    }
    if (!checked)
        slot_TimeCurrentUpdate();
    else
        showRealTime();
}

void CVorSchemeView::slot_SelectArchivDateTime(const QDateTime& datetimeTo)
{
    SetArchTime(DateTime_To_NuxTime(datetimeTo));
}

void CVorSchemeView::slot_dateTime()
{
    if (!schemeModel || !ses())
        return;
    const QDateTime start = archTime != 0.0 ? ses()->NuxTimeToSesTime(archTime) : ses()->NuxTimeToSesTime();
    auto* dialog = new CVorDateTimeDialog(this, start);
    dialog->kind = 6;
    connect(dialog, &CPopTemplate::signalVorCliWidgetClosed, this, &CVorSchemeView::slot_CliWidgetClosed);
    connect(dialog, &CVorDateTimeDialog::SelectArchivDateTime, this,
            &CVorSchemeView::slot_SelectArchivDateTime);
    dialog->madeOnDemand = true;
    dialog->moveToCenter();
    dialog->show();
}

void CVorSchemeView::slot_TimeOptions()
{
    if (!schemeModel)
        return;
    auto* dialog = new CVorTimeStepDialog(this, schemeModel);
    dialog->kind = 7;
    connect(dialog, &CPopTemplate::signalVorCliWidgetClosed, this, &CVorSchemeView::slot_CliWidgetClosed);
    dialog->madeOnDemand = true;
    dialog->moveToCenter();
    dialog->show();
}

// The step actions take no step on purpose: the listing step that the options panel shows is not kept
// anywhere, so there is no step to take.
void CVorSchemeView::slot_TimeStepBack() {}

void CVorSchemeView::slot_TimeStepForward() {}

void CVorSchemeView::slot_viewSchemeForTime(double) {}
