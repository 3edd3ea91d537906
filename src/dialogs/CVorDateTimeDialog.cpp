/*
 * Lets the user pick a date and time through paired controls, a date editor with a calendar and a
 * time editor with three sliders, and emits the result on OK. A change in one control of a pair is
 * carried to the other by the slots, with dateSync and timeSync holding back the echo. On OK the
 * calendar and the time editor are read for the result, while dateTime gives just the UTC offset.
 * The numbers and ticks under the sliders are painted on the window itself, in the same content
 * coordinates as the controls.
 */
#include "dialogs/CVorDateTimeDialog.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableView>
#include <QTimeEdit>

namespace {

constexpr double normalDpi = 96;
constexpr double highestDpi = 200;
const QString family = QStringLiteral("Arial");

// Fractions are cut off, so 9.6 points become 9, and the floor of 1 keeps the size valid for
// QFont.
QFont arial(double points, int weight = 75)
{
    return QFont(family, std::max(1, int(points)), weight);
}

/// The font made smaller, a point at a time, until `text` fits `width`: where the workstation has no
/// Arial the font drawn in its place is wider, and a date or a label must never be cut off.
QFont fitted(QFont font, const QString& text, int width)
{
    // Shrinking stops at 6 points whatever the width. A font that starts smaller, such as int(0.48
    // * 12) = 5, comes back unchanged.
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

/// What an editor's frame and its arrows leave of its width for the text.
constexpr int editorChrome = 28;
constexpr int labelPadding = 2;
constexpr int buttonPadding = 12;

/// The numbers of a painted scale and where they stand; the minute and second scales also get ticks.
struct Scale {
    int first;
    int step;
    int count;
    double spacing;
};
// The hours run 0, 3 up to 21, and the minutes and seconds 0, 10 up to 60.
constexpr Scale hourScale{0, 3, 8, 30};
constexpr Scale sixtyScale{0, 10, 7, 38.66666};

void drawNumbers(QPainter& painter, const Scale& scale, int baseline)
{
    // The spacing is multiplied before it is cut to whole pixels, so the error does not add up: at
    // k = 3 the offset is 115, where steps of 38 would give 114.
    for (int k = 0; k < scale.count; ++k)
        painter.drawText(10 + int(scale.spacing * k), baseline,
                         QString::number(scale.first + scale.step * k));
}

// Long ticks stand at x 15, 53, 92 and so on, with a short one about halfway between neighbours,
// at 34, 72 and on, hence one fewer. They begin at baseline - 25, where the minute and second
// sliders end.
void drawTicks(QPainter& painter, int baseline)
{
    for (int k = 0; k < sixtyScale.count; ++k) {
        const int x = 15 + int(sixtyScale.spacing * k);
        painter.drawLine(x, baseline - 25, x, baseline - 15);
    }
    for (int k = 0; k + 1 < sixtyScale.count; ++k) {
        const int x = 34 + int(sixtyScale.spacing * k);
        painter.drawLine(x, baseline - 25, x, baseline - 20);
    }
}

// Changes one role on a copy of the widget's palette, so its other colours stay as they were.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, role, QBrush(colour, Qt::SolidPattern));
    widget->setPalette(palette);
}

} // namespace

// Fonts are set in points, which take more pixels as the density grows, while the controls have
// fixed pixel sizes. The factor makes up for that: 96 dpi gives 1, 120 gives 0.8, and from 200 up
// it stays at 0.48. Below 96 it stays at 1.
double CVorDateTimeDialog::scaleForDpi(double dpi)
{
    return normalDpi / std::clamp(dpi, normalDpi, highestDpi);
}

