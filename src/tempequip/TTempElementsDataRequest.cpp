/*
 * Sends the inventory script to the server's calculator with the equipment key and the table name,
 * waits for the reply and unpacks it into the arrays of TTempElementsData. The script assigns its
 * result on the last line, after every early exit, so RequestData accepts nothing but an array of
 * three elements. Each table is then copied out of the answer by take, and keyOn sets the search
 * keys of the items and the organisations.
 */
#include "tempequip/TTempElementsData.h"

#include "client/CVorCliSes.h"
#include "data/Keys.h"
#include "data/Packing.h"

#include <QTextCodec>

// The inventory request: one script run by the server's calculator, which filters the inventory table
// of an element kind by the voltage level of the target equipment and by service, marks the items used
// by elements in place, and collects the owning organisations with all their parents.

namespace {

/// The script is defined under a name of its own at each request, so that requests never meet.
constexpr char inventoryScript[] = R"(f%1(pEquiKey, pTempTbl) {
  var KEY_LINK = 0;
  var KEY_DES = 1;
  var tInv = _ModelTableByName(pTempTbl);
  var tOrg = _ModelTableByName("Organizations");
  var tLog = _ModelTableByName("TemporaryElementsLog");
  var tObj = _ModelTableByName("IdentifiedObject");
  var tEqu = _ModelTableByName("Equipment");
  var tAst = _ModelTableByName("Asset");
  if (type(tInv) != var_Tbl || type(tOrg) != var_Tbl || type(tLog) != var_Tbl || type(tObj) != var_Tbl
      || type(tEqu) != var_Tbl || type(tAst) != var_Tbl)
    exit;

  var o = CTblRecSeek(tObj, KEY_LINK, pEquiKey);
  var e = CTblRecSeek(tEqu, KEY_LINK, pEquiKey);
  if (type(o[0]) != var_Rec || type(e[0]) != var_Rec)
    exit;
  var voltage = CRecFldGet(e[0], "BaseVoltageKey");
  var tTarget = CTblNew();
  CTblFldAdd(tTarget, "KeyLink", fld_Char, 32);
  CTblFldAdd(tTarget, "ClassName", fld_Memo);
  CTblFldAdd(tTarget, "name_", fld_Memo);
  CTblFldAdd(tTarget, "normalyInService", fld_Bool);
  CTblFldAdd(tTarget, "BaseVoltageKey", fld_Memo);
  var r = CTblRecNew(tTarget);
  CRecFldPut(r, 0, pEquiKey);
  CRecFldPut(r, 1, CRecFldGet(o[0], "ClassName"));
  CRecFldPut(r, 2, CRecFldGet(o[0], "name_"));
  CRecFldPut(r, 3, CRecFldGet(e[0], "normalyInService"));
  CRecFldPut(r, 4, voltage);
  CTblRecPost(r);

  var tUsed = CTblNew();
  CTblFldAdd(tUsed, "KeyLink", fld_Char, 32);
  CTblKeyAdd(tUsed, "KeyLink");
  for (var i = 0; i < CTblRecCount(tLog); i++) {
    var l = CTblRec(tLog, KEY_DES, i);
    var destructed = CRecFldGet(l, "timeDestruct");
    if ((type(destructed) == var_Int || type(destructed) == var_Dbl) && destructed != 0)
      break;
    var used = CRecFldGet(l, "TemporaryElementKey");
    if (type(used) == var_Str && len(used) > 0) {
      var u = CTblRecNew(tUsed);
      CRecFldPut(u, 0, used);
      CTblRecPost(u);
    }
  }

  var tOrgs = CTblNew();
  CTblFldAdd(tOrgs, "KeyLink", fld_Char, 32);
  CTblFldAdd(tOrgs, "ParentKey", fld_Memo);
  CTblFldAdd(tOrgs, "name_", fld_Memo);
  CTblKeyAdd(tOrgs, "KeyLink");
  var tItems = CTblNew();
  CTblFldAdd(tItems, "KeyLink", fld_Char, 32);
  CTblFldAdd(tItems, "ClassName", fld_Memo);
  CTblFldAdd(tItems, "name_", fld_Memo);
  CTblFldAdd(tItems, "normalyInService", fld_Bool);
  CTblFldAdd(tItems, "BaseVoltageKey", fld_Memo);
  CTblFldAdd(tItems, "serialNumber", fld_Memo);
  CTblFldAdd(tItems, "inventoryNumber", fld_Memo);
  CTblFldAdd(tItems, "OrgAssetOwnerKey", fld_Memo);

