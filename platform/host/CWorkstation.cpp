/*
 * Runs the modules of one workstation: makes them through the factory, hosts them as tabs, answers
 * their calls and stores which are open. The window's tabs are the one list of open modules, so
 * lookups, the idle round and the stored profiles follow tab order. A module's request to run or
 * close a module is queued to the event loop, because it may affect the very module that is
 * calling; run() decides and carryOut() acts later. A successful open or close ends by storing the
 * profiles, which restoreModules() reads back.
 */
#include "host/CWorkstation.h"

#include "client/CVorCliMod.h"
#include "data/Memory.h"
#include "host/CWorkstationWindow.h"
#include "host/THostRun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr char profilesKey[] = "Host/modules";
constexpr char statesKey[] = "Host/states";
constexpr char hostSource[] = "host";

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

CWorkstation::CWorkstation(const TWorkstationPlace& place, CStringParams user,
                           std::unique_ptr<CVorTransport> transport, ModuleFactory factory, QLibrary* library)
    : CVorCliApp(place.rootDir, std::move(user),
                 std::make_unique<QSettings>(place.settings, QSettings::IniFormat), std::move(transport)),
      m_factory(std::move(factory)), m_library(library),
      m_window(std::make_unique<CWorkstationWindow>(place.title))
{
    // The workstation has no log module of its own: each module writes log records through its agent.
    setLogbook(true);
    QDir().mkpath(rootDir);
    QDir().mkpath(QFileInfo(place.log).absolutePath());
    m_log.setFileName(place.log);
    // A log that does not open is no reason to stop the workstation: moduleLog() then drops its
    // lines.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qWarning("%s",
                 qPrintable(text("Журнал модулей %1 не открыт: %2").arg(place.log, m_log.errorString())));
    connect(m_window.get(), &CWorkstationWindow::moduleCloseRequested, this, &CWorkstation::closeModule);
    connect(m_window.get(), &CWorkstationWindow::wallRequested, this, [this] {
        // A wall already open is brought to the front, so the menu does not open a second one.
        for (CVorCliMod* module : openModules())
            if (module->moduleName().compare(QLatin1String(HostModule::wall), Qt::CaseInsensitive) == 0)
                return m_window->showModule(module);
        openModule(QString::fromLatin1(HostModule::wall));
    });
}

CWorkstation::~CWorkstation()
{
    // The modules use the session, which the application deletes after this.
    const QList<CVorCliMod*> modules = openModules();
    // Every module is stopped while all of them still exist; resetting the window then deletes
    // them as its children.
    for (CVorCliMod* module : modules)
        module->ModuleStop();
    m_window.reset();
}

CVorCliMod* CWorkstation::openModule(const QString& name, const QString& command, const QString& profile)
{
    // The encoded name lives only until this statement ends, so its pointer is valid just during
    // the factory call.
    CVorCliMod* module = m_factory ? m_factory(this, moduleNameBytes(name).constData()) : nullptr;
    if (!module) {
        notInstalled(text("Модуль «%1» не установлен на этом рабочем месте.").arg(name));
        return nullptr;
    }
    module->setModuleName(name);
    module->setLibrary(m_library);
    m_window->addModule(module);
    if (!module->ModuleStart()) {
        // Read before the delete, since both the log line and the message need it.
        const QString why = module->lastError();
        m_window->removeModule(module);
        delete module;
        moduleLog(name, 2, hostSource, text("модуль не запустился: %1").arg(why));
        m_window->tell(text("Модуль не запущен"), why.isEmpty()
                                                      ? text("Модуль «%1» не запустился.").arg(name)
                                                      : text("Модуль «%1» не запустился: %2").arg(name, why));
        return nullptr;
    }
    moduleLog(name, 4, hostSource, text("модуль открыт"));
    if (!command.isEmpty())
        module->SetParamCommand(command);
    if (!profile.isEmpty())
        module->SetParamProfile(profile);
    // Comes after the command and the profile, so that the module is asked for its profile once
    // both have been given to it.
    keepProfiles();
    return module;
}

