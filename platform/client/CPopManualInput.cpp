/*
 * Loads one measurement from "name=value" lines, takes a position or a number for it and sends
 * "id;value" through the module's session. Two routes end in the same send: the visible one
 * through accept, and the unseen one through ManualAuto, which needs setShownPosition called after
 * SetParams, because loading forgets the position. An id of 0 means that nothing is loaded and
 * stops both routes. A failed send leaves its reason in the error text, which accept shows in the
 * pop-up and ManualAuto leaves for its caller.
 */
#include "client/CPopManualInput.h"

#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int signalClass = 1;
constexpr int positionSignal = 1;
constexpr int trolleySignal = 2;
// 120 * 1000 ms is two minutes.
constexpr int idleCloseMs = 120 * 1000;

/// The states of a signal, closed first, as the dispatcher reads them.
struct TStateNames {
    const char* closed;
    const char* open;
};
const TStateNames positionNames{"Включено", "Отключено"};
const TStateNames trolleyNames{"В рабочем положении", "Выкачено"};
const TStateNames flagNames{"Установлен", "Снят"};

// Splits each line at its first '=', so "a=b=c" gives the value "b=c" under "a". A line without
// '=' or starting with it is dropped, and a repeated name keeps its last value.
QMap<QByteArray, QByteArray> lines(const QByteArray& params)
{
    QMap<QByteArray, QByteArray> values;
    for (const QByteArray& line : params.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

} // namespace

CPopManualInput::CPopManualInput(QWidget* parent)
    : CPopTemplate(parent, -1), equipment(new QLabel), measurement(new QLabel),
      closedButton(new QRadioButton), openButton(new QRadioButton), positions(new QButtonGroup(this)),
      number(new QLineEdit), refusal(new QLabel), timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Ручной ввод"));
    QFont bold = equipment->font();
    bold.setBold(true);
    equipment->setFont(bold);
    equipment->setWordWrap(true);
    measurement->setWordWrap(true);
    positions->addButton(closedButton);
    positions->addButton(openButton);
    number->setPlaceholderText(QStringLiteral("Значение"));
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #b00000"));
    refusal->hide();

    auto* buttons = new QDialogButtonBox;
    enterButton = buttons->addButton(QStringLiteral("Ввести"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPopManualInput::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPopManualInput::closePopup);
    connect(number, &QLineEdit::returnPressed, this, &CPopManualInput::accept);

    timer->setSingleShot(true);
    timer->setInterval(idleCloseMs);
    connect(timer, &QTimer::timeout, this, &CPopManualInput::closePopup);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    column->addWidget(equipment);
    column->addWidget(measurement);
    column->addWidget(closedButton);
    column->addWidget(openButton);
    column->addWidget(number);
    column->addWidget(refusal);
    column->addWidget(buttons);
    // Keeps the pop-up from getting smaller than its visible rows need.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(300);
}

bool CPopManualInput::SetParams(const QByteArray& params)
{
    const auto values = lines(params);
    shownPosition.reset();
    error.clear();
    refusal->hide();
    bool known = false;
    // A missing or unreadable id becomes 0, the mark of nothing loaded.
    loadedId = values.value("locId").toInt(&known);
    if (!known)
        loadedId = 0;
    // A missing class reads as 0, which is not a signal, so the number field is shown.
    measClass = values.value("measClass").toInt();
    toggles = values.value("auto") == "1";

    QString className = fromServerText(values.value("equipmentClass"));
    if (className.isEmpty())
        getEquipmentClass(QString::fromLatin1(values.value("equipment")), className);
    equipment->setText(fromServerText(values.value("equipmentName")));
    equipment->setToolTip(className);
    measurement->setText(QStringLiteral("%1, № %2").arg(fromServerText(values.value("name"))).arg(loadedId));

    const bool signal = measClass == signalClass;
    // A missing or different kind falls back to the ordinary position names.
    const TStateNames& names =
        values.value("signalKind").toInt() == trolleySignal ? trolleyNames : positionNames;
    closedButton->setText(QString::fromUtf8(names.closed));
    openButton->setText(QString::fromUtf8(names.open));
    // No state is preselected, so that a hurried Enter never enters what the dispatcher did not choose.
    positions->setExclusive(false);
    // Qt does not let the checked button of an exclusive group be unchecked, so the group is not
    // exclusive during these two calls.
    closedButton->setChecked(false);
    openButton->setChecked(false);
    positions->setExclusive(true);
    closedButton->setVisible(signal);
    openButton->setVisible(signal);
    number->setVisible(!signal);
    number->clear();
    adjustSize();
    return loadedId != 0;
}

bool CPopManualInput::isManualAuto() const
{
    return loadedId != 0 && toggles;
}

bool CPopManualInput::ManualAuto()
{
    // Taken and emptied before any check, so even an attempt that fails here uses the position up,
    // and a second call needs a new setShownPosition.
    const std::optional<bool> shown = std::exchange(shownPosition, std::nullopt);
    if (!isManualAuto() || !shown) {
        error = QStringLiteral("Положение для изменения не задано");
        return false;
    }
    // A position seen as closed sends "0", one seen as open sends "1".
    return send(*shown ? "0" : "1");
}

// The base knows no classes and leaves the name as it was; an override fills it and the result
// becomes the tooltip.
bool CPopManualInput::getEquipmentClass(const QString&, QString&)
{
    return false;
}

// The base permits every entry. An override that returns false should fill the reason, because
// send passes its error text here and that is what the dispatcher reads.
bool CPopManualInput::mayEnter(QString&)
{
    return true;
}

void CPopManualInput::showEvent(QShowEvent* event)
{
    CPopTemplate::showEvent(event);
    timer->start();
    (number->isVisible() ? static_cast<QWidget*>(number) : closedButton)->setFocus();
}

void CPopManualInput::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class sees the key, so that Escape also stops the timer and emits
    // the closing signal.
    if (event->key() == Qt::Key_Escape)
        return closePopup();
    CPopTemplate::keyPressEvent(event);
}

