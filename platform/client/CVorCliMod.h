#pragma once

#include "data/CNUArray.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>

class CPopMessageBox;
class CPopProgressBar;
class CVorCliAbo;
class CVorCliApp;
class CVorCliSes;
class CVorToolObject;
class QAbstractButton;
class QLibrary;
struct NUXCliParam;

/// The block of a host call: a flag, a word the host ignores, and two texts (null when unused). A text
/// that the host returns in `data` is freed with `NUMemFree`.
struct TCliCallBlock {
    qint32 flag = 0;
    qint32 reserved = 0;
    char* command = nullptr;
    char* data = nullptr;
};

namespace CliCall {
enum Code : int {
    Run = 64, ///< command "RUN_MOD", "RUN_FILE" or "RUN_FUN"; data "name[;parameters]"; flag 1: new window
    LogRecord = 65, ///< command: the object's key
    ShowGis = 66,   ///< command: the GIS key
    WallPaneAdded = 67,
    CloseModule = 68,  ///< this module; the host closes it later, as the call comes from its own slot
    CanLogRecord = 69, ///< no block; 1 when an operational-log record may be made
};
}

/// A copy of `text` that the receiver frees with `NUMemFree`.
char* NUMemDup(const QByteArray& text);
void NUMemFree(void* memory);

/// The base of every module window. The host drives a module only through the virtual operations below, in
/// the order they are declared; each has a default that does what a module without the feature should.
/// The base owns the module's subscriptions, its tools, its message box and progress pop-up, and keeps the
/// state that the host reads: caption, alarm and edit flags, the restructure counter and the job name.
class CVorCliMod : public QMainWindow
{
    Q_OBJECT

public:
    enum Flag { FlagEdited = 1, FlagToolsFail = 8 };

    explicit CVorCliMod(CVorCliApp* app, QWidget* parent = nullptr);
    ~CVorCliMod() override;

    CVorCliApp* app() const { return m_app; }
    CVorCliAbo* abo() const { return m_abo.get(); }
    CVorCliSes* ses() const;

    QString moduleName() const { return m_name; }
    void setModuleName(const QString& name) { m_name = name; }
    QLibrary* library() const { return m_library; }
    void setLibrary(QLibrary* library) { m_library = library; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }
    QString lastError() const { return m_lastError; }

    int flags() const { return m_flags; }
    void setFlag(Flag flag, bool on);
    bool isAlarm() const { return m_alarm; }
    bool isEdit() const { return m_flags & FlagEdited; }

    /// Non-zero from `RestructureBegin` to the matching `RestructureEnd`.
    int moduleBusy() const { return m_moduleBusy; }
    QString jobName() const { return m_jobName; }

    /// In the order the tools were made. Tools come and go from any thread, so this is a copy.
    QList<CVorToolObject*> toolList() const;

    /// One message box for the module, made on first need.
    void PopMessageBoxCreate();
    CPopMessageBox* popMessageBox() const { return m_messageBox; }
    CPopProgressBar* popProgressBar() const { return m_progressBar; }
    /// The module keeps it and owns it as a child window.
    void setPopProgressBar(CPopProgressBar* progressBar) { m_progressBar = progressBar; }

    /// A log line; from any thread.
    virtual void LogFile(int level, const QString& source, const QString& text);
    virtual bool ModuleStart();
    virtual void ModuleStop();
    /// Announced by the host: the waiting messages go one by one to `MessageData`.
    virtual int MessageOn();
    /// The base keeps the message only for this call, and handles none.
    virtual bool MessageData(NUXCliParam* prm);
    virtual void SetError(const QString& text);
    virtual int SetParamMod(const QString& name, const QString& value);
    virtual void GetParamMod(const QString& name, QString& value);
    virtual int SetParamCommand(const QString& command);
    virtual int SetParamProfile(const QString& profile);
    virtual QString GetParamProfile();
    virtual void SetParamState(const QString& state);
    virtual QString GetParamState();
    virtual void ParentResizeOn();
    /// The current alarms as event records (time 0.0), or null.
    virtual std::unique_ptr<CNUArray> GetAlarmsList(double time);
    virtual void AppIdleEvent();
    virtual void ModSesReconnect();
    virtual bool ModDataEditPost();
    virtual bool ModDataEditCancel();

    int MessageGet();
    /// They nest; `slot_endRestructure` follows the outermost end.
    void RestructureBegin(const QString& job);
    void RestructureEnd();
    /// Drops a restructure that a failed job left open.
    void RestructureReset();

    /// An unstarted tool that fetches `file` from the server into "files/<folder>/" below the root
    /// directory, or null when the names would leave it. The module owns it.
    CVorToolObject* doLoadFile(const QString& file, const QString& folder, const QString& params);
    CVorToolObject* doLoadForm(const QString& file, const QString& folder, const QString& params);
    int doCall(int code, void* block);

    void SetIsAlarm(bool alarm);
    void SetIsEdit(bool edit);
    /// 1: the caption has changed.
    void SendNotify(int what);
    void SendUserActveNotify();
    /// Deletes the listed tools whose thread has ended.
    void ToolNoActiveClear();
    QString styleTreePassport() const;

public slots:
    virtual void slot_modNotify(QString name, QVariant val);
    /// Unlists the sending tool and deletes it later.
    virtual void slot_toolFinished();
    virtual void slot_popMessageBoxClicked(QAbstractButton* button);
    virtual void slot_endRestructure();

private:
    friend class CVorToolObject;
    void addTool(CVorToolObject* tool);
    void removeTool(CVorToolObject* tool);

    CVorCliApp* const m_app;
    std::unique_ptr<CVorCliAbo> m_abo;
    QString m_name;
    QLibrary* m_library = nullptr;
    QString m_caption;
    QString m_description;
    QString m_lastError;
    int m_flags = 0;
    bool m_alarm = false;
    int m_moduleBusy = 0;
    QString m_jobName;
    CPopMessageBox* m_messageBox = nullptr;
    CPopProgressBar* m_progressBar = nullptr;

    mutable std::mutex m_toolMutex;
    QList<CVorToolObject*> m_tools;
};
