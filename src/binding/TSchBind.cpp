/*
 * Builds the look-up side of the scheme's binding model and empties the model again. `Prepare`
 * sorts the owned lists and derives `measIds` and `keyLinkIndex` from them, and the binary
 * searches rely on that order. `Clear` ends the calculator before it drops the views and then the
 * objects they point to. `CalcClear` can also run alone: the objects then stay bound, but without
 * handlers or calculator indexes.
 */
#include "binding/TSchBind.h"

#include "client/TToolArchView.h"
#include "data/NUCalc.h"
#include "data/ServerText.h"
#include "data/protocol/Messages.h"

#include <QTextCodec>

#include <algorithm>

namespace {

/// The alarm store's record: an event as the server sends it, less the fields of its acknowledgement,
/// and the id of the measurement that its caption names.
std::vector<NURField> alarmFields()
{
    // `AlarmsAppend` copies an event by field number, so the event's fields keep their places and
    // `_locId` comes after them.
    std::vector<NURField> fields(EventFields.begin(), EventFields.begin() + EventField::KwitTime);
    fields.push_back({"_locId", NURFieldType::Int32});
    return fields;
}

template <typename Object, typename Key>
Object* findFirst(const std::vector<std::unique_ptr<Object>>& list, Key Object::*key, int wanted, int* pos)
{
    // The first of equal keys is found, so duplicates follow from `pos`: in ids 3, 5, 5, 9 a
    // search for 5 gives 1, while 6 stops at 9, misses and gives -1.
    const auto found =
        std::lower_bound(list.begin(), list.end(), wanted,
                         [key](const auto& object, int value) { return object.get()->*key < value; });
    const bool hit = found != list.end() && (*found).get()->*key == wanted;
    if (pos)
        *pos = hit ? int(found - list.begin()) : -1;
    return hit ? found->get() : nullptr;
}

template <typename Object, typename Key>
void sortBy(std::vector<std::unique_ptr<Object>>& list, Key Object::*key)
{
    std::sort(list.begin(), list.end(),
              [key](const auto& a, const auto& b) { return a.get()->*key < b.get()->*key; });
}

} // namespace

void TSchBind::TCalcFree::operator()(NUCalc* handle) const
{
    NUCalcDestroy(handle);
}

void TSchBind::TCalcFree::operator()(NUCalcStack* handle) const
{
    NUCalcStackFree(handle);
}

TSchBind::TSchBind(CVorCliMod* module) : module(module), alarms(alarmFields()), codec(serverCodec())
{
    alarms.KeyAdd("KeyLink");
    // Within one measurement the newest alarm comes first; `AlarmsTechTime` reads only that first
    // record.
    alarms.KeyAdd("_locId;dt", NUAKeyDef::descending);
}

TSchBind::~TSchBind()
{
    Clear();
}

void TSchBind::Clear()
{
    // `measByIndex` and `changedMeas` hold bare pointers into the lists emptied below, so they go
    // first, together with the scripts that use them.
    CalcClear();

    align = {};
    step = {};
    caption.clear();
    onload.clear();
    ontimer.clear();
    onclick.clear();
    substation.clear();
    compiled = false;

    changedSdes.clear();
    keyLinkIndex.clear();
    alarmTechs.clear();
    NUAClearRec(alarms.handle);

    scripts.clear();
    times.clear();
    meas.clear();
    measAligned.clear();
    measIds.clear();
    links.clear();
    techs.clear();
    sdes.clear();

    archView.reset();
    currentSde = nullptr;
    currentTech = nullptr;
}

void TSchBind::Prepare()
{
    // Objects with equal keys end up side by side, but in no fixed order.
    sortBy(sdes, &TSchBindSde::rtid);
    sortBy(techs, &TSchBindTech::rtid);
    sortBy(meas, &TSchBindMeas::id);
    sortBy(measAligned, &TSchBindMeas::id);
    measIds.clear();
    measIds.reserve(meas.size());
    for (const auto& m : meas)
        measIds.push_back(m->id);

    // Inserting never replaces an entry and the index is not emptied here, so a second call
    // without `Clear` would enter objects twice.
    keyLinkIndex.reserve(int(techs.size() + meas.size() + measAligned.size()));
    for (const auto& tech : techs)
        keyLinkIndex.insert(tech->equip, tech.get());
    for (const auto* list : {&meas, &measAligned})
        for (const auto& m : *list)
            keyLinkIndex.insert(m->keyLink, m.get());
}

TSchBindSde* TSchBind::FindSde(int rtid) const
{
    return findFirst(sdes, &TSchBindSde::rtid, rtid, nullptr);
}

TSchBindTech* TSchBind::FindTech(int rtid) const
{
    return findFirst(techs, &TSchBindTech::rtid, rtid, nullptr);
}

TSchBindMeas* TSchBind::FindMeas(int id, int* pos) const
{
    // A list changed since it was prepared is searched the slow way.
    if (measIds.size() != meas.size())
        return findFirst(meas, &TSchBindMeas::id, id, pos);
    // Position i here is position i in `meas`. Only the sizes were compared, so code that changes
    // an id or the order of `meas` must refresh `measIds` too.
    const auto found = std::lower_bound(measIds.begin(), measIds.end(), id);
    const bool hit = found != measIds.end() && *found == id;
    if (pos)
        *pos = hit ? int(found - measIds.begin()) : -1;
    return hit ? meas[found - measIds.begin()].get() : nullptr;
}

TSchBindMeas* TSchBind::FindMeasById(int index) const
{
    // Null for an unknown index, for 0, and for every index once `CalcClear` has run.
    return measByIndex.value(index);
}

void TSchBind::CalcClear()
{
    // The stack was created on the calculator, so it is released before it.
    calcStack.reset();
    calc.reset();
    measByIndex.clear();
    changedMeas.clear();

    onloadHandler = nullptr;
    ontimerHandler = nullptr;
    onclickHandler = nullptr;
    for (const auto& sde : sdes) {
        sde->onhintHandler = nullptr;
        sde->onclickHandler = nullptr;
    }
    for (const auto* list : {&meas, &measAligned})
        for (const auto& m : *list) {
            m->ondataHandler = nullptr;
            m->dataChanged = false;
            m->calcIndex = 0;
        }
    for (const auto& time : times)
        time->ondataHandler = nullptr;
}
