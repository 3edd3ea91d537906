/*
 * Lets the operator switch a device to the opposite of the position the server reports, after
 * typing a password. SetParams loads the device and asks the server for its present position and
 * permission; commanded derives the target from that position; execute checks the conditions and
 * has doRemoteControl send the command. The outcome comes back in m_taken: a command taken closes
 * the window, otherwise it stays open with the problem shown. Refresh derives what is enabled from
 * these flags and the password, so it has to run after they change.
 */
#include "client/CPopRemoteControl.h"

#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "data/protocol/Requests.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {

/// How long the window waits for the server to take a command before it says that it did not hear.
constexpr int replyMs = 15000;

// Names are compared whole and in any letter case, so the order of rows does not matter:
// "loadbreakswitch" finds its own row and not "Switch".
constexpr struct {
    const char* className;
    const char* kind;
} deviceKinds[] = {
    {"Breaker", "Выключатель"},
    {"Disconnector", "Разъединитель"},
    {"GroundDisconnector", "Заземляющий нож"},
    {"LoadBreakSwitch", "Выключатель нагрузки"},
    {"Fuse", "Предохранитель"},
    {"Recloser", "Реклоузер"},
    {"Switch", "Коммутационный аппарат"},
};

/// The kind of device a class names, for the operator: a symbol's readable type name as it is, a server
/// class by the table, nothing for a class the table does not know.
QString deviceKind(const QString& className)
{
    const auto* kind = std::find_if(std::begin(deviceKinds), std::end(deviceKinds), [&](const auto& k) {
        return className.compare(QLatin1String(k.className), Qt::CaseInsensitive) == 0;
    });
    if (kind != std::end(deviceKinds))
        return QString::fromUtf8(kind->kind);
    // One character beyond ASCII is enough to count as readable. "Выключатель" is returned as it
    // is, while an unlisted "Meter" gives an empty string and the device is shown by its name
    // alone.
    const bool readable =
        std::any_of(className.begin(), className.end(), [](QChar c) { return c.unicode() > 127; });
    return readable ? className : QString();
}

QString positionText(std::optional<bool> position)
{
    if (!position)
        return QStringLiteral("нет данных");
    return *position ? QStringLiteral("включён") : QStringLiteral("отключён");
}

} // namespace

