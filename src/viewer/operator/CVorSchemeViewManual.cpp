#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CPopMessageBox.h"
#include "dialogs/CVorDialogCollection.h"
#include "viewer/loading/CToolSchMeasParams.h"
#include "viewer/operator/CPopManualInput_.h"
#include "viewer/operator/CToolSchManualInputTest.h"
#include "viewer/operator/TSchQuestion.h"

#include <QTimer>

// Manual input: the pop-up that enters a measurement's value by hand, and the question that comes
// before a position is toggled unseen. The value reaches the picture only as the server publishes it.

namespace {

constexpr char manualInputQuestion[] = "manualInput";
const QSizeF objectSize(30, 50);

/// The position shown for a measurement: its value's first byte, as the question reads it.
bool shownClosed(const TSchBindMeas& meas)
{
    return meas.boolByte() != 0;
}

} // namespace

bool CVorSchemeView::createManualControl(int measId, QPointF pos, bool test, bool sceneCoordinates)
{
    // A value of the field is never entered from a picture of the past.
    if (measId == 0 || archTime != 0.0)
        return false;
    if (test) {
        CToolSchManualInputTest permission(this);
        permission.measId = measId;
        if (!permission.Perform(false) || !permission.allowed)
            return false;
    }
    if (!loadManualInput(measId))
        return false;

    if (!test || !manualInputPopup->isManualAuto()) {
        const QPointF place =
            calcDialogPos(pos, objectSize, QSizeF(manualInputPopup->size()), sceneCoordinates ? 0 : 1);
        manualInputPopup->hide();
        manualInputPopup->moveToPos(place);
        manualInputPopup->moveToTop();
        if (manualInputPopup->inactivityTimer()->isActive())
            manualInputPopup->inactivityTimer()->start();
        if (dialogCollection)
            dialogCollection->add(manualInputPopup, CVorDialogCollection::ControlPopup);
        return true;
    }

    const TSchBindMeas* meas = bind.FindMeas(measId);
    if (!meas)
        return false;
    const bool closed = shownClosed(*meas);
    const QString text = QStringLiteral("Вы действительно хотите %1 '%2'")
                             .arg(closed ? QStringLiteral("отключить") : QStringLiteral("включить"),
                                  meas->tech ? meas->tech->name : QString());
    PopMessageBoxCreate();
    // The position asked about goes with the question: the answer enters its opposite or nothing.
    TSchQuestion::ask(popMessageBox(), manualInputQuestion, QVariantList{measId, closed},
                      QStringLiteral("Изменение положения КА на ручном вводе"), text,
                      SLOT(slot_ManualControlSet(QAbstractButton*)));
    return false;
}

void CVorSchemeView::slot_ManualControlSet(QAbstractButton* button)
{
    const QVariantList asked = TSchQuestion::accepted(popMessageBox(), manualInputQuestion, button).toList();
    if (popMessageBox())
        popMessageBox()->hide();
    if (asked.size() != 2)
        return;
    const int measId = asked[0].toInt();
    const bool closed = asked[1].toBool();
    if (archTime != 0.0)
        return;
    const TSchBindMeas* meas = bind.FindMeas(measId);
    // What was confirmed is a change from the position seen; from any other it would be the opposite.
    if (!meas || shownClosed(*meas) != closed) {
        tellManualInput(
            QStringLiteral("Положение изменилось, пока вопрос был открыт. Ручной ввод не выполнен."));
        return;
    }
    if (!loadManualInput(measId) || !manualInputPopup->isManualAuto()) {
        tellManualInput(
            QStringLiteral("Параметры измерения № %1 не получены. Ручной ввод не выполнен.").arg(measId));
        return;
    }
    manualInputPopup->setShownPosition(closed);
    if (!manualInputPopup->ManualAuto())
        tellManualInput(manualInputPopup->lastError());
}

bool CVorSchemeView::loadManualInput(int measId)
{
    CToolSchMeasParams params(this);
    params.measId = measId;
    params.Perform(false);
    if (params.state() != CVorToolObject::Done)
        return false;
    if (!manualInputPopup) {
        manualInputPopup = new CPopManualInput_(this);
        // Once, for the pop-up's life: it is reloaded for every use.
        connect(manualInputPopup, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
    }
    manualInputPopup->measId = measId;
    return manualInputPopup->SetParams(params.params);
}

void CVorSchemeView::tellManualInput(const QString& text)
{
    PopMessageBoxCreate();
    popMessageBox()->setMessage(QStringLiteral("Ручной ввод"), text, CPopMessageBox::Warning,
                                CPopMessageBox::OkOnly, SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    popMessageBox()->show();
}
