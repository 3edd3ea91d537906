/*
 * Builds a fixed-size panel with four spin boxes and two buttons, and paints a blue border around
 * them. Widgets and border are placed in panel coordinates that start at the top left of the
 * contents rectangle, so the margins must be in place before the constructor lays anything out.
 * Both buttons and a close of the window itself end in close_dialog, which tells the opener once
 * and then closes; Qt then deletes the panel.
 */
#include "dialogs/CVorTimeStepDialog.h"

#include "dialogs/DialogFont.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The size inside the margins; every position below is counted within it.
constexpr QSize panelSize(220, 280);
const QColor frameBlue(0, 0, 127);

} // namespace

// The module's catalogue holds every text in the one context "QObject", whichever window shows it.
CVorTimeStepDialog::CVorTimeStepDialog(QWidget* parent, CSchModel*) : CPopTemplate(parent, -1)
{
    setWindowTitle(QObject::tr("Options"));
    createControls();
    const QMargins frame = contentsMargins();
    // The margins come on top of the panel: with 4 at the left, right and bottom and 30 at the
    // top, the window is 228 by 314.
    setFixedSize(panelSize + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    setAttribute(Qt::WA_DeleteOnClose);
}

void CVorTimeStepDialog::createControls()
{
    const QPoint origin = contentsRect().topLeft();
    const auto label = [&](const char* text, const QFont& font, QRect place, Qt::Alignment alignment,
                           const QColor& colour) {
        auto* shown = new QLabel(QObject::tr(text), this);
        shown->setFont(font);
        shown->setAlignment(alignment | Qt::AlignVCenter);
        shown->setAutoFillBackground(false);
        QPalette palette = shown->palette();
        palette.setBrush(QPalette::All, QPalette::WindowText, colour);
        shown->setPalette(palette);
        shown->setGeometry(place.translated(origin));
        shown->show();
        return shown;
    };
    const auto spin = [&](int maximum, int y) {
        auto* box = new QSpinBox(this);
        box->setFont(arial(12, true));
        box->setFrame(false);
        // The box keeps its value between 0 and the maximum, so the longest step is 1000 days, 23
        // hours, 59 minutes and 59 seconds.
        box->setRange(0, maximum);
        box->setSingleStep(1);
        box->setValue(0);
        box->setGeometry(QRect(120, y, 80, 25).translated(origin));
        box->show();
        return box;
    };
    const auto button = [&](const char* text, int x, bool isDefault) {
        auto* pushButton = new QPushButton(QObject::tr(text), this);
        pushButton->setFont(arial(11, true));
        pushButton->setDefault(isDefault);
        pushButton->setAutoDefault(isDefault);
        pushButton->setGeometry(QRect(x, 230, 80, 30).translated(origin));
        pushButton->show();
        return pushButton;
    };

    titleLabel = label("Listing Step", arial(12, true), {20, 20, 180, 30}, Qt::AlignHCenter, frameBlue);
    daysLabel = label("Days : ", arial(11, false), {20, 65, 80, 25}, Qt::AlignLeft, Qt::black);
    daysSpin = spin(1000, 60);
    hoursLabel = label("Hours : ", arial(11, false), {20, 105, 80, 25}, Qt::AlignLeft, Qt::black);
    hoursSpin = spin(23, 100);
    minutesLabel = label("Minutes : ", arial(11, false), {20, 145, 80, 25}, Qt::AlignLeft, Qt::black);
    minutesSpin = spin(59, 140);
    secondsLabel = label("Seconds : ", arial(11, false), {20, 185, 80, 25}, Qt::AlignLeft, Qt::black);
    secondsSpin = spin(59, 180);
    okButton = button("OK", 20, true);
    cancelButton = button("Cancel", 120, false);
    connect(okButton, &QPushButton::clicked, this, &CVorTimeStepDialog::slot_ok);
    connect(cancelButton, &QPushButton::clicked, this, &CVorTimeStepDialog::slot_cancel);
}

void CVorTimeStepDialog::slot_ok()
{
    close_dialog();
}

void CVorTimeStepDialog::slot_cancel()
{
    close_dialog();
}

void CVorTimeStepDialog::close_dialog()
{
    // Closing may be asked again from inside the close; the opener hears of it once.
    if (std::exchange(closing, true))
        return;
    // The signal goes out before close(), while the pointer it carries is still valid. With
    // WA_DeleteOnClose set, a receiver must not keep that pointer afterwards.
    emit signalVorCliWidgetClosed(this, kind);
    close();
}

// Reached from close() in close_dialog, where the flag stops a second signal, or straight from a
// close of the window, where the signal is sent from here. The event is accepted in both cases, so
// a close cannot be refused.
void CVorTimeStepDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    close_dialog();
}

void CVorTimeStepDialog::paintEvent(QPaintEvent* event)
{
    CPopTemplate::paintEvent(event);
    QPainter painter(this);
    // The painter gets the same origin as the widgets, so the border follows them whatever the
    // margins are. The base paints first, or it could cover the lines.
    painter.translate(contentsRect().topLeft());
    draw(&painter);
}

// The border runs 6 pixels inside the panel, from (6, 6) to (214, 274) for a panel of 220 by 280.
void CVorTimeStepDialog::draw(QPainter* painter)
{
    const int w = panelSize.width();
    const int h = panelSize.height();
    painter->setPen(QPen(frameBlue, 2));
    painter->drawLine(6, 6, w - 6, 6);
    painter->drawLine(6, 6, 6, h - 6);
    painter->drawLine(w - 6, 6, w - 6, h - 6);
    painter->drawLine(6, h - 6, w - 6, h - 6);
}
