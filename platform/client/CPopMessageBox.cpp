/*
 * Rebuilds one reusable box for each message: text, icon, buttons and the slot that answers are
 * all replaced in setMessage, which then sizes the box and centres it on its parent. A press hides
 * the box and emits a signal that reaches the parent's slot by name, and the slot can pass the
 * button to ButtonRole to learn the answer.
 */
#include "client/CPopMessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// There is no row for NoIcon: a kind not found here hides the icon label.
constexpr struct {
    int icon;
    QStyle::StandardPixmap pixmap;
} icons[] = {
    {CPopMessageBox::Error, QStyle::SP_MessageBoxCritical},
    {CPopMessageBox::Question, QStyle::SP_MessageBoxQuestion},
    {CPopMessageBox::Warning, QStyle::SP_MessageBoxWarning},
    {CPopMessageBox::Information, QStyle::SP_MessageBoxInformation},
};

constexpr int iconSize = 32;
/// A long text wraps at this width rather than stretching the box across the module.
constexpr int widestText = 460;

} // namespace

CPopMessageBox::CPopMessageBox(QWidget* parent)
    : CPopTemplate(parent, -1), icon(new QLabel), message(new QLabel), buttonBox(new QDialogButtonBox)
{
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setFixedWidth(iconSize + 8);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text, so that characters such as '<' in a message are shown and not read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    buttonBox->setCenterButtons(true);
    // Connected to the box and not to its buttons, so it keeps working after setMessage replaces
    // them.
    connect(buttonBox, &QDialogButtonBox::clicked, this, &CPopMessageBox::clicked);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(icon);
    row->addWidget(message, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(12);
    column->addLayout(row, 1);
    column->addWidget(buttonBox);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

void CPopMessageBox::setMessage(const QString& title, const QString& text, int iconKind, int buttonKind,
                                const char* slot)
{
    setWindowTitle(title);
    setObjectName(QString());

    message->setText(text);
    // Measured without wrapping, which gives the width of the longest line. A text 200 pixels wide
    // gets a minimum of 202; one of 900 is held at 460 and wraps.
    const int textWidth =
        message->fontMetrics().boundingRect(QRect(0, 0, widestText, 10000), 0, text).width();
    message->setMinimumWidth(std::min(widestText, textWidth + 2));

    const auto* found = std::find_if(std::begin(icons), std::end(icons),
                                     [iconKind](const auto& entry) { return entry.icon == iconKind; });
    icon->setVisible(found != std::end(icons));
    icon->setPixmap(found != std::end(icons) ? style()->standardIcon(found->pixmap).pixmap(iconSize)
                                             : QPixmap());

    buttonBox->clear();
    buttonBox->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole)->setDefault(true);
    // Any other kind, Ok and OkOnly included, leaves the accepting button alone.
    if (buttonKind == OkCancel)
        buttonBox->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

    // Without this the slot of the previous message would also be called for the new one.
    disconnect(slotConnection);
    slotConnection = {};
    if (slot && *slot && parent()) {
        // The slot comes as text because the module names a slot of its own that the box cannot know.
        QByteArray method(slot);
        // Qt's connection by name expects the digit that SLOT() puts in front:
        // "answer(QAbstractButton*)" becomes "1answer(QAbstractButton*)".
        if (!method.startsWith(char('0' + QSLOT_CODE)))
            method.prepend('0' + QSLOT_CODE);
        slotConnection = QObject::connect(this, SIGNAL(signalPopMessageBoxClicked(QAbstractButton*)),
                                          parent(), method.constData());
    }

    // Sized before it is moved, because centring uses the new size. A box 300 wide in a parent 800
    // wide lands at x = 250, and one larger than its parent starts at 0.
    adjustSize();
    if (parentWidget())
        move(std::max(0, (parentWidget()->width() - width()) / 2),
             std::max(0, (parentWidget()->height() - height()) / 2));
}

int CPopMessageBox::ButtonRole(QAbstractButton* button) const
{
    return buttonBox->buttonRole(button);
}

QString CPopMessageBox::text() const
{
    return message->text();
}

QList<QAbstractButton*> CPopMessageBox::buttons() const
{
    return buttonBox->buttons();
}

void CPopMessageBox::showEvent(QShowEvent* event)
{
    CPopTemplate::showEvent(event);
    // Puts the box above its sibling widgets. The focus then goes to the first button, and a box
    // that has no buttons yet is skipped.
    raise();
    if (auto* ok = buttonBox->buttons().value(0))
        ok->setFocus();
}

void CPopMessageBox::clicked(QAbstractButton* button)
{
    // Hidden first, so that a slot that shows the next message is not hidden after it; the name and
    // properties stay for the slot to read.
    hide();
    emit signalPopMessageBoxClicked(button);
}
