/*
 * Shows the open modules as tabs, or a centred notice when there are none. The tab widget itself
 * is the list of modules that the workstation works from, so nothing has to be kept in step with
 * it. Closing a tab or choosing the wall only emits a signal; the workstation stops and deletes
 * the module, and calls removeModule() in between.
 */
#include "host/CWorkstationWindow.h"

#include "client/CPopMessageBox.h"
#include "client/CVorCliMod.h"

#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>

namespace {

constexpr QSize startSize(1280, 800);

} // namespace

CWorkstationWindow::CWorkstationWindow(const QString& title)
    : pages(new QStackedWidget), tabs(new QTabWidget), box(nullptr)
{
    setWindowTitle(title);
    resize(startSize);

    auto* empty = new QLabel(QStringLiteral("Нет открытых модулей"));
    empty->setAlignment(Qt::AlignCenter);
    QFont larger = empty->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.3);
    empty->setFont(larger);
    empty->setForegroundRole(QPalette::Dark);
    tabs->setDocumentMode(true);
    tabs->setTabsClosable(true);
    // Dragging a tab changes the order that modules() returns, and with it the order in which the
    // profiles are stored.
    tabs->setMovable(true);
    connect(tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (auto* module = qobject_cast<CVorCliMod*>(tabs->widget(index)))
            emit moduleCloseRequested(module);
    });
    QMenu* modulesMenu = menuBar()->addMenu(QStringLiteral("Модули"));
    modulesMenu->addAction(QStringLiteral("Видеостена"), this, &CWorkstationWindow::wallRequested);
    // The notice has to be page 0, since removeModule() returns to it by that index.
    pages->addWidget(empty);
    pages->addWidget(tabs);
    setCentralWidget(pages);
    box = new CPopMessageBox(pages);
}

CWorkstationWindow::~CWorkstationWindow() = default;

void CWorkstationWindow::addModule(CVorCliMod* module)
{
    tabs->addTab(module, QString());
    // A module may have made itself a window of its own; on a tab it is a page.
    if (module->isWindow())
        module->setWindowFlags(module->windowFlags() & ~Qt::Window);
    // Needs the tab to exist already, because it looks the module up by index; the tab was added
    // without a text.
    updateModule(module);
    pages->setCurrentWidget(tabs);
    // Comes last because changing a widget's window flags hides it.
    showModule(module);
}

void CWorkstationWindow::removeModule(CVorCliMod* module)
{
    const int index = tabs->indexOf(module);
    if (index < 0)
        return;
    tabs->removeTab(index);
    module->hide();
    // removeTab() does not delete the page. The window stays its parent, so the module has an
    // owner until the workstation deletes it.
    module->setParent(this);
    if (tabs->count() == 0)
        pages->setCurrentIndex(0);
}

void CWorkstationWindow::showModule(CVorCliMod* module)
{
    module->show();
    tabs->setCurrentWidget(module);
}

void CWorkstationWindow::updateModule(CVorCliMod* module)
{
    const int index = tabs->indexOf(module);
    // A change reported by a module that has no tab is ignored.
    if (index < 0)
        return;
    QString caption = module->caption();
    if (caption.isEmpty())
        caption = module->windowTitle();
    if (caption.isEmpty())
        caption = module->moduleName();
    tabs->setTabText(index, caption);
    tabs->setTabToolTip(index, module->description());
    tabs->setTabIcon(index, module->isAlarm() ? QIcon(QStringLiteral(":/host/alarm.svg")) : QIcon());
    // The status bar appears with the first error, so that a quiet window has none.
    if (!module->lastError().isEmpty())
        statusBar()->showMessage(QStringLiteral("%1: %2").arg(caption, module->lastError()));
}

QList<CVorCliMod*> CWorkstationWindow::modules() const
{
    QList<CVorCliMod*> result;
    for (int i = 0; i < tabs->count(); ++i)
        if (auto* module = qobject_cast<CVorCliMod*>(tabs->widget(i)))
            result << module;
    return result;
}

QString CWorkstationWindow::tabText(CVorCliMod* module) const
{
    // A module without a tab has index -1, for which Qt returns an empty text.
    return tabs->tabText(tabs->indexOf(module));
}

bool CWorkstationWindow::hasAlarmSign(CVorCliMod* module) const
{
    // Index -1 gives a null icon, so a module without a tab counts as having no alarm.
    return !tabs->tabIcon(tabs->indexOf(module)).isNull();
}

void CWorkstationWindow::tell(const QString& title, const QString& text)
{
    box->setMessage(title, text, CPopMessageBox::Information, CPopMessageBox::OkOnly, nullptr);
    box->moveToCenter();
}
