#pragma once

#include <QFileDialog>

/// The module's own file chooser: it asks for one existing file without blocking the module, and says
/// which file was chosen and when it closed, whatever the outcome.
class CVorFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    CVorFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

signals:
    void signalVorFileDialogSelected(const QString& file);
    void signalVorFileDialogClosed(QWidget* dialog);
};
