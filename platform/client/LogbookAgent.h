#pragma once

#include "client/CPopLogbookRecord.h"

#include <QObject>
#include <QPointer>

class CVorCliMod;

/// The module's way into the operational log: whether the session's user may write in it, and the
/// window in which the dispatcher writes a record about an object and reads its earlier ones. It owns
/// that window through the module window that holds it.
class LogbookAgent : public QObject
{
    Q_OBJECT

public:
    explicit LogbookAgent(QObject* parent = nullptr);

    /// The module whose session and window the agent uses.
    void init(CVorCliMod* module);
    /// Asks the server whether the user holds the right to write in the log.
    bool isRecordCreatable();
    /// Opens the window for a new record about the object with this key.
    void createRecord(const QString& key);

    /// Null until the first record is begun.
    CPopLogbookRecord* window() const { return m_window; }

private:
    QPointer<CVorCliMod> m_module;
    QPointer<CPopLogbookRecord> m_window;
};
