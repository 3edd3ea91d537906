#pragma once

#include "client/CPopTemplate.h"

class CVorCliSes;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

/// The window of a new operational-log record about one object: the object's earlier records, the
/// text of the new one and the button that writes it. The record reaches the log only when the server
/// has taken it; a refusal is shown in the window and the text stays for another try. It owns its
/// widgets.
class CPopLogbookRecord : public CPopTemplate
{
    Q_OBJECT

public:
    CPopLogbookRecord(QWidget* parent, CVorCliSes* session);

    /// Shows the object's name and records, with an empty text for the new one.
    void setObject(const QString& key, const QString& name);
    const QString& objectKey() const { return key; }

    QTreeWidget* records;
    QPlainTextEdit* text;
    QPushButton* writeButton;
    QLabel* status;

public slots:
    /// Sends the record; on success empties the text and reads the records again.
    void slot_write();

private:
    void readRecords();
    void tell(const QString& message, bool failure);

    CVorCliSes* session;
    QLabel* object;
    QString key;
};
