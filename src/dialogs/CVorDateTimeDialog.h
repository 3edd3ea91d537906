#pragma once

#include "client/CPopTemplate.h"

#include <QDateTime>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;

/// The window in which the dispatcher picks the archive time to show: a calendar with a date editor,
/// a time editor with a slider for each of hours, minutes and seconds under painted scales, a button
/// for the workstation's current time, OK and Cancel. OK hands the chosen time on; nothing else does.
/// It is made for one request, owns only its widgets and deletes itself when it closes.
class CVorDateTimeDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorDateTimeDialog(QWidget* parent, QDateTime dt);
    ~CVorDateTimeDialog() override;

    /// The font scale of the window's screen: 96 dots per inch over its own, within 96 to 200.
    static double scaleForDpi(double dpi);

    QDateEdit* dateEditor() const { return dateEdit; }
    QCalendarWidget* calendarWidget() const { return calendar; }
    QTimeEdit* timeEditor() const { return timeEdit; }
    QSlider* slider(int unit) const
    {
        return (unit == 0 ? hourSlider : unit == 1 ? minuteSlider : secondSlider);
    }
    QPushButton* current() const { return currentButton; }
    QPushButton* ok() const { return okButton; }
    QPushButton* cancel() const { return cancelButton; }
    QDateTime referenceTime() const { return dateTime; }

signals:
    void SelectArchivDateTime(QDateTime datetimeTo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slot_CurrentDate();
    void slot_Calendar();
    void slot_dateChanged(QDate date);
    void slot_timeChanged(QTime time);
    void slot_Hour(int Value);
    void slot_Minute(int Value);
    void slot_Second(int Value);
    void slot_ok();
    void slot_cancel();

private:
    void createControls();
    void SetDateTimePosition();
    /// Replaces one unit of the editor's time: 0 hours, 1 minutes, 2 seconds.
    void setTimeUnit(int unit, int value);
    void drawSmall(QPainter& painter);
    /// A point given inside the window's content, below its title bar.
    QPoint at(int x, int y) const;

    QDateEdit* dateEdit = nullptr;
    QCalendarWidget* calendar = nullptr;
    QLabel* timeCaption = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QLabel* dateCaption = nullptr;
    QSlider* hourSlider = nullptr;
    QSlider* minuteSlider = nullptr;
    QSlider* secondSlider = nullptr;
    QPushButton* currentButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QDateTime dateTime;
    int hourScaleY = 280;
    int minuteScaleY = 335;
    int secondScaleY = 390;
    bool dateSync = true;
    bool timeSync = true;
    int sliderWidth = 240;
    QSize windowSize{260, 460};
    double dpiScale = 1.0;
    bool closing = false;
};
