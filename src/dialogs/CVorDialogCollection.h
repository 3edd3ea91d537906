#pragma once

#include <QObject>
#include <QWidget>

#include <optional>
#include <vector>

/// One registered pop-up: the window, which the registry never owns, and the kind it registered with.
struct VORDIALOGCOLLECTION_struct {
    QWidget* widget = nullptr;
    int kind = 0;
};

/// The registry of the pop-ups open over the scheme. It keeps them in registration order and tells the
/// viewer, through two signals, which parts of it to freeze while they are open and when to release
/// them; the viewer applies the masks. It owns its entries, never the windows.
class CVorDialogCollection : public QObject
{
    Q_OBJECT

public:
    /// The kinds that pop-ups register with.
    enum Kind {
        FileDialog = 2,
        CompositeWindow = 3,
        ControlPopup = 4,
        DetailLevels = 8,
        SetMark = 10,
    };

    /// The bits of a mask: what the viewer freezes and releases.
    enum MaskBit {
        /// The scheme views stop taking clicks on their elements.
        ViewInteraction = 1,
        /// The file, time, scale and scheme tool bars.
        ToolBars = 2,
        /// The scheme views themselves, disabled.
        Views = 4,
    };
    static constexpr int allBits = ViewInteraction | ToolBars | Views;

    CVorDialogCollection() = default;
    ~CVorDialogCollection() override;

    /// The mask that registering a window of that kind sends; none for kinds that freeze nothing.
    static std::optional<int> freezeMask(int kind);

    /// False, and nothing sent, when the window is already registered.
    bool add(QWidget* widget, int kind);
    /// False, and nothing sent, when the window is not registered.
    bool remove(QWidget* widget);
    /// Drops every entry and sends nothing.
    void clear();

    const std::vector<VORDIALOGCOLLECTION_struct>& entries() const { return m_entries; }
    /// The window's place in registration order; -1 when it is not registered.
    int getIndexByWidget(QWidget* widget) const;
    /// The registered windows of one kind, in registration order.
    QList<QWidget*> windows(int kind) const;

signals:
    void signalVorDialogCollectionDisable(int iCommand);
    void signalVorDialogCollectionEnable(int iCommand);

private:
    std::vector<VORDIALOGCOLLECTION_struct>::iterator find(const QObject* widget);
    void drop(std::vector<VORDIALOGCOLLECTION_struct>::iterator entry);

    std::vector<VORDIALOGCOLLECTION_struct> m_entries;
};
