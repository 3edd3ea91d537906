#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

/// An action of a module window that also answers its key through a shortcut of the window's own, so
/// that the key works while the action sits in no menu or tool bar, and whose enabled state a member
/// function of the owner sets at every idle call. It owns that shortcut.
///
/// It declares no meta-object: a slot that tells its senders apart by class name sees a plain action.
template <typename Owner>
class CVorAction : public QAction
{
public:
    using Slot = void (Owner::*)();
    using UpdateFunction = void (Owner::*)(QAction*);

    CVorAction(const QIcon& icon, const QString& text, Owner* owner, Slot slot, const QKeySequence& key,
               UpdateFunction updateFunction)
        : QAction(icon, text, owner), owner(owner), updateFunction(updateFunction)
    {
        connect(this, &QAction::triggered, owner, slot);
        setShortcut(key);
        // Menus still show the key, but in the window only the shortcut answers it: two owners of one key
        // would make it ambiguous, and the toolkit then hands each press to one of them in turn.
        setShortcutContext(Qt::WidgetShortcut);
        ownShortcut = new QShortcut(key, owner, nullptr, nullptr, Qt::WindowShortcut);
        connect(ownShortcut.data(), &QShortcut::activated, owner, slot);
        connect(ownShortcut.data(), &QShortcut::activatedAmbiguously, owner, slot);
    }

    ~CVorAction() override
    {
        // The shortcut is a child of the window, which may already have deleted it.
        delete ownShortcut.data();
    }

    CVorAction(const CVorAction&) = delete;
    CVorAction& operator=(const CVorAction&) = delete;

    /// The window's own shortcut with the action's key; an update function that disables the action
    /// disables it too, or the key would go on working.
    QShortcut* windowShortcut() const { return ownShortcut; }

    /// Lets the owner set the enabled state; nothing without an update function.
    void update()
    {
        if (updateFunction)
            (owner->*updateFunction)(this);
    }

private:
    Owner* owner;
    UpdateFunction updateFunction;
    /// Not named after the action's own key, which it would hide.
    QPointer<QShortcut> ownShortcut;
};

/// Sets the enabled state of an action of the template and of its own shortcut, which has to follow.
template <typename Owner>
void setEnabledWithKey(QAction* action, bool enabled)
{
    action->setEnabled(enabled);
    if (QShortcut* shortcut = static_cast<CVorAction<Owner>*>(action)->windowShortcut())
        shortcut->setEnabled(enabled);
}
