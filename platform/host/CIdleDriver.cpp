#include "host/CIdleDriver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {

/// Repainting and relayout follow from what was done, not from anything new; were they to make the next
/// idle call due, an idle call that repaints would run without end.
bool bringsNothingNew(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildPolished:
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

} // namespace

CIdleDriver::CIdleDriver(std::function<void()> onIdle, QObject* parent)
    : QObject(parent), onIdle(std::move(onIdle))
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
            &CIdleDriver::aboutToBlock);
}

CIdleDriver::~CIdleDriver()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CIdleDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (!running && !bringsNothingNew(event->type()))
        due = true;
    return QObject::eventFilter(watched, event);
}

void CIdleDriver::aboutToBlock()
{
    // A dialog's own loop runs inside some module's slot; the module is not idle then.
    if (!due || running || QThread::currentThread()->loopLevel() > 1)
        return;
    due = false;
    running = true;
    onIdle();
    running = false;
}
