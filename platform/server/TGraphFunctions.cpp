/*
 * Registers topology functions with the calculator, each described by a row of one table: its
 * name, its argument count, the network walk it runs and the layout of its result. A call turns
 * the given key into an equipment index, runs the walk, and builds a table of the equipment found,
 * with names read from the database.
 */
#include "server/TGraphFunctions.h"

#include "data/Calculator.h"
#include "data/Keys.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/solver/TLiveNetwork.h"
#include "server/solver/TNetworkTrace.h"

#include <QHash>

#include <map>

namespace {

using Walk = std::vector<int> (TNetworkTrace::*)(int) const;

/// Which columns a result has: a trace leads with the key, a list with what a person reads.
enum class Layout { KeyFirst, KeyLast };

// `walk` points to a method of TNetworkTrace that takes an equipment index and returns the indices
// found, so a new function of this shape needs only a new row in the table.
struct GraphFunction {
    const char* name;
    int argumentCount;
    Walk walk;
    Layout layout;
};

// Scripts call a function by the exact string given here, so renaming one breaks the scripts that
// use it. An argument count of 2 includes a second argument that the call never reads.
const GraphFunction functions[] = {
    {"_GraphSourcePath", 2, &TNetworkTrace::pathToSource, Layout::KeyFirst},
    {"_GraphSourceEqui", 2, &TNetworkTrace::fedEquipment, Layout::KeyFirst},
    {"_GraphSourceMulti", 2, &TNetworkTrace::closedLoops, Layout::KeyFirst},
    {"_GraphGroundList", 1, &TNetworkTrace::grounds, Layout::KeyLast},
    {"_GraphSourceList", 1, &TNetworkTrace::sources, Layout::KeyLast},
    {"_GrapSwitchOffList", 1, &TNetworkTrace::switchOffContour, Layout::KeyLast},
};

/// What a dispatcher calls the equipment of a class; the class itself where it has no such word here.
QString typeText(const QByteArray& className)
{
    // Built once, at the first call. The match is exact: "Breaker" gives "Выключатель", while a
    // class not listed, such as "Jumper", is shown as "Jumper".
    static const std::map<QByteArray, const char*> words{
        {"ACLineSegment", "Линия"},
        {"Breaker", "Выключатель"},
        {"BusbarSection", "Шина"},
        {"Disconnector", "Разъединитель"},
        {"EnergyConsumer", "Нагрузка"},
        {"EnergySource", "Источник"},
        {"ExternalNetworkInjection", "Внешняя сеть"},
        {"Fuse", "Предохранитель"},
        {"GroundDisconnector", "Заземляющий нож"},
        {"LoadBreakSwitch", "Выключатель нагрузки"},
        {"PowerTransformer", "Трансформатор"},
        {"SynchronousMachine", "Генератор"},
    };
    const auto found = words.find(className);
    return found != words.end() ? QString::fromUtf8(found->second) : QString::fromUtf8(className);
}

/// The names of the equipment, read a few hundred keys at a time: a trace of what a centre feeds can
/// name most of the network.
QHash<QString, QString> namesOf(CSiteDatabase& db, const TLiveNetwork& network,
                                const std::vector<int>& equipment)
{
    // SQLite limits the parameters of one statement, so the keys go in batches: 1200 pieces of
    // equipment take three queries, of 500, 500 and 200 keys.
    constexpr std::size_t keysPerQuery = 500;
    QHash<QString, QString> names;
    for (std::size_t first = 0; first < equipment.size(); first += keysPerQuery) {
        const std::size_t count = std::min(keysPerQuery, equipment.size() - first);
        QVariantList keys;
        for (std::size_t i = first; i < first + count; ++i)
            keys << QString::fromUtf8(network.keyOf(equipment[i]));
        // Three keys give "?,?,?,", and the chop removes the last comma, which would be a syntax
        // error inside IN (...).
        QString marks = QStringLiteral("?,").repeated(int(count));
        marks.chop(1);
        auto found = db.run(
            QStringLiteral(R"(SELECT "KeyLink", "name_" FROM "IdentifiedObject" WHERE "KeyLink" IN (%1))")
                .arg(marks),
            keys);
        // A batch that cannot be read adds no names and does not stop the others; its equipment is
        // then listed with an empty name.
        while (found && found->next())
            names.insert(found->value(0).toString(), found->value(1).toString());
    }
    return names;
}

// Gives one row for each index, in the order the walk returned them, so any meaning in that order,
// as along a path, reaches the script.
CNUArray resultTable(const TLiveNetwork& network, CSiteDatabase& db, const std::vector<int>& equipment,
                     Layout layout)
{
    const NURField key{"KeyLink", NURFieldType::Char, keyLength};
    const NURField type{QByteArray("Тип"), NURFieldType::Memo};
    const NURField name{QByteArray("Наименование"), NURFieldType::Memo};
    CNUArray table = layout == Layout::KeyFirst ? CNUArray{key, type, name} : CNUArray{type, name, key};
    // These numbers repeat the field order chosen above and must change with it: KeyFirst is key
    // 0, type 1, name 2; KeyLast is type 0, name 1, key 2.
    const int keyField = layout == Layout::KeyFirst ? 0 : 2;
    const int typeField = layout == Layout::KeyFirst ? 1 : 0;
    const int nameField = layout == Layout::KeyFirst ? 2 : 1;
    const QHash<QString, QString> names = namesOf(db, network, equipment);
    for (const int e : equipment) {
        const QString equipmentKey = QString::fromUtf8(network.keyOf(e));
        NURData* rec = table.RecNew();
        NURSetVal(NURFldByNum(table.type(), keyField), rec, NURVar(equipmentKey));
        NURSetVal(NURFldByNum(table.type(), typeField), rec, NURVar(typeText(network.classOf(e))));
        // Equipment without a row among the names gets an empty text here, not a failure.
        NURSetVal(NURFldByNum(table.type(), nameField), rec, NURVar(names.value(equipmentKey)));
        table.RecPost(rec);
    }
    return table;
}

} // namespace

// The functions keep references to `network` and `db`, so both must outlive the calculator. The
// table row is copied into each function.
void addGraphFunctions(TCalculator& calculator, const TLiveNetwork& network, CSiteDatabase& db)
{
    for (const GraphFunction& function : functions)
        calculator.addFunction(
            function.name, function.argumentCount,
            [&network, &db, function](std::span<const CVar> arguments) -> TResult<CVar> {
                // Keys travel in the server's encoding; the network keeps them as the tables hold them.
                const QString given = fromServerText(arguments[0].toBytes());
                const int equipment = network.equipmentOf(given.toUtf8());
                // An index below zero means the network has no such equipment; the walk must not
                // be run with it.
                if (equipment < 0)
                    return TFailure{QStringLiteral("%1: нет оборудования «%2» в сети")
                                        .arg(QLatin1String(function.name), given)};
                // A trace is made anew for each call from the solver as it then is, so nothing is
                // carried over from an earlier call.
                const TNetworkTrace trace(network.solver());
                return CVar(resultTable(network, db, (trace.*function.walk)(equipment), function.layout));
            });
}
