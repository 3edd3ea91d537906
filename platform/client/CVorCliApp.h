#pragma once

#include "client/CStringParams.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class CVorCliMod;
class CVorCliSes;
class CVorTransport;
class QSettings;

/// What a module tells its host about itself.
enum class ModuleChange {
    Caption,         ///< `SendNotify(1)`: the caption has changed.
    Alarm,           ///< `SetIsAlarm`: read `CVorCliMod::isAlarm()`.
    Edit,            ///< `SetIsEdit`: read `CVorCliMod::isEdit()`.
    UserActive,      ///< The operator has acted in the module.
    Error,           ///< `SetError`: read `CVorCliMod::lastError()`.
    MessagesWaiting, ///< Server messages wait; the host answers with `MessageOn`.
};

/// The host application as its modules see it: one for each workstation window. It owns the session to
/// the server and the settings store, and knows the modules made for it in the order they were made.
///
/// The host deletes its modules before the application, whose session they use.
///
/// A host subclasses it to carry out host calls, to follow what modules tell it and to keep their log;
/// the defaults refuse every call, deliver waiting messages at once, log errors and write the log to Qt's
/// log.
class CVorCliApp : public QObject
{
    Q_OBJECT

public:
    /// `root` is the local directory of fetched files; `userParams` holds the user's "KeyLink".
    CVorCliApp(const QString& root, CStringParams userParams, std::unique_ptr<QSettings> settings,
               std::unique_ptr<CVorTransport> transport, QObject* parent = nullptr);
    ~CVorCliApp() override;

    const QString rootDir; ///< Ends in "/".
    const CStringParams userParams;

    CVorCliSes* session() const { return m_session.get(); }
    QSettings& settings() const { return *m_settings; }
    /// In the order they were made.
    QList<CVorCliMod*> modules() const { return m_modules; }

    /// Set: modules keep the operational log themselves; clear: they ask the host (calls 65 and 69).
    bool logbook() const { return m_logbook; }
    void setLogbook(bool on) { m_logbook = on; }

    /// A host module setting, kept across starts; invalid when there is none.
    QVariant GetModParam(const QString& name) const;
    void SetModParam(const QString& name, const QVariant& value);

    /// A host call of a module (`CVorCliMod::doCall`), on the GUI thread. The default refuses with 0.
    virtual int hostCall(CVorCliMod& module, int code, void* block);
    virtual void moduleChanged(CVorCliMod& module, ModuleChange change);
    /// A module's log line; called from any thread, so an override must be thread-safe.
    virtual void moduleLog(const QString& module, int level, const QString& source, const QString& text);

signals:
    /// Reaches `slot_modNotify` of every module, the sender's too.
    void signal_modNotify(QString name, QVariant val);

private:
    friend class CVorCliMod;
    void addModule(CVorCliMod* module);
    void removeModule(CVorCliMod* module);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<CVorCliSes> m_session;
    QList<CVorCliMod*> m_modules;
    bool m_logbook = false;
};
