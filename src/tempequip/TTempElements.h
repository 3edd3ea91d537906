#pragma once

#include "data/CNUArray.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class CVorSchemeView;
class TEventNciParse;
class TSchHintContent;
class TSchBindTech;
struct TempEquip_struct;

/// The viewer's temporary elements: the rows of "TemporaryElementsLog" in place for the scheme and time
/// shown, and the names of the inventory items they use. The "values" tool fills the log on its thread;
/// after that it lives on the GUI thread, where only the server's change events change it. It places the
/// rows on the scheme, lists them, and writes the setting and removal of elements with their journal
/// events; a write changes nothing here, since every row comes back to every workstation as a change
/// event.
class TTempElements
{
public:
    /// One terminal of `GetTermProps`.
    struct TTermPropDef {
        TSchBindTech* tech = nullptr;
        TSchBindTech* neighbour = nullptr;
        QByteArray terminalKey;
        int terminalNumber = 0;
        /// Only a terminal that was found can be de-energised.
        bool energised = false;
        bool found() const { return !terminalKey.isEmpty(); }
    };

    explicit TTempElements(CVorSchemeView* view) : view(view) {}

    /// The name of a temporary element's type code, or a note that the code is unknown.
    static QString TempType(int typeTempElem);
    /// The "name_" of an inventory item, cached; empty when there is none. May ask the server once.
    QString TempName(const NURVar& key);

    /// For each pair (equipment runtime id, neighbour runtime id, 0 for none), the equipment's terminal
    /// at that neighbour and whether it is energised; entries stay in order, found or not.
    QList<TTermPropDef> GetTermProps(const QList<QPair<int, int>>& pairs);
    /// The keys of an equipment's terminals, by sequence number; empty when the server has none.
    QList<QByteArray> firstTerminals(const QByteArray& equipmentKey);

    /// Removes every element from the scheme and the list, and empties the log.
    void Clear();
    /// The same as `Clear`; the log of a time is read by the "values" tool.
    void Load(double time);
    /// Elements are written, never changed from the scheme: nothing, false.
    bool UpdateFromSch(TempEquip_struct* record);
    /// Draws every row of the log that fits the scheme; a failed look-up of the terminals is told.
    void PlaceToScheme();

    /// Writes a new row for the record; 0 when the row was not written, which `lastError` then tells.
    /// Refused in archive time.
    int AppendToSch(const TempEquip_struct* record);
    /// Closes the record's row with the remover and the time; 0 when it was not written.
    int DeleteFromSch(const TempEquip_struct* record);
    /// Writes the array's first row and, once the server took it, its journal event with its HTML.
    int PostAndEvent(CNUArray& array);
    /// Why the last write was refused, for the operator; empty after a write that was done.
    const QString& lastError() const { return m_lastError; }

    /// Follows the server's changes of the log and of the inventory items' names.
    void UpdateFromNci(TEventNciParse& event);

    /// Puts one row of the log into the list window, when that window exists and the row is drawn.
    void doTempToForm(const NURData* row, bool refill);
    /// Fills a new list window from the log.
    void fillList();
    /// The hint's rows of an element: every element in place on its equipment, each with its type, item,
    /// time, author and equipment.
    void addHintRows(TSchHintContent& content, const TempEquip_struct& record);

    /// The log's element type of a placement kind, 0 for a kind outside 1 to 9.
    static int typeOfKind(int kind);
    /// The journal event codes of setting and of removing an element of a type.
    static constexpr int setCode(int type) { return 4000 + type; }
    static constexpr int removedCode(int type) { return 4010 + type; }

    CVorSchemeView* const view;
    /// Keyed on "KeyLink" alone.
    CNUArray tempLog;
    /// "KeyLink", "ClassName", "description", "localName", "name_"; keyed on "KeyLink" alone.
    CNUArray tempNames;

private:
    int refuse(const QString& why);
    void insertFromNci(TEventNciParse& event);
    /// The equipment binding a key field of a row names; null when the scheme binds none.
    const TSchBindTech* techOfRow(const NURData* row, const char* field) const;

    QString m_lastError;
};
