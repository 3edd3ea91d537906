/*
 * Runs a non-modal colour dialog within a container and brings back the initial colour unless the
 * choice is accepted. Closing the container becomes a reject, and the finished signal then leads
 * to closed, which restores the colour, hides the container and reports the end.
 */
#include "client/CVorColorDialog.h"

#include <QEvent>

CVorColorDialog::CVorColorDialog(QWidget* parent) : QColorDialog(parent)
{
    setOption(QColorDialog::DontUseNativeDialog);
    setModal(false);
    setWindowTitle(QStringLiteral("Выбор цвета"));
    connect(this, &QDialog::finished, this, &CVorColorDialog::closed);
    hide();
}

void CVorColorDialog::setInitialColor(const QColor& color)
{
    initial = color;
    // Keeps currentColorChanged silent, so presetting does not look like a user's choice.
    const QSignalBlocker quiet(this);
    setCurrentColor(color);
}

void CVorColorDialog::showEvent(QShowEvent* event)
{
    // The container may be replaced between showings, so the filter moves along with it.
    if (watchedContainer != container) {
        if (watchedContainer)
            watchedContainer->removeEventFilter(this);
        watchedContainer = container;
        if (watchedContainer)
            watchedContainer->installEventFilter(this);
    }
    QColorDialog::showEvent(event);
}

bool CVorColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the pop-up by its title bar is a cancel, as a window's close button is.
    if (watched == watchedContainer && event->type() == QEvent::Close && isVisible())
        reject();
    return QColorDialog::eventFilter(watched, event);
}

void CVorColorDialog::closed(int result)
{
    if (result != QDialog::Accepted && initial.isValid())
        setCurrentColor(initial);
    if (container)
        container->hide();
    emit signalVorColorDialogClosed(this);
}
