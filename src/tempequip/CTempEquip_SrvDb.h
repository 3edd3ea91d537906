#pragma once

#include "data/CNUArray.h"
#include "tempequip/TTempElementsData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

class CVorCliMod;
class CVorCliSes;
class CVorSchemeView;

/// One row of "Terminal".
struct TerminalDBTable_struct {
    QString keyLink;
    int sequenceNumber = 0; ///< From 1 on its equipment.
    QString connectivityNodeKey;
    QString conductingEquipmentKey;
};

/// All terminals of one piece of conducting equipment, in the order of the "Terminal" rows.
struct SortedConductingEquipment_struct {
    QString key;
    QStringList terminalKeys;
    QStringList nodeKeys;
    QList<int> sequenceNumbers;
};

/// All terminals at one connectivity node, in the order of the "Terminal" rows.
struct SortedConnectivityNode_struct {
    QString key;
    QStringList terminalKeys;
    QStringList equipmentKeys;
    QList<int> sequenceNumbers;
};

/// A temporary element in place that uses an inventory item.
struct TemporaryElementsLog_struct {
    QString keyLink;
    QString temporaryElementKey;
    QString comment;
    /// A user key, or that user's last name where the viewer knows the user.
    QString creator;
    /// Local time, "yyyy.MM.dd hh:mm:ss".
    QString timeCreate;
};

/// A portable ground of the inventory.
struct GroundingImpedance_struct {
    QString keyLink;
    QString name;
    double r = 0;
    double x = 0;
    double groundWireCrossSection = 0;
    double verificationDate = 0;
    double dateOfNextVerification = 0;
    QString labName;
    QString assetKey;
    QString orgAssetOwnerKey;
    QString inventoryNumber;
    QString serialNumber;
    bool free = true;
};

/// An inventory item that has no data of its own beyond its asset.
struct TInventoryItem_struct {
    QString keyLink;
    QString name;
    QString assetKey;
    QString orgAssetOwnerKey;
    QString inventoryNumber;
    QString serialNumber;
    bool free = true;
};
struct Jumper_struct : TInventoryItem_struct {
};
struct PortableGenerator_struct : TInventoryItem_struct {
};
struct InsulatingCap_struct : TInventoryItem_struct {
};

/// The reader of server reference data for the temporary-equipment dialogs and the terminal-number
/// conversion: whole tables and single objects, kept in record arrays and in lists of plain records it
/// owns, and two sorted indexes over "Terminal", by conducting equipment and by connectivity node. An
/// instance serves one job; every request is synchronous, on the GUI thread.
class CTempEquip_SrvDb
{
public:
    /// `module` is kept as the viewer when it is one.
    CTempEquip_SrvDb(CVorCliSes* session, CVorCliMod* module);
    ~CTempEquip_SrvDb();
    CTempEquip_SrvDb(const CTempEquip_SrvDb&) = delete;
    CTempEquip_SrvDb& operator=(const CTempEquip_SrvDb&) = delete;

    /// Empties the organisations, the inventory and the lists; the terminal and log tables, the node
    /// index and the inventory data stay.
    void clear();

    /// "Table,field,field" into the array; false when the request failed (the array is left as it was).
    bool FillCmdArray(std::string request, CNUArray& into);
    /// The object's record; false when there is none.
    bool GetRecByKey(std::string key, CNUArray& into);
    /// A text field of the object's record, "" when there is none.
    QString getPropertyValue(QString key, QString property);

    bool FillCNUArray_Terminal();
    void initSortedConductingEquipment();
    void initSortedConnectivityNode();
    int getConductingEquipmentIndex(const QString& key) const;
    int getConnectivityNodeIndex(const QString& key) const;
    SortedConductingEquipment_struct* getSortedConductingEquipmentByIndex(int index) const;
    SortedConnectivityNode_struct* getSortedConnectivityNodeByIndex(int index) const;

    bool FillCNUArray_TemporaryElementsLog();
    bool FillCNUArray_Organizations();
    bool FillCNUArray_GroundingImpedance();
    bool FillCNUArray_Jumper();
    bool FillCNUArray_PortableGenerator();
    bool FillCNUArray_InsulatingCap();
    /// No temporary element in place uses the item.
    bool isTemporaryElementFree(const QString& key) const;

    CNUArray terminalTable;
    CNUArray logTable;
    CNUArray organizationsTable;
    CNUArray groundingImpedanceTable;
    CNUArray jumperTable;
    CNUArray portableGeneratorTable;
    CNUArray insulatingCapTable;
    int terminalCount = 0;
    QVector<TerminalDBTable_struct*> terminals;
    int conductingEquipmentCount = 0;
    QStringList conductingEquipmentKeys;
    QVector<SortedConductingEquipment_struct*> sortedConductingEquipment;
    int connectivityNodeCount = 0;
    QStringList connectivityNodeKeys;
    QVector<SortedConnectivityNode_struct*> sortedConnectivityNodes;
    QVector<TemporaryElementsLog_struct*> logRecords;
    QVector<GroundingImpedance_struct*> groundingImpedances;
    QVector<Jumper_struct*> jumpers;
    QVector<PortableGenerator_struct*> portableGenerators;
    QVector<InsulatingCap_struct*> insulatingCaps;
    TTempElementsData inventoryData;
    CVorCliSes* const session;
    CVorSchemeView* const view;

private:
    /// Loads a table once, keyed on "KeyLink" alone; false when it failed or has no rows.
    bool loadKeyed(CNUArray& table, const char* request);
    template <class Item>
    void completeItems(QVector<Item*>& list, const CNUArray& table);
};

/// `GetRecByKey` through a session of the caller's.
bool GetRecByKey_TempEquip(CVorCliSes* session, std::string key, CNUArray& into);
/// A field of the object's record as text by its value type: numbers in decimal, texts decoded; ""
/// for an unknown object or field, or a value of another type.
QString getPropertyValue_TempEquip(CVorCliSes* session, QString key, QString property);
