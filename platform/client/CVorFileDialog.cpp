/*
 * Builds a ready-to-show chooser for one existing file and turns Qt's own signals into the
 * module's. A choice passes the file's path on, while closing is reported separately, so an opener
 * can clean up in one place.
 */
#include "client/CVorFileDialog.h"

namespace {

constexpr struct {
    QFileDialog::DialogLabel label;
    const char* text;
} labels[] = {
    {QFileDialog::LookIn, "Папка:"},        {QFileDialog::FileName, "Имя файла:"},
    {QFileDialog::FileType, "Тип файлов:"}, {QFileDialog::Accept, "Открыть"},
    {QFileDialog::Reject, "Отмена"},
};

} // namespace

CVorFileDialog::CVorFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    // Our own dialog, not the desktop's, so that it never blocks the module's event loop.
    setOption(QFileDialog::DontUseNativeDialog);
    setModal(false);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    resize(780, 480);
    for (const auto& [label, text] : labels)
        setLabelText(label, QString::fromUtf8(text));
    connect(this, &QFileDialog::fileSelected, this, &CVorFileDialog::signalVorFileDialogSelected);
    // `finished` comes after a cancel as well as a choice; its result code is dropped, and the
    // dialog passes itself so that a shared handler knows which one closed.
    connect(this, &QDialog::finished, this, [this] { emit signalVorFileDialogClosed(this); });
    hide();
}
