#include "binding/TEventNciParse.h"
#include "binding/TSchBind.h"
#include "binding/TSchItemLimits.h"
#include "data/protocol/EventCodes.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "viewer/CVorSchemeView.h"

#include <QTextCodec>

#include <variant>

// Changes of the server's reference data that the open scheme shows: the names of its objects, their
// deletion, and the fields of its measurements that its drawing reads.

namespace {

using Field = std::variant<qint32 TSchBindMeas::*, bool TSchBindMeas::*, double TSchBindMeas::*>;

/// One field of a changed row that a bound measurement copies. `limits` marks the last of the limit
/// fields: the items of the changed elements take the new limits after it.
struct Copied {
    const char* className;
    int number;
    Field field;
    bool limits = false;
};

// In the order they are applied: the limits reach the items before an accumulator's normal position
// is copied.
const Copied copiedFields[] = {
    {"Discrete", 3, &TSchBindMeas::normalValue},
    {"Discrete", 17, &TSchBindMeas::normalSet},
    {"Accumulator", 7, &TSchBindMeas::limitsOn1},
    {"Accumulator", 9, &TSchBindMeas::limit1a},
    {"Accumulator", 10, &TSchBindMeas::limit1b},
    {"Accumulator", 8, &TSchBindMeas::limitsOn2},
    {"Accumulator", 11, &TSchBindMeas::limit2a},
    {"Accumulator", 12, &TSchBindMeas::limit2b, true},
    {"Accumulator", 5, &TSchBindMeas::normalValue},
    {"Accumulator", 22, &TSchBindMeas::normalSet},
    {"Analog", 7, &TSchBindMeas::limitsOn1},
    {"Analog", 9, &TSchBindMeas::limit1a},
    {"Analog", 10, &TSchBindMeas::limit1b},
    {"Analog", 8, &TSchBindMeas::limitsOn2},
    {"Analog", 11, &TSchBindMeas::limit2a},
    {"Analog", 12, &TSchBindMeas::limit2b, true},
    {"Measurement", 16, &TSchBindMeas::telemechanics},
};

constexpr int nameField = 4;
constexpr int digitalValueItem = 9;

void copy(const Field& field, const NURVar& value, TSchBindMeas& meas)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(meas.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                meas.*member = value.toBool();
            else if constexpr (std::is_same_v<T, qint32>)
                meas.*member = value.toInt();
            else
                meas.*member = value.toDouble();
        },
        field);
}

} // namespace

void TSchBind::NciChange(TEventNciParse& ev, QVector<TSchBindTech*>* changed)
{
    // A new object is bound to no open scheme.
    if (ev.code == EventCode::rowInserted)
        return;
    const QList<TSchBindObject*> bound = keyLinkIndex.values(QString::fromLatin1(ev.objKey));
    if (bound.isEmpty())
        return;

    if (ev.className == QLatin1String("IdentifiedObject")) {
        const bool renamed = ev.code == EventCode::rowUpdated && ev.isChanged(nameField);
        if (ev.code == EventCode::rowUpdated && !renamed)
            return;
        const QString name =
            renamed ? codec->toUnicode(NURGetTextRef(ev.field(nameField), &ev.rec)) : QString();
        for (TSchBindObject* object : bound) {
            if (object->ObjType() == SchBindKind::Tech) {
                auto* tech = static_cast<TSchBindTech*>(object);
                if (!renamed) {
                    tech->deleted = true;
                } else {
                    tech->name = name;
                    if (changed)
                        changed->append(tech);
                }
            } else if (object->ObjType() == SchBindKind::Meas) {
                auto* meas = static_cast<TSchBindMeas*>(object);
                if (renamed)
                    meas->name = name;
                else
                    meas->deleted = true;
            }
        }
        return;
    }
    if (ev.code != EventCode::rowUpdated)
        return;

    QSet<TSchBindSde*> elements;
    for (const Copied& row : copiedFields) {
        if (ev.className != QLatin1String(row.className))
            continue;
        if (ev.isChanged(row.number)) {
            NURVar value;
            NURGetVal(ev.field(row.number), &ev.rec, value);
            for (TSchBindObject* object : bound) {
                if (object->ObjType() != SchBindKind::Meas)
                    continue;
                auto* meas = static_cast<TSchBindMeas*>(object);
                copy(row.field, value, *meas);
                if (meas->tech && meas->tech->sde)
                    elements.insert(meas->tech->sde);
            }
        }
        if (!row.limits || !view || !view->model())
            continue;
        for (TSchBindSde* sde : std::as_const(elements)) {
            CSchZironBaseItem* item = view->model()->getZironItemFromId(sde->rtid, 1, 1);
            if (!item || item->getItemType() != digitalValueItem)
                continue;
            // The item shows the limits that the scheme's showing chose for it, so a change keeps to
            // that measurement; only an element with no limits switched on shows its first one's.
            const TSchBindMeas* shown = measurementWithLimits(*sde);
            if (!shown && !sde->techs.isEmpty() && !sde->techs.first()->meas.isEmpty())
                shown = sde->techs.first()->meas.first();
            if (shown)
                static_cast<CSchModelDigitalItem*>(item)->setExternalUstavki(
                    shown->limitsOn1, shown->limitsOn2, shown->limit1a, shown->limit1b, shown->limit2a,
                    shown->limit2b);
        }
    }
    changedSdes.unite(elements);
}
