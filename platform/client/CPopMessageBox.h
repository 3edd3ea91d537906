#pragma once

#include "client/CPopTemplate.h"

class QAbstractButton;
class QDialogButtonBox;
class QLabel;

/// A module's message box: it asks or tells without blocking anything, and hands the pressed button to
/// one slot of the module. It owns its icon, text and buttons; the slot and the object name belong to the
/// message last set.
class CPopMessageBox : public CPopTemplate
{
    Q_OBJECT

public:
    enum Icon { NoIcon = 0, Error = 1, Question = 2, Warning = 3, Information = 4 };
    enum Buttons { Ok = 0, OkOnly = 2, OkCancel = 3 };

    explicit CPopMessageBox(QWidget* parent);

    /// Replaces the message and its slot, a slot of the parent given as SLOT() writes it or without the
    /// leading "1"; the object name is cleared, so that an old name never answers for a new message.
    void setMessage(const QString& title, const QString& text, int icon, int buttons, const char* slot);

    /// 0 for the button that accepts, 1 for the one that cancels, -1 for a button that is not ours.
    int ButtonRole(QAbstractButton* button) const;

    QString text() const;
    QList<QAbstractButton*> buttons() const;

signals:
    void signalPopMessageBoxClicked(QAbstractButton* button);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clicked(QAbstractButton* button);

    QLabel* icon;
    QLabel* message;
    QDialogButtonBox* buttonBox;
    QMetaObject::Connection slotConnection;
};
