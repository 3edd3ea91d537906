/*
 * Holds what the modules of one workstation window share: settings, the server session and the
 * list of modules. Modules enter and leave that list from their own constructor and destructor,
 * and report through moduleChanged(), whose default handles waiting messages and errors and
 * ignores the rest.
 */
#include "client/CVorCliApp.h"

#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"

#include <QLoggingCategory>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(moduleLogCategory, "vor.module")

QString withSlash(const QString& directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

const QString modParamGroup = QStringLiteral("ModParams/");

} // namespace

CVorCliApp::CVorCliApp(const QString& root, CStringParams user, std::unique_ptr<QSettings> settings,
                       std::unique_ptr<CVorTransport> transport, QObject* parent)
    : QObject(parent), rootDir(withSlash(root)), userParams(std::move(user)), m_settings(std::move(settings)),
      m_session(std::make_unique<CVorCliSes>(std::move(transport)))
{
    // settings() dereferences this pointer unchecked, so it must never stay null.
    if (!m_settings)
        m_settings = std::make_unique<QSettings>();
}

CVorCliApp::~CVorCliApp() = default;

QVariant CVorCliApp::GetModParam(const QString& name) const
{
    return m_settings->value(modParamGroup + name);
}

void CVorCliApp::SetModParam(const QString& name, const QVariant& value)
{
    m_settings->setValue(modParamGroup + name, value);
    // Writes the change to permanent storage now instead of leaving it to a later automatic sync.
    m_settings->sync();
}

int CVorCliApp::hostCall(CVorCliMod&, int, void*)
{
    return 0;
}

void CVorCliApp::moduleChanged(CVorCliMod& module, ModuleChange change)
{
    if (change == ModuleChange::MessagesWaiting)
        module.MessageOn();
    else if (change == ModuleChange::Error)
        moduleLog(module.moduleName(), 2,
                  QStringLiteral("%1::SetError").arg(module.metaObject()->className()), module.lastError());
}

void CVorCliApp::moduleLog(const QString& module, int level, const QString& source, const QString& text)
{
    // Source and text are filled in by one call, so a "%4" within the source is not taken for the
    // text's place.
    const QString line = QStringLiteral("%1 %2 %3: %4").arg(module).arg(level).arg(source, text);
    if (level <= 2)
        qCWarning(moduleLogCategory).noquote() << line;
    else
        qCDebug(moduleLogCategory).noquote() << line;
}

// Runs inside the module's base constructor, before any subclass part exists; only store the
// pointer here.
void CVorCliApp::addModule(CVorCliMod* module)
{
    m_modules.append(module);
}

void CVorCliApp::removeModule(CVorCliMod* module)
{
    m_modules.removeAll(module);
}
