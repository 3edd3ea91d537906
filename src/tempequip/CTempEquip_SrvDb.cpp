/*
 * Fetches tables from the server as packed arrays and turns their rows into records that can be
 * searched in memory. Terminals are read first and then indexed twice, by equipment and by
 * connectivity node; each index is a sorted key list with one object per key at the same position.
 * Temporary elements are read from their own tables and completed with further requests for single
 * records. Whether such an element is free is judged from the log records, so the log has to be
 * filled before the element lists. The records are raw pointers owned by the class.
 */
#include "tempequip/CTempEquip_SrvDb.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/marks/TSchMarks.h"

#include <QTextCodec>

#include <algorithm>

namespace {

/// One packet request whose payload, field 2, is a packed table; false on any failure, the array as it was.
bool requestInto(CVorCliSes* session, const char* name, const std::string& data, CNUArray& into)
{
    if (!session)
        return false;
    TCliReply reply(session);
    // A non-zero reply code counts as a failure just like a missing reply, and nothing is unpacked
    // then.
    if (!session->PacketExec(name, data.data(), int(data.size()), reply.slot()) || !reply.wait()
        || !reply.get() || reply.code() != 0)
        return false;
    into.status = NUXArrayUnPack(into.handle, reply.payload());
    return into.status == NUOk;
}

/// The field of the array's first record whose name is exactly `name`; null when there is none.
const NURField* exactField(const CNUArray& array, const QByteArray& name)
{
    const NURType* type = array.type();
    if (!type)
        return nullptr;
    for (const NURField& field : type->fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

QString text(const NURData* rec, const char* field)
{
    return TSchMarks::text(rec, field);
}

void keyOnKeyLinkAlone(CNUArray& array)
{
    // The new key goes in before the loop deletes from the front, which relies on KeyAdd placing
    // it behind the keys the table came with.
    array.status = array.KeyAdd("KeyLink", 0);
    while (NUAKeyCount(array.handle) >= 2)
        NUAKeyDel(array.handle, 0);
}

/// The distinct keys of a list, in code-unit order.
QStringList sortedDistinct(QStringList keys)
{
    // std::unique drops only adjacent equals, so the sort has to come first. It also sets the
    // order that indexIn searches by.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Needs a list sorted in the same case-sensitive order as the comparison below; -1 means absent.
// Searching a,b,c,d for c, middle 1 is b, so low moves to 2, and middle 2 is c. One or two keys
// are simply scanned.
int indexIn(const QStringList& keys, const QString& key)
{
    if (keys.size() <= 2)
        return int(keys.indexOf(key));
    int low = 0;
    int high = int(keys.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = key.compare(keys[middle], Qt::CaseSensitive);
        if (order == 0)
            return middle;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

} // namespace

// The cast gives null for a null module or one that is not a scheme view.
// FillCNUArray_TemporaryElementsLog then asks the server instead of reading the view's store.
CTempEquip_SrvDb::CTempEquip_SrvDb(CVorCliSes* session, CVorCliMod* module)
    : session(session), view(qobject_cast<CVorSchemeView*>(module))
{}

CTempEquip_SrvDb::~CTempEquip_SrvDb()
{
    // The connectivity nodes are not touched by clear and are freed below. The other two lists are
    // empty by then, so deleting over them does nothing.
    clear();
    qDeleteAll(terminals);
    qDeleteAll(sortedConductingEquipment);
    qDeleteAll(sortedConnectivityNodes);
}

// Keys, counts and objects of the equipment index go together, because the index relies on equal
// positions. The terminal table keeps its rows, so a later FillCNUArray_Terminal rebuilds its
// records without a new request.
void CTempEquip_SrvDb::clear()
{
    for (CNUArray* table : {&organizationsTable, &groundingImpedanceTable, &jumperTable,
                            &portableGeneratorTable, &insulatingCapTable})
        NUAClearAll(table->handle);
    qDeleteAll(logRecords);
    logRecords.clear();
    qDeleteAll(groundingImpedances);
    groundingImpedances.clear();
    qDeleteAll(jumpers);
    jumpers.clear();
    qDeleteAll(portableGenerators);
    portableGenerators.clear();
    qDeleteAll(insulatingCaps);
    insulatingCaps.clear();
    qDeleteAll(terminals);
    terminals.clear();
    qDeleteAll(sortedConductingEquipment);
    sortedConductingEquipment.clear();
    terminalCount = 0;
    conductingEquipmentCount = 0;
    conductingEquipmentKeys.clear();
}

bool CTempEquip_SrvDb::FillCmdArray(std::string request, CNUArray& into)
{
    return requestInto(session, Packet::tableRecords, request, into);
}

bool CTempEquip_SrvDb::GetRecByKey(std::string key, CNUArray& into)
{
    return GetRecByKey_TempEquip(session, std::move(key), into);
}

bool GetRecByKey_TempEquip(CVorCliSes* session, std::string key, CNUArray& into)
{
    // An empty answer counts as a failure, which lets callers read row 0 without checking.
    return requestInto(session, Packet::recByKeyLink, key, into) && !into.isEmpty();
}

// Each call makes its own request. The field's raw text is decoded as Windows-1251 whatever the
// field's type, while getPropertyValue_TempEquip formats by type. An empty result can mean a
// failed request, a missing field or an empty value.
QString CTempEquip_SrvDb::getPropertyValue(QString key, QString property)
{
    CNUArray rec;
    if (!GetRecByKey(key.toStdString(), rec))
        return {};
    const NURField* field = exactField(rec, property.toUtf8());
    if (!field)
        return {};
    return QTextCodec::codecForName("Windows-1251")->toUnicode(NURGetTextRef(field, rec.at(0)));
}

QString getPropertyValue_TempEquip(CVorCliSes* session, QString key, QString property)
{
    CNUArray rec;
    if (!GetRecByKey_TempEquip(session, key.toStdString(), rec))
        return {};
    const NURField* field = exactField(rec, property.toUtf8());
    if (!field)
        return {};
    NURVar value;
    NURGetVal(field, rec.at(0), value);
    if (value.isNull())
        return {};
    switch (field->type) {
    case NURFieldType::Byte:
        // The cast keeps the byte within 0 to 255, so a value held as -56 reads 200.
        return QString::number(quint8(value.toInt()));
    case NURFieldType::Int32:
        return QString::number(value.toInt());
    case NURFieldType::Double:
        // Six significant digits are kept: 1234567 becomes 1.23457e+06.
        return QString::number(value.toDouble(), 'g', 6);
    case NURFieldType::Char:
        // A null session has already failed in GetRecByKey_TempEquip, so the codec is reached only
        // with a session.
        return session->codec()->toUnicode(value.toBytes());
    default:
        return {};
    }
}

// A table that has rows is taken as loaded and is not requested again. An empty answer returns
// false just as a failure does, so the next call asks once more. The request text names the table
// first and its columns after it.
bool CTempEquip_SrvDb::loadKeyed(CNUArray& table, const char* request)
{
    if (!table.isEmpty())
        return true;
    if (!FillCmdArray(request, table) || table.isEmpty())
        return false;
    keyOnKeyLinkAlone(table);
    return true;
}

bool CTempEquip_SrvDb::FillCNUArray_Terminal()
{
    if (!loadKeyed(terminalTable,
                   "Terminal,KeyLink,sequencenumber,ConnectivityNodeKey,ConductingEquipmentKey"))
        return false;
    // Records are appended, so filling twice without clear in between would double every terminal.
    for (const NURData* rec : terminalTable.records()) {
        auto* terminal =
            new TerminalDBTable_struct{text(rec, "KeyLink"), (*rec)["sequencenumber"].toInt(),
                                       text(rec, "ConnectivityNodeKey"), text(rec, "ConductingEquipmentKey")};
        terminals.append(terminal);
        ++terminalCount;
    }
    return true;
}

// The object for conductingEquipmentKeys[i] is sortedConductingEquipment[i], so both lists must be
// empty on entry and grow in the same order. For terminals T1 (equipment A, node N1, number 1), T2
// (B, N1, 1) and T3 (A, N2, 2) the keys are A,B, and A collects terminals T1,T3, nodes N1,N2 and
// numbers 1,2.
void CTempEquip_SrvDb::initSortedConductingEquipment()
{
    if (terminalCount < 1)
        return;
    QStringList keys;
    for (const TerminalDBTable_struct* terminal : std::as_const(terminals))
        keys.append(terminal->conductingEquipmentKey);
    conductingEquipmentKeys += sortedDistinct(keys);
    conductingEquipmentCount = int(conductingEquipmentKeys.size());
    for (const QString& key : std::as_const(conductingEquipmentKeys))
        sortedConductingEquipment.append(new SortedConductingEquipment_struct{key, {}, {}, {}});
    for (const TerminalDBTable_struct* terminal : std::as_const(terminals)) {
        const int index = getConductingEquipmentIndex(terminal->conductingEquipmentKey);
        if (index < 0 || index >= conductingEquipmentCount)
            continue;
        SortedConductingEquipment_struct* equipment = sortedConductingEquipment[index];
        // Appended together, so one index describes the same terminal in all three lists.
        equipment->terminalKeys.append(terminal->keyLink);
        equipment->nodeKeys.append(terminal->connectivityNodeKey);
        equipment->sequenceNumbers.append(terminal->sequenceNumber);
    }
}

// Groups the same terminals the other way: in the example of T1 to T3, N1 collects terminals T1,T2
// with equipment A,B. This lets a caller step from one piece of equipment to those it meets. The
// object list must be empty on entry, again because key and object share a position.
void CTempEquip_SrvDb::initSortedConnectivityNode()
{
    if (terminalCount < 1)
        return;
    QStringList keys;
    // Terminals without a node meet nothing, and must not meet each other as one node.
    for (const TerminalDBTable_struct* terminal : std::as_const(terminals))
        if (!terminal->connectivityNodeKey.isEmpty())
            keys.append(terminal->connectivityNodeKey);
    connectivityNodeKeys = sortedDistinct(keys);
    connectivityNodeCount = int(connectivityNodeKeys.size());
    for (const QString& key : std::as_const(connectivityNodeKeys))
        sortedConnectivityNodes.append(new SortedConnectivityNode_struct{key, {}, {}, {}});
    for (const TerminalDBTable_struct* terminal : std::as_const(terminals)) {
        // A terminal without a node gets -1, as the empty key was never listed, and is skipped.
        const int index = getConnectivityNodeIndex(terminal->connectivityNodeKey);
        if (index < 0 || index >= connectivityNodeCount)
            continue;
        SortedConnectivityNode_struct* node = sortedConnectivityNodes[index];
        node->terminalKeys.append(terminal->keyLink);
        node->equipmentKeys.append(terminal->conductingEquipmentKey);
        node->sequenceNumbers.append(terminal->sequenceNumber);
    }
}

int CTempEquip_SrvDb::getConductingEquipmentIndex(const QString& key) const
{
    return indexIn(conductingEquipmentKeys, key);
}

int CTempEquip_SrvDb::getConnectivityNodeIndex(const QString& key) const
{
    return indexIn(connectivityNodeKeys, key);
}

// Accepts the -1 of a failed lookup and answers null. The object stays owned by this class and is
// deleted by clear, so the pointer must not be kept beyond that.
SortedConductingEquipment_struct* CTempEquip_SrvDb::getSortedConductingEquipmentByIndex(int index) const
{
    return index >= 0 && index < sortedConductingEquipment.size() ? sortedConductingEquipment[index]
                                                                  : nullptr;
}

SortedConnectivityNode_struct* CTempEquip_SrvDb::getSortedConnectivityNodeByIndex(int index) const
{
    return index >= 0 && index < sortedConnectivityNodes.size() ? sortedConnectivityNodes[index] : nullptr;
}

// Entries are appended to logRecords in both branches, so the list should be empty on entry.
bool CTempEquip_SrvDb::FillCNUArray_TemporaryElementsLog()
{
    // An entry is in use when it names an element and no Destructor is recorded.
    const auto inUse = [](const NURData* rec) {
        return text(rec, "Destructor").isEmpty() && !text(rec, "TemporaryElementKey").isEmpty();
    };
    if (view) {
        const CNUArray& log = view->tempStore().tempLog;
        for (int i = 0; i < log.size(); ++i) {
            const NURData* rec = log.at(i);
            if (!rec || !inUse(rec))
                continue;
            auto* entry =
                new TemporaryElementsLog_struct{text(rec, "KeyLink"), text(rec, "TemporaryElementKey"),
                                                text(rec, "comment"), text(rec, "Creator"),
                                                NuxTime_to_DateTime((*rec)["timeCreate"].toDouble(), -1)
                                                    .toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"))};
            // Creator is looked up among the user rows and replaced by the last name when found;
            // otherwise the raw value stays. Without a view there is no such lookup.
            if (const NURData* user = view->markStore().userRows.find(0, (*rec)["Creator"]))
                entry->creator = text(user, "lastName");
            logRecords.append(entry);
        }
        // True even when the view's log has no entries, whereas the server branch reports an empty
        // log as false.
        return true;
    }
    // Emptied first so that every call fetches the log anew, unlike the tables behind loadKeyed.
    NUAClearAll(logTable.handle);
    if (!FillCmdArray(
            "TemporaryElementsLog,KeyLink,TemporaryElementKey,comment,Creator,timeCreate,Destructor",
            logTable)
        || logTable.isEmpty())
        return false;
    keyOnKeyLinkAlone(logTable);
    for (const NURData* rec : logTable.records())
        if (inUse(rec))
            logRecords.append(
                new TemporaryElementsLog_struct{text(rec, "KeyLink"), text(rec, "TemporaryElementKey"),
                                                text(rec, "comment"), text(rec, "Creator"),
                                                NuxTime_to_DateTime((*rec)["timeCreate"].toDouble(), -1)
                                                    .toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"))});
    return true;
}

bool CTempEquip_SrvDb::FillCNUArray_Organizations()
{
    // Only the table is kept; no records are built from its rows.
    return loadKeyed(organizationsTable, "Organizations,KeyLink,ParentKey,name_");
}

// Appends one item per row and then completes the whole list, so a list that is not empty on entry
// gets its old items queried again and its rows doubled. Completing takes five requests per item:
// 100 items make 500.
template <class Item>
void CTempEquip_SrvDb::completeItems(QVector<Item*>& list, const CNUArray& table)
{
    for (const NURData* rec : table.records()) {
        auto* item = new Item;
        item->keyLink = text(rec, "KeyLink");
        // Resolved at compile time, so the other item types need not have these members.
        if constexpr (std::is_same_v<Item, GroundingImpedance_struct>) {
            item->r = (*rec)["r"].toDouble();
            item->x = (*rec)["x"].toDouble();
            item->groundWireCrossSection = (*rec)["groundWireCrossSection"].toDouble();
            item->verificationDate = (*rec)["verificationDate"].toDouble();
            item->dateOfNextVerification = (*rec)["dateOfNextVerification"].toDouble();
            item->labName = text(rec, "labName");
        }
        list.append(item);
    }
    for (Item* item : list) {
        // Depends on the log records being loaded already: with none of them, every element reads
        // as free.
        item->free = isTemporaryElementFree(item->keyLink);
        item->name = getPropertyValue(item->keyLink, QStringLiteral("name_"));
        // Fetched before the next three values, which are read from the asset's record and not
        // from the element's own.
        item->assetKey = getPropertyValue(item->keyLink, QStringLiteral("AssetKey"));
        item->orgAssetOwnerKey = getPropertyValue(item->assetKey, QStringLiteral("OrgAssetOwnerKey"));
        item->inventoryNumber = getPropertyValue(item->assetKey, QStringLiteral("inventoryNumber"));
        item->serialNumber = getPropertyValue(item->assetKey, QStringLiteral("serialNumber"));
    }
}

bool CTempEquip_SrvDb::FillCNUArray_GroundingImpedance()
{
    // The electrical and verification values come with the table itself, so completeItems has only
    // the name and asset data left to request.
    if (!loadKeyed(groundingImpedanceTable,
                   "GroundingImpedance,KeyLink,r,x,groundWireCrossSection,verificationDate,"
                   "dateOfNextVerification,labName"))
        return false;
    completeItems(groundingImpedances, groundingImpedanceTable);
    return true;
}

bool CTempEquip_SrvDb::FillCNUArray_Jumper()
{
    // The table supplies just the keys; the rest comes from completeItems. A table without rows
    // gives false, as a failed request does.
    if (!loadKeyed(jumperTable, "Jumper,KeyLink"))
        return false;
    completeItems(jumpers, jumperTable);
    return true;
}

bool CTempEquip_SrvDb::FillCNUArray_PortableGenerator()
{
    if (!loadKeyed(portableGeneratorTable, "PortableGenerator,KeyLink"))
        return false;
    completeItems(portableGenerators, portableGeneratorTable);
    return true;
}

bool CTempEquip_SrvDb::FillCNUArray_InsulatingCap()
{
    if (!loadKeyed(insulatingCapTable, "InsulatingCap,KeyLink"))
        return false;
    completeItems(insulatingCaps, insulatingCapTable);
    return true;
}

bool CTempEquip_SrvDb::isTemporaryElementFree(const QString& key) const
{
    // The log records hold only entries in use, so a single one with this key means the element is
    // taken.
    return std::none_of(logRecords.begin(), logRecords.end(), [&](const TemporaryElementsLog_struct* entry) {
        return entry->temporaryElementKey == key;
    });
}
