#pragma once

#include "client/CPopTemplate.h"

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

/// The pop-up in which the dispatcher enters a measurement's value by hand: a position as one of its
/// two states, an analog as a number. It is loaded with the measurement's parameters as the server gives
/// them ("MeasParams") and sends the value through its module's session; the picture changes only when
/// the server publishes the value back. A position may also be toggled unseen, once its opener has told
/// which position the dispatcher saw. It owns its editors and its inactivity timer.
class CPopManualInput : public CPopTemplate
{
    Q_OBJECT

public:
    explicit CPopManualInput(QWidget* parent);

    /// Loads the lines "name=value" of "MeasParams"; false, and nothing to enter, when they name no
    /// measurement. Forgets any position told before and any refusal shown.
    bool SetParams(const QByteArray& params);
    /// A position of two states, which `ManualAuto` may toggle without the pop-up being shown.
    bool isManualAuto() const;
    /// The position that the dispatcher saw and agreed to change; `ManualAuto` enters its opposite.
    void setShownPosition(bool closed) { shownPosition = closed; }
    /// Enters the opposite of the position told, once: the position is forgotten whatever the server
    /// answers. False when there was none to toggle or the server refused; `lastError` says why.
    bool ManualAuto();

    int measurementId() const { return loadedId; }
    QString lastError() const { return error; }
    /// Closes the pop-up when the dispatcher leaves it alone; the opener starts it again at each use.
    QTimer* inactivityTimer() const { return timer; }

protected:
    /// The class of the equipment whose key is given, when the parameters do not name it.
    virtual bool getEquipmentClass(const QString& key, QString& className);
    /// Whether a value may be sent now; false with the reason, which the pop-up shows.
    virtual bool mayEnter(QString& reason);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Sends "0", "1" or a number; the refusal's text is kept and shown.
    bool send(const QByteArray& value);
    void accept();
    void closePopup();

    int loadedId = 0;
    int measClass = 0;
    bool toggles = false;
    std::optional<bool> shownPosition;
    QString error;

    QLabel* equipment;
    QLabel* measurement;
    QRadioButton* closedButton;
    QRadioButton* openButton;
    QButtonGroup* positions;
    QLineEdit* number;
    QLabel* refusal;
    QPushButton* enterButton;
    QTimer* timer;
};
