#pragma once

#include <QColorDialog>
#include <QPointer>

/// A colour chooser that lives inside a pop-up of the module and reports every change at once, so that
/// what it colours follows the choice. It owns nothing but its widgets: the pop-up that holds it is the
/// opener's and is hidden with it.
class CVorColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit CVorColorDialog(QWidget* parent);

    /// The colour a cancel returns to; setting it reports no change.
    void setInitialColor(const QColor& color);
    QColor initialColor() const { return initial; }

    /// The pop-up that holds the dialog, set by the opener before it shows the dialog.
    QPointer<QWidget> container;

signals:
    void signalVorColorDialogClosed(QWidget* dialog);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closed(int result);

    QColor initial;
    QPointer<QWidget> watchedContainer;
};
