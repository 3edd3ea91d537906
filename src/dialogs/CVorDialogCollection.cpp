#include "dialogs/CVorDialogCollection.h"

#include <algorithm>

namespace {

struct KindMask {
    int kind;
    int mask;
};

/// Composite windows register to be reached by a freeze, not to freeze anything themselves.
constexpr KindMask freezeMasks[] = {
    {1, CVorDialogCollection::allBits},
    {CVorDialogCollection::FileDialog, CVorDialogCollection::allBits},
    {CVorDialogCollection::CompositeWindow, 0},
    {CVorDialogCollection::ControlPopup, CVorDialogCollection::allBits},
    {6, CVorDialogCollection::allBits},
    {7, CVorDialogCollection::allBits},
    {CVorDialogCollection::DetailLevels, CVorDialogCollection::ViewInteraction},
    {CVorDialogCollection::SetMark, CVorDialogCollection::allBits},
};

} // namespace

CVorDialogCollection::~CVorDialogCollection()
{
    clear();
}

std::optional<int> CVorDialogCollection::freezeMask(int kind)
{
    for (const KindMask& row : freezeMasks)
        if (row.kind == kind)
            return row.mask;
    return std::nullopt;
}

bool CVorDialogCollection::add(QWidget* widget, int kind)
{
    if (!widget || find(widget) != m_entries.end())
        return false;
    m_entries.push_back({widget, kind});
    // A window deleted without saying that it closed must not keep the scheme frozen for good.
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
        if (const auto entry = find(gone); entry != m_entries.end())
            drop(entry);
    });
    if (const auto mask = freezeMask(kind))
        emit signalVorDialogCollectionDisable(*mask);
    return true;
}

bool CVorDialogCollection::remove(QWidget* widget)
{
    const auto entry = find(widget);
    if (!widget || entry == m_entries.end())
        return false;
    disconnect(widget, &QObject::destroyed, this, nullptr);
    drop(entry);
    return true;
}

void CVorDialogCollection::clear()
{
    for (const VORDIALOGCOLLECTION_struct& entry : m_entries)
        disconnect(entry.widget, &QObject::destroyed, this, nullptr);
    m_entries.clear();
}

int CVorDialogCollection::getIndexByWidget(QWidget* widget) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].widget == widget)
            return int(i);
    return -1;
}

QList<QWidget*> CVorDialogCollection::windows(int kind) const
{
    QList<QWidget*> found;
    for (const VORDIALOGCOLLECTION_struct& entry : m_entries)
        if (entry.kind == kind)
            found.append(entry.widget);
    return found;
}

std::vector<VORDIALOGCOLLECTION_struct>::iterator CVorDialogCollection::find(const QObject* widget)
{
    // Compared as objects: a window being destroyed is no longer a widget, yet still has its entry.
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [widget](const VORDIALOGCOLLECTION_struct& entry) {
                            return static_cast<const QObject*>(entry.widget) == widget;
                        });
}

void CVorDialogCollection::drop(std::vector<VORDIALOGCOLLECTION_struct>::iterator entry)
{
    m_entries.erase(entry);
    // The release is all or nothing: any window but a composite one holds it back, whatever it froze.
    const bool holding =
        std::any_of(m_entries.begin(), m_entries.end(),
                    [](const VORDIALOGCOLLECTION_struct& left) { return left.kind != CompositeWindow; });
    if (!holding)
        emit signalVorDialogCollectionEnable(allBits);
}
