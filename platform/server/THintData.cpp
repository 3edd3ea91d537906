/*
 * Collects what is needed to describe a set of model keys: the objects, their measurements, the
 * containers they stand in, and the texts and colours of values. `read` runs the steps in a fixed
 * order, as each takes its keys from what the earlier ones found: objects give the equipment,
 * equipment gives the measurements, measurements give missing owners, and all of these objects
 * give the containers.
 */
#include "server/THintData.h"

#include "data/ServerText.h"
#include "server/CSiteDatabase.h"

namespace {

// An asked object of one of these classes is a measurement; any other class counts as equipment.
const char* const measurementClasses[] = {"Measurement", "Discrete", "Analog", "Accumulator"};

/// Of a row of the model reader or of a query alike.
template <class Row>
QString text(const Row& row, int column)
{
    return row.value(column).toString();
}

template <class Row>
QByteArray key(const Row& row, int column)
{
    return toServerText(text(row, column));
}

QVariantList bound(const QList<QByteArray>& keys)
{
    QVariantList values; // as texts: SQLite never finds a text by a blob
    for (const QByteArray& k : keys)
        values << fromServerText(k);
    return values;
}

// Gives "110" for "110 кВ", and an empty text when the first word is no number or when the object
// has no voltage name at all.
QString kilovolts(const QString& name)
{
    // "110 кВ": the number the name starts with.
    const QString number = name.section(u' ', 0, 0);
    bool ok = false;
    number.toDouble(&ok);
    return ok ? number : QString();
}

} // namespace

TResult<> THintData::read(const QList<QByteArray>& keys)
{
    if (auto done = readObjects(bound(keys), objects); !done)
        return done;
    QList<QByteArray> containerKeys;
    for (const auto& [k, object] : objects) {
        const bool measurement =
            std::any_of(std::begin(measurementClasses), std::end(measurementClasses),
                        [&name = object.className](const char* c) { return name == QLatin1String(c); });
        // Only asked keys become equipment, even if `objects` holds more, because every
        // measurement of an equipment is read next.
        if (!measurement && keys.contains(k))
            equipment << k;
    }
    if (auto done = readMeasurements(keys); !done)
        return done;
    // A measurement asked for alone stands in its equipment, which stands in its container.
    QList<QByteArray> owners;
    // With only measurement M asked for, its owner T is not in `objects` yet and is read here. T
    // is not added to `equipment`, so the other measurements of T stay out. Two measurements of
    // one owner list it twice, which the map absorbs.
    for (const auto& m : measurements)
        if (!equipment.contains(m.owner) && !objects.count(m.owner))
            owners << m.owner;
    if (auto done = readObjects(bound(owners), objects); !done)
        return done;
    // Runs after the owners are read, so that their containers are found too.
    for (const auto& [k, object] : objects)
        if (!object.container.isEmpty())
            containerKeys << object.container;
    if (auto done = readObjects(bound(containerKeys), containers); !done)
        return done;
    return readTexts();
}

// The left joins keep objects that have no Equipment row; their voltage and container are then
// empty. IdentifiedObject is joined a second time for the name of the base voltage. A key read
// again replaces its entry.
TResult<> THintData::readObjects(const QVariantList& keys, std::map<QByteArray, THintObject>& into)
{
    return m_reader.each(
        "SELECT o.KeyLink, o.ClassName, o.name_, v.name_, e.EquipmentContainerKey "
        "FROM IdentifiedObject o LEFT JOIN Equipment e ON e.KeyLink = o.KeyLink "
        "LEFT JOIN IdentifiedObject v ON v.KeyLink = e.BaseVoltageKey WHERE %1",
        "o.KeyLink", keys, [&](const TModelRow& row) {
            into[key(row, 0)] = {text(row, 1), text(row, 2), kilovolts(text(row, 3)), key(row, 4)};
        });
}

TResult<> THintData::readMeasurements(const QList<QByteArray>& keys)
{
    const QString sql =
        "SELECT m.KeyLink, m.PowerSystemResourceKey, m.locId, o.name_, m.type_loc, m.category_lat, "
        "m.textGroup, m.unitSymbol, m.measClass, m.signalKind, m.telemechanics FROM Measurement m "
        "LEFT JOIN IdentifiedObject o ON o.KeyLink = m.KeyLink WHERE %1 ORDER BY m.locId";
    // A measurement may be found twice, through its equipment and by its own key. The map keeps it
    // once, as emplace ignores a key already there.
    std::map<QByteArray, THintMeasurement> found;
    const auto take = [&](const TModelRow& row) {
        // The values follow the column order of the SELECT; a column added there shifts the
        // numbers used here.
        THintMeasurement m{key(row, 0),          key(row, 1),         row.value(2).toInt(), text(row, 3),
                           text(row, 4),         text(row, 5),        text(row, 6),         text(row, 7),
                           row.value(8).toInt(), row.value(9).toInt()};
        // A telemetered value without a category of its own comes from telemetry.
        if (m.category.isEmpty() && row.value(10).toBool())
            m.category = QStringLiteral("Telemetry");
        found.emplace(m.key, std::move(m));
    };
    const QList<QByteArray> owners(equipment.begin(), equipment.end());
    auto done = m_reader.each(sql, "m.PowerSystemResourceKey", bound(owners), take);
    if (done)
        done = m_reader.each(sql, "m.KeyLink", bound(keys), take);
    for (auto& [k, m] : found)
        measurements.push_back(std::move(m));
    // Each query sorts only its own rows and the map reorders them by key, so the order by id is
    // made again here.
    std::sort(measurements.begin(), measurements.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    return done;
}

// Reads the three tables whole, without regard to which groups the measurements use. A failure in
// one returns at once and leaves what was read before it in `texts`.
TResult<> THintData::readTexts()
{
    auto groups = m_db.run("SELECT KeyLink, name_ FROM ArchViewGroup");
    if (!groups)
        return groups.failure();
    while (groups->next())
        texts.groupKeys.insert(text(*groups, 1), text(*groups, 0));
    auto values = m_db.run("SELECT GroupKey, value, text_, color FROM ArchViewText");
    if (!values)
        return values.failure();
    // The texts are kept by group key, then by the numeric value they stand for.
    while (values->next())
        texts.values[text(*values, 0)].insert(values->value(1).toDouble(),
                                              {text(*values, 2), values->value(3).toInt()});
    auto flags = m_db.run("SELECT GroupKey, flag, text_, color FROM ArchViewFlag");
    if (!flags)
        return flags.failure();
    // Flags written with a null GroupKey, as the defaults of a new site are, gather under the
    // empty text.
    while (flags->next())
        texts.flags[text(*flags, 0)].insert(flags->value(1).toInt(),
                                            {text(*flags, 2), flags->value(3).toInt()});
    return {};
}