bool CPopManualInput::send(const QByteArray& value)
{
    // Asked first, so a forbidden entry never reaches the session.
    if (!mayEnter(error))
        return false;
    CVorCliSes* session = owner ? owner->ses() : nullptr;
    if (!session || loadedId == 0) {
        error = QStringLiteral("Нет связи с сервером");
        return false;
    }
    // Measurement 42 set to closed goes out as "42;1".
    const QByteArray payload = QByteArray::number(loadedId) + ';' + value;
    TCliReply reply(session);
    if (!session->PacketExec(Packet::manualInput, payload.constData(), int(payload.size()), reply.slot())
        || !reply.wait()) {
        error = QStringLiteral("Сервер не ответил на ручной ввод");
        return false;
    }
    if (reply.code() != 0) {
        error = fromServerText(reply.text());
        return false;
    }
    // Drops the reason of an earlier failed try, so lastError is empty after a success.
    error.clear();
    return true;
}

void CPopManualInput::accept()
{
    // A press counts as activity even when the input is then refused, so the two minutes start
    // again.
    timer->start();
    QByteArray value;
    if (measClass == signalClass) {
        if (!positions->checkedButton()) {
            refusal->setText(QStringLiteral("Выберите положение"));
            refusal->show();
            return;
        }
        // The same coding as in ManualAuto: "1" is closed, "0" is open.
        value = closedButton->isChecked() ? "1" : "0";
    } else {
        QString text = number->text().trimmed();
        text.replace(u',', u'.');
        bool read = false;
        const double entered = text.toDouble(&read);
        if (!read) {
            refusal->setText(QStringLiteral("Введите число"));
            refusal->show();
            return;
        }
        // Fifteen significant digits keep what was typed without binary noise: 0.1 goes out as
        // "0.1".
        value = QByteArray::number(entered, 'g', 15);
    }
    // The pop-up stays open with its measurement and value, so the dispatcher can press again.
    if (!send(value)) {
        refusal->setText(error);
        refusal->show();
        adjustSize();
        return;
    }
    // Entered once: the pop-up forgets the measurement, so that nothing enters it again unasked.
    loadedId = 0;
    closePopup();
}

// The common way out for cancel, Escape, the idle timer and a successful entry. The timer is
// stopped so that it cannot fire for a hidden pop-up and emit the signal twice.
void CPopManualInput::closePopup()
{
    timer->stop();
    hide();
    emit signalVorCliWidgetClosed(this, kind);
}
