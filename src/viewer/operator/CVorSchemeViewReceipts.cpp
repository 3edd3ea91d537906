#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CPopMessageBox.h"
#include "viewer/CVorSchemeView.h"

// The receipts of this workstation's telecontrol commands, one box after another.

void CVorSchemeView::queueReceipt(const TEventTuParse& event, const char* text, int icon)
{
    const TSchBindMeas* meas = bind.FindMeas(event.measId);
    const QString device = meas && meas->tech && !meas->tech->name.isEmpty() ? meas->tech->name
                           : meas && !meas->name.isEmpty()                   ? meas->name
                                                                             : QString::number(event.measId);
    const QString command = event.value != 0 ? QStringLiteral("включить") : QStringLiteral("отключить");
    queuedReceipts.append({QString::fromUtf8(text) + "\n" + device + ": " + command, icon});
    if (!receiptBox || !receiptBox->isVisibleTo(this))
        showNextReceipt();
}

void CVorSchemeView::showNextReceipt()
{
    if (queuedReceipts.isEmpty())
        return;
    if (!receiptBox) {
        receiptBox = new CPopMessageBox(this);
        receiptBox->setObjectName(QStringLiteral("RemoteControlReceipt"));
        connect(receiptBox, &CPopMessageBox::signalPopMessageBoxClicked, this,
                &CVorSchemeView::showNextReceipt);
    }
    const TReceipt receipt = queuedReceipts.takeFirst();
    receiptBox->setMessage(QStringLiteral("Квитанция телеуправления"), receipt.text, receipt.icon,
                           CPopMessageBox::OkOnly, nullptr);
    receiptBox->show();
}
