/*
 * Finds the terminal where a piece of equipment meets a neighbour and tells whether it is under
 * voltage, caches the names of inventory items, and takes the drawn elements down. GetTermProps
 * turns runtime ids into bindings, fetches all neighbour links in one request, then reads the
 * voltage bit from each binding's measured state; single-terminal equipment goes through
 * firstTerminals instead. The name cache grows with the look-ups and outlives Clear, which empties
 * the log and the scheme.
 */
#include "tempequip/TTempElements.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CToolRecByKey.h"
#include "client/CVorToolGetTopoLinks.h"
#include "client/CVorToolRecByKeyLink.h"
#include "data/ServerText.h"
#include "data/protocol/TempEquipTypes.h"
#include "dialogs/CVorListDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/marks/TSchMarks.h"

namespace {

// TempName copies later answers into its cache by position, so each request has to use this one
// list in this order.
const QByteArray nameFields = QByteArrayLiteral("KeyLink,ClassName,description,localName,name_");

/// Whether terminal `number` of the equipment is under voltage. A terminal whose state the server has
/// not told, or told as invalid, counts as under voltage: nothing may be set on it as if it were dead.
bool isEnergised(const TSchBindTech& tech, int number)
{
    const TSchBindMeas* state = tech.stateMeas;
    if (!state || state->valueKind == MeasValueKind::None || (state->valueFlags & 0x1))
        return true;
    // The flags hold one bit per terminal, counted on from the row's base and wrapped at 32: with
    // a base of 30, terminal 3 reads bit (30 + 3 - 1) % 32 = 0. A set bit means dead, hence the
    // comparison with zero.
    const int bit = (SchSSLProp[SchSSLRow::DeEnergised].mask + number - 1) % 32;
    return (state->valueFlags & (1u << bit)) == 0;
}

} // namespace

QString TTempElements::TempType(int typeTempElem)
{
    return TempEquipTypes::name(typeTempElem);
}

int TTempElements::typeOfKind(int kind)
{
    // Several kinds share one type: kinds 3, 4 and 5 all give 2, while kind 8 reads types[7] and
    // gives 4.
    static constexpr int types[] = {1, 3, 2, 2, 2, 6, 7, 4, 5};
    return kind >= 1 && kind <= int(std::size(types)) ? types[kind - 1] : 0;
}

QString TTempElements::TempName(const NURVar& key)
{
    if (!key.isText() || key.toBytes().isEmpty())
        return {};
    const NURData* rec = tempNames.fieldCount() > 0 ? tempNames.find(0, key) : nullptr;
    if (!rec) {
        CVorToolRecByKeyLink tool(view);
        tool.keys = {key.toBytes()};
        tool.fields = {nameFields};
        // A failed or empty look-up is not cached, so the next call for the same key asks again.
        if (!tool.Perform(false) || tool.result.fieldCount() == 0 || tool.result.isEmpty())
            return {};
        // The first answer is copied whole, because it also brings the fields the cache lacks; it
        // is keyed before the find that follows.
        if (tempNames.fieldCount() == 0) {
            tempNames.status = NUACopy(tempNames.handle, tool.result.handle, NUACopyMode::Records);
            TSchMarks::keyOnKeyLink(tempNames);
            rec = tempNames.find(0, key);
        } else {
            NURData* added = tempNames.RecNew();
            const NURData* found = tool.result.at(0);
            for (int i = 0; i < tempNames.fieldCount(); ++i) {
                NURVar value;
                tool.result.GetVal(found, i, value);
                NURSetVal(NURTypFldN(tempNames.type(), i), added, value);
            }
            rec = tempNames.RecPost(added);
        }
    }
    return rec ? TSchMarks::text(rec, "name_") : QString();
}

QList<QByteArray> TTempElements::firstTerminals(const QByteArray& equipmentKey)
{
    CToolRecByKey tool(view);
    tool.tableName = QByteArrayLiteral("Terminal");
    tool.mode = 1;
    tool.keys = {NURVar::fixedText(equipmentKey)};
    if (!tool.Perform(false) || tool.result.isEmpty())
        return {};
    // The new key goes in last, and deleting from the front until one is left keeps just that one,
    // so the records come in sequence order.
    tool.result.KeyAdd("sequencenumber", 0);
    while (NUAKeyCount(tool.result.handle) >= 2)
        NUAKeyDel(tool.result.handle, 0);
    QList<QByteArray> keys;
    for (const NURData* rec : tool.result.records())
        keys.append((*rec)[0].toBytes());
    return keys;
}

QList<TTempElements::TTermPropDef> TTempElements::GetTermProps(const QList<QPair<int, int>>& pairs)
{
    TSchBind& bind = view->binding();
    CVorToolGetTopoLinks links(view);
    QList<TTermPropDef> entries;
    for (const auto& [rtid, neighbourRtid] : pairs) {
        TTermPropDef entry;
        entry.tech = bind.FindTech(rtid);
        if (entry.tech && neighbourRtid != 0) {
            entry.neighbour = bind.FindTech(neighbourRtid);
            if (entry.neighbour)
                links.addPair(toServerText(entry.tech->equip), toServerText(entry.neighbour->equip));
        }
        entries.append(entry);
    }
    // Without the links no entry is completed, not even a single-terminal one. When there are no
    // pairs the request is skipped and single-terminal equipment is still resolved.
    if (!links.pairs().isEmpty() && !links.Perform(false))
        return entries;
    for (TTermPropDef& entry : entries) {
        if (!entry.tech)
            continue;
        if (entry.tech->terminalCount == 1) {
            const QList<QByteArray> keys = firstTerminals(toServerText(entry.tech->equip));
            if (keys.isEmpty())
                continue;
            entry.terminalKey = keys.first();
            entry.terminalNumber = 1;
        } else if (entry.neighbour) {
            const auto terminals =
                links.FindTerm(toServerText(entry.tech->equip), toServerText(entry.neighbour->equip));
            if (terminals.isEmpty())
                continue;
            entry.terminalKey = terminals.first().first;
            entry.terminalNumber = terminals.first().second;
        } else {
            continue;
        }
        // Reached only once a terminal is known, since its number picks the bit; entries left
        // earlier keep the default.
        entry.energised = isEnergised(*entry.tech, entry.terminalNumber);
    }
    return entries;
}

void TTempElements::Clear()
{
    // A list row stands for its item, so it goes first.
    if (CSchModel* model = view->model())
        for (CSchModelTempEquipItem* item : model->getTempEquipItems()) {
            if (CVorListDialog* list = view->tempListDialog())
                list->removeRow(item);
            model->removeTempEquip(item);
        }
    NUAClearAll(tempLog.handle);
    tempLog.status = NUOk;
}

void TTempElements::Load(double)
{
    Clear();
}

bool TTempElements::UpdateFromSch(TempEquip_struct*)
{
    return false;
}

int TTempElements::refuse(const QString& why)
{
    m_lastError = why;
    return 0;
}