// The module's catalogue holds every text in the one context "QObject", whichever window shows it.
CVorDateTimeDialog::CVorDateTimeDialog(QWidget* parent, QDateTime dt)
    : CPopTemplate(parent, -1), dateTime(std::move(dt))
{
    const QScreen* screen = parent ? parent->screen() : nullptr;
    dpiScale = scaleForDpi(screen ? screen->physicalDotsPerInchY() : normalDpi);
    // First, so that the content below the title bar has its final place, and the calendar names its
    // months and days in Russian whatever the workstation's own language.
    setWindowTitle(QObject::tr("Scheme Time"));
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    createControls();
    // Needs the controls and their connections, through which the date and time also reach the two
    // editors.
    SetDateTimePosition();
    // The margins are added so that the content area, not the whole window, measures windowSize.
    const QMargins frame = contentsMargins();
    resize(windowSize + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    setAttribute(Qt::WA_DeleteOnClose);
}

CVorDateTimeDialog::~CVorDateTimeDialog() = default;

// Turns content coordinates into window coordinates. paintEvent shifts its painter by the same
// corner, which keeps the scales under their sliders.
QPoint CVorDateTimeDialog::at(int x, int y) const
{
    return contentsRect().topLeft() + QPoint(x, y);
}

void CVorDateTimeDialog::createControls()
{
    const double s = dpiScale;
    const auto caption = [&](const char* text, QSize size, QPoint position) {
        auto* label = new QLabel(QObject::tr(text), this);
        setColour(label, QPalette::WindowText, QColor(0, 0, 127));
        label->setAutoFillBackground(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFrameShape(QFrame::NoFrame);
        label->setFont(fitted(arial(s * 12), label->text(), size.width() - labelPadding));
        label->setGeometry(QRect(at(position.x(), position.y()), size));
        return label;
    };
    const auto button = [&](const char* text, const QFont& font, QSize size, QPoint position,
                            bool isDefault) {
        auto* pushButton = new QPushButton(QObject::tr(text), this);
        pushButton->setFont(fitted(font, pushButton->text(), size.width() - buttonPadding));
        pushButton->setDefault(isDefault);
        pushButton->setAutoDefault(isDefault);
        pushButton->setGeometry(QRect(at(position.x(), position.y()), size));
        return pushButton;
    };
    const auto slider = [&](int maximum, int y) {
        auto* bar = new QSlider(Qt::Horizontal, this);
        bar->setRange(0, maximum);
        setColour(bar, QPalette::Window, QColor(127, 127, 127));
        setColour(bar, QPalette::WindowText, QColor(192, 192, 192));
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setTickPosition(QSlider::TicksBothSides);
        bar->setTickInterval(1);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // With tracking on, valueChanged comes during a drag, so the time editor follows the
        // handle.
        bar->setTracking(true);
        bar->setValue(0);
        bar->setGeometry(QRect(at(10, y), QSize(sliderWidth, 20)));
        return bar;
    };

    dateCaption = caption("Date :", {50, 25}, {10, 20});
    dateEdit = new QDateEdit(QDate::currentDate(), this);
    dateEdit->setAlignment(Qt::AlignCenter);
    // The formats are written in this window's own context, where the catalogue has nothing.
    dateEdit->setDisplayFormat(tr("dd.MM.yyyy"));
    // The font is fitted to a sample of full length in the 82 pixels the frame and arrows leave,
    // not to the date shown at the moment.
    dateEdit->setFont(fitted(arial(s * 12), QStringLiteral("00.00.0000"), 110 - editorChrome));
    dateEdit->setGeometry(QRect(at(60, 15), QSize(110, 25)));
    currentButton = button("Current", arial(s * 10), {70, 25}, {180, 15}, false);

    calendar = new QCalendarWidget(this);
    calendar->setGridVisible(true);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFont(QFont(QStringLiteral("Times"), 8, 50));
    calendar->setGeometry(QRect(at(10, 50), QSize(sliderWidth, 150)));
    // The month's six weeks share the calendar's fixed height, however tall the style makes a row.
    if (auto* days = calendar->findChild<QTableView*>())
        days->verticalHeader()->setMinimumSectionSize(1);

    timeCaption = caption("Time :", {70, 25}, {10, 215});
    timeEdit = new QTimeEdit(dateTime.time(), this);
    timeEdit->setAlignment(Qt::AlignCenter);
    timeEdit->setDisplayFormat(tr("hh:mm:ss"));
    timeEdit->setFont(fitted(arial(s * 12), QStringLiteral("00:00:00"), 110 - editorChrome));
    timeEdit->setGeometry(QRect(at(80, 210), QSize(110, 25)));

    // The hour slider ends 15 pixels above its numbers' baseline; the other two sit 10 higher to
    // leave room for the ticks.
    hourSlider = slider(23, hourScaleY - 35);
    minuteSlider = slider(59, minuteScaleY - 45);
    secondSlider = slider(59, secondScaleY - 45);
    okButton = button("OK", arial(11), {90, 30}, {20, secondScaleY + 20}, true);
    cancelButton =
        button("Cancel", arial(11), {90, 30}, {windowSize.width() - 110, secondScaleY + 20}, false);

    // Connected last, so that the starting values set above do not run slots that use controls not
    // yet made.
    connect(dateEdit, &QDateEdit::dateChanged, this, &CVorDateTimeDialog::slot_dateChanged);
    connect(currentButton, &QPushButton::clicked, this, &CVorDateTimeDialog::slot_CurrentDate);
    connect(calendar, &QCalendarWidget::selectionChanged, this, &CVorDateTimeDialog::slot_Calendar);
    connect(timeEdit, &QTimeEdit::timeChanged, this, &CVorDateTimeDialog::slot_timeChanged);
    connect(hourSlider, &QSlider::valueChanged, this, &CVorDateTimeDialog::slot_Hour);
    connect(minuteSlider, &QSlider::valueChanged, this, &CVorDateTimeDialog::slot_Minute);
    connect(secondSlider, &QSlider::valueChanged, this, &CVorDateTimeDialog::slot_Second);
    connect(okButton, &QPushButton::clicked, this, &CVorDateTimeDialog::slot_ok);
    connect(cancelButton, &QPushButton::clicked, this, &CVorDateTimeDialog::slot_cancel);
}

void CVorDateTimeDialog::SetDateTimePosition()
{
    // Moving the calendar updates the date editor through slot_Calendar. If the date is today's,
    // nothing is emitted, but both already started on today.
    calendar->setSelectedDate(dateTime.date());
    hourSlider->setValue(dateTime.time().hour());
    minuteSlider->setValue(dateTime.time().minute());
    secondSlider->setValue(dateTime.time().second());
}

void CVorDateTimeDialog::slot_CurrentDate()
{
    // This also replaces the UTC offset that slot_ok uses with the workstation's own.
    dateTime = QDateTime::currentDateTime();
    SetDateTimePosition();
}

void CVorDateTimeDialog::slot_Calendar()
{
    // The flag keeps slot_dateChanged from writing the date back to the calendar while the editor
    // is being set.
    dateSync = false;
    dateEdit->setDate(calendar->selectedDate());
    dateSync = true;
}

void CVorDateTimeDialog::slot_dateChanged(QDate date)
{
    if (dateSync)
        calendar->setSelectedDate(date);
}

void CVorDateTimeDialog::slot_timeChanged(QTime time)
{
    if (!timeSync)
        return;
    // The editor already holds the whole new time, so the sliders' own slots write back equal
    // values. Going from 10:59:59 to 11:00:00, slot_Hour puts 11 into 11:00:00 and no mixed time
    // appears.
    hourSlider->setValue(time.hour());
    minuteSlider->setValue(time.minute());
    secondSlider->setValue(time.second());
}

// Replaces one part of the edited time, 0 for hour, 1 for minute, 2 for second, and sets
// milliseconds to 0: unit 1 with value 30 turns 14:05:09 into 14:30:09. timeSync is off meanwhile,
// so slot_timeChanged does not move the sliders again.
void CVorDateTimeDialog::setTimeUnit(int unit, int value)
{
    const QTime time = timeEdit->time();
    const int parts[] = {unit == 0 ? value : time.hour(), unit == 1 ? value : time.minute(),
                         unit == 2 ? value : time.second()};
    timeSync = false;
    timeEdit->setTime(QTime(parts[0], parts[1], parts[2], 0));
    timeSync = true;
}

void CVorDateTimeDialog::slot_Hour(int Value)
{
    setTimeUnit(0, Value);
}

void CVorDateTimeDialog::slot_Minute(int Value)
{
    setTimeUnit(1, Value);
}

void CVorDateTimeDialog::slot_Second(int Value)
{
    setTimeUnit(2, Value);
}

void CVorDateTimeDialog::slot_ok()
{
    // The chosen clock time is taken at the offset of dateTime: with +3 hours, 14:30 means 11:30
    // UTC.
    QDateTime chosen(calendar->selectedDate(), timeEdit->time(), Qt::OffsetFromUTC, dateTime.offsetFromUtc());
    dateTime = chosen;
    emit SelectArchivDateTime(chosen);
    close();
}

// Emits no date; the opener gets just the closing signal from closeEvent.
void CVorDateTimeDialog::slot_cancel()
{
    close();
}

void CVorDateTimeDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing may be asked again from inside the close; the opener hears of it once.
    if (std::exchange(closing, true))
        return;
    emit signalVorCliWidgetClosed(this, kind);
}

void CVorDateTimeDialog::paintEvent(QPaintEvent* event)
{
    // The base paints first, or its drawing could cover the scales.
    CPopTemplate::paintEvent(event);
    QPainter painter(this);
    painter.translate(contentsRect().topLeft());
    drawSmall(painter);
}

void CVorDateTimeDialog::drawSmall(QPainter& painter)
{
    painter.setFont(arial(dpiScale * 10));
    painter.setPen(QColor(127, 127, 127));
    drawNumbers(painter, hourScale, hourScaleY);
    drawNumbers(painter, sixtyScale, minuteScaleY);
    drawNumbers(painter, sixtyScale, secondScaleY);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    // Just the two sixty-step scales get ticks, since drawTicks takes its spacing from sixtyScale.
    drawTicks(painter, minuteScaleY);
    drawTicks(painter, secondScaleY);
}
