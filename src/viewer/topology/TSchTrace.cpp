/*
 * Matches trace rows to bound conductors and queues their elements for redraw through changedSdes
 * of the binding. Show runs Clear first, so elements of the old trace are redrawn too.
 */
#include "viewer/topology/TSchTrace.h"

#include "binding/TSchBind.h"

namespace {

/// Only conductors carry the trace; the switches and transformers along it keep their own styles.
bool isTraced(const TSchBindTech& tech)
{
    return tech.className == QLatin1String("ACLineSegment")
           || tech.className == QLatin1String("BusbarSection");
}

} // namespace

void TSchTrace::Clear(TSchBind* bind)
{
    if (bind)
        bind->changedSdes.unite(traced);
    // Must follow the hand-over above, which still needs the old elements.
    traced.clear();
    NUAClearAll(result.handle);
    result.status = NUOk;
    active = false;
}

void TSchTrace::Show(TSchBind& bind, const CNUArray* rows)
{
    Clear(&bind);
    result.status = NUACopy(result.handle, rows ? rows->handle : nullptr, NUACopyMode::Records);
    for (const NURData* rec : result.records()) {
        const QString key = (*rec)[0].toString();
        // Several objects can share a key; they lie side by side in the index, so the walk ends
        // where the key changes.
        for (auto found = bind.keyLinkIndex.constFind(key);
             found != bind.keyLinkIndex.cend() && found.key() == key; ++found) {
            TSchBindObject* object = found.value();
            if (object->ObjType() != SchBindKind::Tech)
                continue;
            const auto* tech = static_cast<const TSchBindTech*>(object);
            if (isTraced(*tech) && tech->sde)
                traced.insert(tech->sde);
        }
    }
    bind.changedSdes.unite(traced);
    active = true;
}