void CWorkstation::closeModule(CVorCliMod* module)
{
    // Compares the pointer without following it, so null or a module already closed ends here.
    if (!openModules().contains(module))
        return;
    // Copied now because the log line is written after the delete.
    const QString name = module->moduleName();
    module->ModuleStop();
    m_window->removeModule(module);
    delete module;
    returnFreedMemory();
    moduleLog(name, 4, hostSource, text("модуль закрыт"));
    keepProfiles();
}

QList<CVorCliMod*> CWorkstation::openModules() const
{
    return m_window->modules();
}

void CWorkstation::restoreModules()
{
    const QStringList profiles = settings().value(profilesKey).toStringList();
    // Opening a module keeps the profiles of those open, which would forget the ones still to come.
    const bool kept = m_profilesKept;
    m_profilesKept = false;
    for (const QString& profile : profiles) {
        const QString cppMod = CStringParams(profile, ',').getValue("cpp_mod");
        const QString module = ownModuleOfCppMod(cppMod);
        if (module.isEmpty())
            moduleLog(hostSource, 2, hostSource,
                      text("профиль модуля «%1» пропущен: %2").arg(cppMod, profile));
        else
            openModule(module, {}, profile);
    }
    // Back to the former value, not to true: a run that called setProfilesKept(false) must still
    // leave the settings alone.
    m_profilesKept = kept;
}

void CWorkstation::keepProfiles()
{
    if (!m_profilesKept)
        return;
    QStringList profiles;
    QStringList states;
    for (CVorCliMod* module : openModules()) {
        QString profile = module->GetParamProfile();
        // A module that reports no profile gets one that names it, so that restoreModules() finds
        // a cpp_mod to open it by.
        if (profile.isEmpty())
            profile = QStringLiteral("cpp_mod=%1.%2").arg(HostModule::library, module->moduleName());
        profiles << profile;
        // Both lists grow together: entry i of the states belongs to the module of entry i of the
        // profiles.
        states << module->GetParamState();
    }
    settings().setValue(profilesKey, profiles);
    settings().setValue(statesKey, states);
    settings().sync();
}

void CWorkstation::idle()
{
    // A module's idle call may close a module, its own included.
    const QList<CVorCliMod*> modules = openModules();
    QList<QPointer<CVorCliMod>> alive(modules.begin(), modules.end());
    // The pointer turns null when its module is deleted; the second test skips one that still
    // exists but has left the tabs.
    for (const QPointer<CVorCliMod>& module : alive)
        if (module && openModules().contains(module.data()))
            module->AppIdleEvent();
}

// Gives 1 for a request accepted and queued, which only Run and CloseModule can be, and 0
// otherwise. An unknown code is logged as well.
int CWorkstation::hostCall(CVorCliMod& module, int code, void* block)
{
    switch (code) {
    case CliCall::Run:
        return run(module, static_cast<const TCliCallBlock*>(block));
    case CliCall::LogRecord:
        notInstalled(text("Модуль оперативного журнала не установлен на этом рабочем месте."));
        return 0;
    case CliCall::ShowGis:
        notInstalled(text("Геоинформационный модуль (ГИС) не установлен на этом рабочем месте."));
        return 0;
    case CliCall::WallPaneAdded:
        return 0;
    case CliCall::CloseModule:
        // The call comes from the module's own slot, which must return before the module goes.
        QMetaObject::invokeMethod(
            this,
            [this, target = QPointer<CVorCliMod>(&module)] {
                // Null if the module was deleted between its call and this turn of the event loop.
                if (target)
                    closeModule(target);
            },
            Qt::QueuedConnection);
        return 1;
    case CliCall::CanLogRecord:
        return 0;
    default:
        moduleLog(module.moduleName(), 2, hostSource, text("неизвестный вызов рабочего места %1").arg(code));
        return 0;
    }
}