CPopRemoteControl::CPopRemoteControl(QWidget* parent)
    : CPopTemplate(parent, -1), m_device(new QLabel), m_presentLabel(new QLabel), m_command(new QLabel),
      m_problem(new QLabel), m_password(new QLineEdit),
      m_execute(new QPushButton(QStringLiteral("Выполнить"))),
      m_cancel(new QPushButton(QStringLiteral("Отмена")))
{
    setWindowTitle(QStringLiteral("Телеуправление"));
    m_device->setWordWrap(true);
    m_command->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problem->hide();
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("пароль пользователя"));
    m_password->setMinimumWidth(m_password->fontMetrics().horizontalAdvance(m_password->placeholderText())
                                + 24);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Аппарат:"), m_device);
    form->addRow(QStringLiteral("Положение:"), m_presentLabel);
    form->addRow(QStringLiteral("Команда:"), m_command);
    form->addRow(QStringLiteral("Пароль:"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_execute);
    buttons->addWidget(m_cancel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    column->addLayout(form);
    column->addWidget(m_problem);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(320);

    m_execute->setDefault(true);
    connect(m_execute, &QPushButton::clicked, this, &CPopRemoteControl::execute);
    connect(m_password, &QLineEdit::returnPressed, this, &CPopRemoteControl::execute);
    // Typing the first character enables the button and deleting the last one disables it.
    connect(m_password, &QLineEdit::textChanged, this, &CPopRemoteControl::refresh);
    // Cancel goes through close, so closeEvent clears the password and reports the closing.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void CPopRemoteControl::SetParams(const QByteArray& params)
{
    CVorCliSes* session = owner ? owner->ses() : nullptr;
    // Without a session the locale's codec still lets the device's name be shown beside the
    // problem.
    QTextCodec* codec = session ? session->codec() : QTextCodec::codecForLocale();
    m_params.clear();
    for (const QByteArray& line : params.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            m_params.insert(line.left(equals), codec->toUnicode(line.mid(equals + 1)));
    }
    m_id = m_params.value("locId").toInt();
    // Everything learnt about the previous device is dropped before the server is asked, so a
    // branch below that fails leaves the command forbidden.
    m_present.reset();
    m_allowed = false;
    m_taken = false;
    m_password->clear();
    m_problem->hide();

    QString className = m_params.value("equipmentClass");
    // Called even when the parameters name a class, so an implementation can replace it.
    getEquipmentClass(m_params.value("equipment"), className);
    const QString kind = deviceKind(className);
    const QString name = m_params.value("equipmentName");
    m_device->setText(kind.isEmpty() ? name : kind + ' ' + name);

    // The present position and the permission are the server's of this moment, not the picture's.
    TCliReply reply(session);
    const QByteArray id = QByteArray::number(m_id);
    // The order of the branches matters: the session is tested before it is used, and the code and
    // text are read only once a reply has come. A refusal whose text starts with "tuvalue=" is
    // reported as a command already running on the device.
    if (!session || m_id == 0)
        showProblem(QStringLiteral("Нет связи с сервером"));
    else if (!session->PacketExec(Packet::remoteControlTest, id.constData(), int(id.size()), reply.slot())
             || !reply.wait(replyMs) || !reply.get())
        showProblem(QStringLiteral("Сервер не ответил на проверку телеуправления"));
    else if (reply.code() != ReplyOk)
        showProblem(reply.text().startsWith("tuvalue=")
                        ? QStringLiteral("По аппарату уже выполняется команда")
                        : codec->toUnicode(reply.text()));
    else {
        // Cuts off the six characters of "value=". "value=0" means open, any other non-empty value
        // closed, and an empty one leaves the position unknown.
        const QByteArray value = reply.text().mid(int(qstrlen("value=")));
        if (!value.isEmpty())
            m_present = value != "0";
        // Permission needs a known position, since without one there is no opposite to command.
        m_allowed = m_present.has_value();
        if (!m_present)
            showProblem(QStringLiteral("Положение аппарата неизвестно"));
    }
    // Runs after every branch, so a failed check shows no data for the position and a dash for the
    // command.
    m_presentLabel->setText(positionText(m_present));
    const auto target = commanded();
    m_command->setText(!target ? QStringLiteral("—")
                               : (*target ? QStringLiteral("Включить") : QStringLiteral("Отключить")));
    refresh();
    adjustSize();
}

void CPopRemoteControl::FocusToPassword()
{
    m_password->setFocus(Qt::OtherFocusReason);
}

// A closed device gives false, the command to open; an unknown position gives no command at all.
std::optional<bool> CPopRemoteControl::commanded() const
{
    if (!m_present)
        return std::nullopt;
    return !*m_present;
}

QString CPopRemoteControl::deviceText() const
{
    return m_device->text();
}

QString CPopRemoteControl::problemText() const
{
    // isHidden looks at the label's own state, so the problem can be read even while the window
    // itself is not shown.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void CPopRemoteControl::getEquipmentClass(const QString&, QString&) {}

// Reports success only by setting m_taken. Each early return shows a problem and leaves the flag
// false, as execute set it.
void CPopRemoteControl::doRemoteControl(int id, bool value)
{
    CVorCliSes* session = owner ? owner->ses() : nullptr;
    if (!session)
        return showProblem(QStringLiteral("Нет связи с сервером"));
    // Closing device 17 sends "17;1;" followed by the password in UTF-8. It is built before the
    // field is cleared, because it reads the password from there.
    const QByteArray payload =
        QByteArray::number(id) + ';' + (value ? '1' : '0') + ';' + m_password->text().toUtf8();
    // The password leaves the field as soon as it is sent: a second try types it again.
    m_password->clear();
    TCliReply reply(session);
    // No answer does not prove a refusal, because the command may have reached the server; the
    // message therefore calls the outcome unknown.
    if (!session->PacketExec(Packet::remoteControl, payload.constData(), int(payload.size()), reply.slot())
        || !reply.wait(replyMs) || !reply.get())
        return showProblem(QStringLiteral("Сервер не ответил: неизвестно, принята ли команда"));
    if (reply.code() != ReplyOk)
        return showProblem(session->codec()->toUnicode(reply.text()));
    m_taken = true;
}

void CPopRemoteControl::execute()
{
    const auto target = commanded();
    // Return in the password field comes here without passing the button, so the conditions are
    // tested again and not left to its enabled state. The sending flag stops a second command
    // while one is going out.
    if (m_sending || !m_allowed || !target || m_password->text().isEmpty())
        return;
    // Set before refresh, so that the field and the button are disabled while the command goes
    // out.
    m_sending = true;
    m_taken = false;
    m_problem->hide();
    refresh();
    doRemoteControl(m_id, *target);
    m_sending = false;
    if (m_taken) {
        // m_taken stays true, which keeps the controls disabled until SetParams loads a device
        // again.
        close();
        return;
    }
    // The field was disabled while the command went out; the operator types again at once.
    refresh();
    // Comes after refresh, because a disabled field cannot take the focus.
    FocusToPassword();
}

void CPopRemoteControl::showProblem(const QString& text)
{
    m_problem->setText(text);
    m_problem->show();
    adjustSize();
}

void CPopRemoteControl::refresh()
{
    m_execute->setEnabled(!m_sending && m_allowed && !m_taken && !m_password->text().isEmpty());
    // Leaves out the test for an empty password, which would keep an empty field disabled for
    // good.
    m_password->setEnabled(!m_sending && m_allowed && !m_taken);
}

void CPopRemoteControl::closeEvent(QCloseEvent* event)
{
    // The window may be kept and shown again, so a typed password must not stay in it after
    // closing.
    m_password->clear();
    CPopTemplate::closeEvent(event);
    emit signalVorCliWidgetClosed(this, kind);
}
