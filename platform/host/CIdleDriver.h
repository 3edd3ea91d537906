#pragma once

#include <QObject>

#include <functional>

/// Calls its function each time the GUI thread's event loop is about to wait, once something has
/// happened since the last call. It owns nothing but that function: there is no timer, so an idle
/// workstation sleeps.
class CIdleDriver : public QObject
{
    Q_OBJECT

public:
    explicit CIdleDriver(std::function<void()> onIdle, QObject* parent = nullptr);
    ~CIdleDriver() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aboutToBlock();

    std::function<void()> onIdle;
    bool due = true;
    bool running = false;
};
