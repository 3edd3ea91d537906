#pragma once

#include "client/CPopTemplate.h"

#include <QMap>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// The command window of telecontrol. Loaded with a measurement's parameters, it names the device, asks
/// the server for its present position and whether it may be commanded now, and offers the other
/// position; the command goes out only when the operator executes it with their password, and only
/// once. It owns its widgets and the parameters it was loaded with. How the command ends the server
/// tells every workstation by its events; the window only says whether the server took the command.
class CPopRemoteControl : public CPopTemplate
{
    Q_OBJECT

public:
    explicit CPopRemoteControl(QWidget* parent);

    /// The "MeasParams" text of the measurement to command; replaces what the window showed.
    void SetParams(const QByteArray& params);
    /// Always false: a command here needs the operator's password, so the window is never skipped.
    bool ControlAuto() const { return false; }
    void FocusToPassword();

    /// The measurement the window is loaded for, 0 before a load.
    int measurement() const { return m_id; }
    /// The position the command would set; nothing while the present one is unknown.
    std::optional<bool> commanded() const;
    /// The server took the last command executed; false until it does.
    bool commandTaken() const { return m_taken; }

    QString deviceText() const;
    QString problemText() const;
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* executeButton() const { return m_execute; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    /// The symbol class of the equipment with the given key; the parameters' class is kept when the
    /// opener knows none.
    virtual void getEquipmentClass(const QString& key, QString& className);
    /// Sends the command to set the measurement `id` to `value` with the password typed in.
    virtual void doRemoteControl(int id, bool value);
    void closeEvent(QCloseEvent* event) override;

private:
    void execute();
    void showProblem(const QString& text);
    void refresh();

    QMap<QByteArray, QString> m_params;
    int m_id = 0;
    std::optional<bool> m_present;
    bool m_allowed = false;
    bool m_taken = false;
    bool m_sending = false;

    QLabel* m_device;
    QLabel* m_presentLabel;
    QLabel* m_command;
    QLabel* m_problem;
    QLineEdit* m_password;
    QPushButton* m_execute;
    QPushButton* m_cancel;
};
