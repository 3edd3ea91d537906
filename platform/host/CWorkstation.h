#pragma once

#include "client/CVorCliApp.h"
#include "data/protocol/CVorTransport.h"
#include "host/CModuleLibrary.h"

#include <QFile>
#include <QPointer>

#include <memory>
#include <mutex>

class CWorkstationWindow;
struct TCliCallBlock;
struct THostRun;

/// Where one workstation keeps what it needs between starts.
struct TWorkstationPlace {
    QString title;    ///< Of its window.
    QString rootDir;  ///< Files fetched from the server.
    QString settings; ///< The settings file: module settings and the profiles of the open modules.
    QString log;      ///< The module log.
};

/// One dispatcher's workstation: the host application of its modules, with its window, its session to
/// the server, its settings and its log. It makes the modules through the plug-in's factory, owns them
/// through its window, and carries out what they ask of the host.
class CWorkstation : public CVorCliApp
{
    Q_OBJECT

public:
    CWorkstation(const TWorkstationPlace& place, CStringParams user, std::unique_ptr<CVorTransport> transport,
                 ModuleFactory factory, QLibrary* library);
    ~CWorkstation() override;

    CWorkstationWindow* window() const { return m_window.get(); }

    /// Makes, starts and shows a module, then gives it the command and the profile that are not empty.
    /// Null, and the dispatcher is told, when no such module is offered or it does not start.
    CVorCliMod* openModule(const QString& name, const QString& command = {}, const QString& profile = {});
    /// Stops and deletes the module; never call it from the module's own slot.
    void closeModule(CVorCliMod* module);
    /// In the order of the tabs.
    QList<CVorCliMod*> openModules() const;

    /// Reopens the modules that were open when the profiles were last kept.
    void restoreModules();
    /// Keeps the profile and the state of each open module for the next start.
    void keepProfiles();
    /// Off for a run that only looks, so that it leaves the dispatcher's workplace as it was.
    void setProfilesKept(bool kept) { m_profilesKept = kept; }

    /// The idle call of every module.
    void idle();

    int hostCall(CVorCliMod& module, int code, void* block) override;
    void moduleChanged(CVorCliMod& module, ModuleChange change) override;
    void moduleLog(const QString& module, int level, const QString& source, const QString& text) override;

private:
    int run(CVorCliMod& caller, const TCliCallBlock* block);
    /// The caller may be gone by then, and is null in that case.
    void carryOut(const THostRun& decision, CVorCliMod* caller);
    void notInstalled(const QString& text);

    ModuleFactory m_factory;
    QLibrary* m_library;
    std::unique_ptr<CWorkstationWindow> m_window;
    bool m_profilesKept = true;

    std::mutex m_logLock;
    QFile m_log;
};
