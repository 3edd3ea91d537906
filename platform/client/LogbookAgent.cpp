#include "client/LogbookAgent.h"

#include "client/CPopLogbookRecord.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliMod.h"
#include "client/CVorToolObjName.h"
#include "client/CVorToolPermission.h"
#include "data/ServerText.h"

namespace {

/// The right that writing in the log needs; it is held for no object in particular.
const QString operLogRight = QStringLiteral("OperLog");

} // namespace

LogbookAgent::LogbookAgent(QObject* parent) : QObject(parent) {}

void LogbookAgent::init(CVorCliMod* module)
{
    m_module = module;
}

bool LogbookAgent::isRecordCreatable()
{
    if (!m_module)
        return false;
    CVorToolPermission permission(m_module);
    // Asked while a menu is built: its end is no concern of the module's report of its tools.
    disconnect(&permission, &CVorToolObject::signal_synch_finished, m_module, &CVorCliMod::slot_toolFinished);
    permission.permission = operLogRight;
    return permission.Perform(false) && permission.result;
}

void LogbookAgent::createRecord(const QString& key)
{
    if (!m_module || key.isEmpty())
        return;
    CVorToolObjName names(m_module);
    disconnect(&names, &CVorToolObject::signal_synch_finished, m_module, &CVorCliMod::slot_toolFinished);
    names.keys = {toServerText(key)};
    QString name = key;
    if (names.Perform(false) && !names.names.empty())
        name = names.names.front().name;
    if (!m_window)
        m_window = new CPopLogbookRecord(m_module, m_module->ses());
    m_window->setObject(key, name);
    m_window->moveToCenter();
    m_window->moveToTop();
}
