/*
 * Ties a module window to its application: it registers the module, passes on server messages,
 * keeps the list of its tools and reports state changes to the host. A signal from the
 * subscription object goes to the host, and MessageGet() then drains the queue into MessageData().
 * Tools are listed under a mutex, since their threads may touch the list too, and leave it when
 * they finish or the module goes. Without an application the module still works as a plain window,
 * with calls to the host doing nothing.
 */
#include "client/CVorCliMod.h"

#include "client/CPopMessageBox.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolLoadFile.h"
#include "data/Files.h"

#include <QFileInfo>
#include <QTimer>

CVorCliMod::CVorCliMod(CVorCliApp* app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    // m_abo stays null as well then, which is why later methods test for either.
    if (!m_app)
        return;
    m_app->addModule(this);
    m_abo = std::make_unique<CVorCliAbo>(m_app->session());
    connect(m_abo.get(), &CVorCliAbo::signal_messagesWaiting, this,
            [this] { m_app->moduleChanged(*this, ModuleChange::MessagesWaiting); });
    connect(m_app, &CVorCliApp::signal_modNotify, this, &CVorCliMod::slot_modNotify);
}

CVorCliMod::~CVorCliMod()
{
    // Tools may still be running, and would report to a module that is half gone.
    const QList<CVorToolObject*> tools = toolList();
    // Every tool is asked to stop before the first join, so they wind down side by side rather
    // than one after another. Disconnecting first keeps a finishing tool from calling
    // slot_toolFinished() on this module.
    for (CVorToolObject* tool : tools) {
        tool->disconnect(this);
        tool->setState(CVorToolObject::StopAsked);
    }
    for (CVorToolObject* tool : tools)
        tool->join();
    qDeleteAll(toolList());
    if (m_app)
        m_app->removeModule(this);
}

CVorCliSes* CVorCliMod::ses() const
{
    return m_app ? m_app->session() : nullptr;
}

void CVorCliMod::setFlag(Flag flag, bool on)
{
    m_flags = on ? m_flags | flag : m_flags & ~flag;
}

QList<CVorToolObject*> CVorCliMod::toolList() const
{
    const std::lock_guard lock(m_toolMutex);
    // A copy of its own: a shared one would be read here while a tool's thread appends to the original
    // in place once the copy has gone, with nothing but the share count between them.
    return {m_tools.begin(), m_tools.end()};
}

void CVorCliMod::addTool(CVorToolObject* tool)
{
    const std::lock_guard lock(m_toolMutex);
    m_tools.append(tool);
    tool->m_listed = true;
}

void CVorCliMod::removeTool(CVorToolObject* tool)
{
    const std::lock_guard lock(m_toolMutex);
    m_tools.removeAll(tool);
    tool->m_listed = false;
}

int CVorCliMod::MessageGet()
{
    if (!m_abo)
        return 0;
    // The whole queue must be taken: a new announcement comes only when an empty queue fills, so
    // messages left behind would wait unannounced.
    std::vector<NUXCliParam> messages = m_abo->takeMessages();
    for (NUXCliParam& message : messages)
        MessageData(&message);
    return int(messages.size());
}

void CVorCliMod::RestructureBegin(const QString& job)
{
    // Jobs may nest, but only the latest name is kept; the end of an inner job does not bring back
    // the outer one.
    m_jobName = job;
    ++m_moduleBusy;
}

void CVorCliMod::RestructureEnd()
{
    // Begin, Begin, End leaves the count at 1 and returns; the second End reaches 0 and goes on.
    // An End without a Begin is ignored.
    if (m_moduleBusy == 0 || --m_moduleBusy > 0)
        return;
    // After the caller has finished its job, and only if no new one has begun meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (m_moduleBusy == 0)
            slot_endRestructure();
    });
}

// Drops all open jobs without scheduling slot_endRestructure(); the Ends still to come find 0 and
// do nothing.
void CVorCliMod::RestructureReset()
{
    m_moduleBusy = 0;
}

CVorToolObject* CVorCliMod::doLoadFile(const QString& file, const QString& folder, const QString&)
{
    if (!m_app)
        return nullptr;
    const auto directory = pathInside(m_app->rootDir + QStringLiteral("files"), folder);
    // Only tested, to turn away a path such as "forms/" that names no file; the tool receives
    // `file` whole. Callers must expect null.
    const QString name = QFileInfo(file).fileName();
    if (!directory || name.isEmpty())
        return nullptr;
    return new CVorToolLoadFile(this, file, *directory);
}

CVorToolObject* CVorCliMod::doLoadForm(const QString& file, const QString& folder, const QString& params)
{
    // Forms and other files come from the same store of the server.
    return doLoadFile(file, folder, params);
}

int CVorCliMod::doCall(int code, void* block)
{
    return m_app ? m_app->hostCall(*this, code, block) : 0;
}

void CVorCliMod::SetIsAlarm(bool alarm)
{
    if (m_alarm == alarm)
        return;
    // Stored before the host is told, because the host reads the new state back from the module.
    m_alarm = alarm;
    if (m_app)
        m_app->moduleChanged(*this, ModuleChange::Alarm);
}

void CVorCliMod::SetIsEdit(bool edit)
{
    if (isEdit() == edit)
        return;
    setFlag(FlagEdited, edit);
    if (m_app)
        m_app->moduleChanged(*this, ModuleChange::Edit);
}

void CVorCliMod::SendNotify(int what)
{
    if (what == 1 && m_app)
        m_app->moduleChanged(*this, ModuleChange::Caption);
}

void CVorCliMod::SendUserActveNotify()
{
    if (m_app)
        m_app->moduleChanged(*this, ModuleChange::UserActive);
}

void CVorCliMod::ToolNoActiveClear()
{
    // The loop runs over a copy, so it stays valid even if the list changes meanwhile.
    for (CVorToolObject* tool : toolList()) {
        if (tool->hasEnded())
            delete tool;
    }
}

QString CVorCliMod::styleTreePassport() const
{
    return QStringLiteral("QTreeView { alternate-background-color: #f2f4f7; show-decoration-selected: 1; }"
                          "QTreeView::item { padding: 2px 4px; }"
                          "QTreeView::item:selected { background: #cfe0f5; color: black; }"
                          "QHeaderView::section { padding: 3px 6px; font-weight: bold; }");
}

// The interface passes both by value.
void CVorCliMod::slot_modNotify(QString, QVariant) {} // NOLINT(performance-unnecessary-value-param)

void CVorCliMod::slot_toolFinished()
{
    auto* tool = qobject_cast<CVorToolObject*>(sender());
    if (!tool)
        return;
    // Off the list first, so that neither the destructor nor ToolNoActiveClear() deletes the tool
    // a second time. Deletion is deferred because the tool is the sender of the signal being
    // handled.
    removeTool(tool);
    tool->deleteLater();
}

void CVorCliMod::PopMessageBoxCreate()
{
    if (m_messageBox)
        return;
    m_messageBox = new CPopMessageBox(this);
    m_messageBox->owner = this;
}

void CVorCliMod::slot_popMessageBoxClicked(QAbstractButton*)
{
    if (m_messageBox)
        m_messageBox->hide();
}

void CVorCliMod::slot_endRestructure() {}