  for (var j = 0; j < CTblRecCount(tInv); j++) {
    var key = CRecFldGet(CTblRec(tInv, KEY_LINK, j), 0);
    var ie = CTblRecSeek(tEqu, KEY_LINK, key);
    if (type(ie[0]) != var_Rec)
      continue;
    var inService = CRecFldGet(ie[0], "normalyInService");
    var itemVoltage = CRecFldGet(ie[0], "BaseVoltageKey");
    var assetKey = CRecFldGet(ie[0], "AssetKey");
    if (type(inService) != var_Int || inService == 0 || type(itemVoltage) != var_Str || itemVoltage != voltage
        || type(assetKey) != var_Str || len(assetKey) == 0)
      continue;
    var a = CTblRecSeek(tAst, KEY_LINK, assetKey);
    var io = CTblRecSeek(tObj, KEY_LINK, key);
    if (type(a[0]) != var_Rec || type(io[0]) != var_Rec)
      continue;
    var owner = CRecFldGet(a[0], "OrgAssetOwnerKey");
    var n = CTblRecNew(tItems);
    CRecFldPut(n, 0, key);
    CRecFldPut(n, 1, CRecFldGet(io[0], "ClassName"));
    CRecFldPut(n, 2, CRecFldGet(io[0], "name_"));
    CRecFldPut(n, 3, type(CTblRecSeek(tUsed, 0, key)[0]) == var_Rec ? 1 : 0);
    CRecFldPut(n, 4, voltage);
    CRecFldPut(n, 5, CRecFldGet(a[0], "serialNumber"));
    CRecFldPut(n, 6, CRecFldGet(a[0], "inventoryNumber"));
    CRecFldPut(n, 7, owner);
    CTblRecPost(n);

    var org = owner;
    while (type(org) == var_Str && len(org) > 0) {
      if (type(CTblRecSeek(tOrgs, 0, org)[0]) == var_Rec)
        break;
      var g = CTblRecSeek(tOrg, KEY_LINK, org);
      if (type(g[0]) != var_Rec)
        break;
      var parent = CRecFldGet(g[0], "ParentKey");
      var c = CTblRecNew(tOrgs);
      CRecFldPut(c, 0, org);
      CRecFldPut(c, 1, parent);
      CRecFldPut(c, 2, CRecFldGet(g[0], "name_"));
      CTblRecPost(c);
      org = parent;
    }
  }
  result = [tTarget, tItems, tOrgs];
})";

/// Copies an element of the answer, or marks the array as given no table.
void take(CNUArray& into, const CVar& element)
{
    const CNUArray* table = element.type() == CVarType::Tbl ? element.table() : nullptr;
    if (!table) {
        // The mark concerns this array alone: RequestData goes on with the others and still
        // returns true, so the status has to be read for each array.
        into.status = -3;
        return;
    }
    // The answer is a local of RequestData and dies with it, so the records have to be copied out.
    into = table->copy(NUACopyMode::Records);
}

/// Gives the array exactly these two keys, as keys 0 and 1.
void keyOn(CNUArray& array, const QByteArray& first, const QByteArray& second)
{
    if (!array.handle)
        return;
    // New keys are appended, so dropping from the front leaves these two. An array arriving with
    // one key has three after the adds and loses one; an array arriving with none has two and
    // skips the loop.
    array.KeyAdd(first);
    array.KeyAdd(second);
    while (NUAKeyCount(array.handle) >= 3)
        NUAKeyDel(array.handle, 0);
}

} // namespace

bool TTempElementsData::RequestData(CVorCliSes* session, const QString& equipmentKey,
                                    const QString& tableName)
{
    // Clearing comes before every check, so that even a missing session leaves no rows of an
    // earlier request behind.
    for (CNUArray* array : {&equipment, &items, &organizations})
        if (array->handle)
            NUAClearAll(array->handle);
    if (!session)
        return false;
    QTextCodec* codec = session->codec();
    // The script keeps an item only when it is in service, has the target's voltage and names an
    // asset. In the rows it returns, normalyInService is reused: 1 when an element in place uses
    // the item, 0 when none does. The log scan stops at the first row with a removal time, so it
    // depends on key 1 listing the rows in place first. The climb through the parent organisations
    // ends at one already collected, which also stops it on a loop of parents.
    const QByteArray script = codec->fromUnicode(
        QString::fromLatin1(inventoryScript).replace(QStringLiteral("%1"), QString::fromLatin1(GenGuid32())));
    // The order is that of the script's parameters, pEquiKey and then pTempTbl, in the same
    // encoding as the script text.
    CVar args(CVar::Array{CVar(codec->fromUnicode(equipmentKey)), CVar(codec->fromUnicode(tableName))});

    TCliReply reply(session);
    if (!session->CalcExec(script, &args, reply.slot()) || !reply.wait() || reply.code() != 0)
        return false;
    const QByteArray payload = reply.payload();
    CVar answer;
    // The size is checked here because the three elements are indexed below without further tests.
    if (payload.isEmpty() || CVarFromBuff(&answer, payload) != NUOk || answer.type() != CVarType::Arr
        || answer.items().size() != 3)
        return false;
    take(equipment, answer.items()[0]);
    take(items, answer.items()[1]);
    take(organizations, answer.items()[2]);
    // Key 0 finds a row by its own key; key 1 groups items by owner and organisations by parent,
    // by name within each group. The equipment table gets neither, as the script puts a single row
    // in it.
    keyOn(items, "KeyLink", "OrgAssetOwnerKey;name_");
    keyOn(organizations, "KeyLink", "ParentKey;name_");
    return true;
}