// Checks and decides at once, acts later. The queued lambda holds a copy of the decision and does
// not touch the block, which need not outlive the call. A result of 1 means that the request was
// accepted, not that a module has opened.
int CWorkstation::run(CVorCliMod& caller, const TCliCallBlock* block)
{
    if (!block || !block->command) {
        moduleLog(caller.moduleName(), 2, hostSource, text("запуск без описания"));
        return 0;
    }
    const THostRun decision = decideRun(block->flag, block->command, block->data ? block->data : "");
    switch (decision.kind) {
    case THostRun::NotInstalled:
        notInstalled(decision.text);
        return 0;
    case THostRun::Malformed:
        moduleLog(caller.moduleName(), 2, hostSource, decision.text);
        return 0;
    case THostRun::OpenModule:
        break;
    }
    // Carried out once the caller's slot has returned, since the caller itself may be told to load anew.
    QMetaObject::invokeMethod(
        this, [this, decision, from = QPointer<CVorCliMod>(&caller)] { carryOut(decision, from); },
        Qt::QueuedConnection);
    return 1;
}

void CWorkstation::carryOut(const THostRun& decision, CVorCliMod* caller)
{
    // Unless a new window is asked for, the caller is preferred if it is the wanted module, then
    // the first such tab, then a new module. With tabs A, B, B, a request for B from the last tab
    // goes to that last tab; from A it goes to the middle one.
    CVorCliMod* target = nullptr;
    if (!decision.newWindow) {
        const QList<CVorCliMod*> open = openModules();
        // The contains() test comes first because it also turns away a null caller before its name
        // is read.
        if (open.contains(caller) && caller->moduleName() == decision.module)
            target = caller;
        for (int i = 0; !target && i < open.size(); ++i)
            if (open[i]->moduleName() == decision.module)
                target = open[i];
    }
    if (!target) {
        openModule(decision.module, decision.command);
        return;
    }
    m_window->showModule(target);
    // A module busy with a load refuses the command; the scheme then opens beside it.
    if (!decision.command.isEmpty() && target->SetParamCommand(decision.command) < 0
        && CStringParams(decision.command, ',').keyExist("FILE"))
        openModule(decision.module, decision.command);
}

void CWorkstation::moduleChanged(CVorCliMod& module, ModuleChange change)
{
    switch (change) {
    case ModuleChange::MessagesWaiting:
        // Told once each time the queue fills: a message left waiting now would wait for the next one.
        module.MessageOn();
        break;
    case ModuleChange::Error:
        moduleLog(module.moduleName(), 2, hostSource, module.lastError());
        // Puts the same error in the status bar, beside the log line.
        m_window->updateModule(&module);
        break;
    case ModuleChange::Caption:
    case ModuleChange::Alarm:
        m_window->updateModule(&module);
        break;
    case ModuleChange::Edit:
    case ModuleChange::UserActive:
        break;
    }
}

void CWorkstation::moduleLog(const QString& module, int level, const QString& source, const QString& line)
{
    // The three texts go in with one arg() call, so a "%1" inside a message stays as it is. As for
    // levels, a module opened is logged with 4, one not installed with 3, one that failed to start
    // with 2.
    const QString entry = QStringLiteral("%1 %2 %3 %4: %5\n")
                              .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
                              .arg(level)
                              .arg(module, source, line);
    // Held over both write and flush, so that lines from different threads do not mix; the
    // formatting above needs no lock.
    const std::lock_guard lock(m_logLock);
    if (!m_log.isOpen())
        return;
    m_log.write(entry.toUtf8());
    // Flushed line by line, so that the last entries are in the file even if the process crashes.
    m_log.flush();
}

void CWorkstation::notInstalled(const QString& message)
{
    moduleLog(hostSource, 3, hostSource, message);
    m_window->tell(text("Модуль не установлен"), message);
}
