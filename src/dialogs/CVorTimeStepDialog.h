#pragma once

#include "client/CPopTemplate.h"

class CSchModel;
class QLabel;
class QPushButton;
class QSpinBox;

/// The options panel of the time controls: a listing step in days, hours, minutes and seconds. No one
/// reads the step yet, so OK and Cancel both only close the panel. It is made anew for every use, owns
/// only its widgets and deletes itself when it closes.
class CVorTimeStepDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorTimeStepDialog(QWidget* parent, CSchModel* model);

    QSpinBox* days() const { return daysSpin; }
    QSpinBox* hours() const { return hoursSpin; }
    QSpinBox* minutes() const { return minutesSpin; }
    QSpinBox* seconds() const { return secondsSpin; }
    QPushButton* ok() const { return okButton; }
    QPushButton* cancel() const { return cancelButton; }

public slots:
    void slot_ok();
    void slot_cancel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void close_dialog();
    void draw(QPainter* painter);

    QLabel* titleLabel = nullptr;
    QLabel* daysLabel = nullptr;
    QSpinBox* daysSpin = nullptr;
    QLabel* hoursLabel = nullptr;
    QSpinBox* hoursSpin = nullptr;
    QLabel* minutesLabel = nullptr;
    QSpinBox* minutesSpin = nullptr;
    QLabel* secondsLabel = nullptr;
    QSpinBox* secondsSpin = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    bool closing = false;
};
