#include "server/TGraphFunctions.h"

#include "data/Calculator.h"
#include "data/Keys.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/solver/TLiveNetwork.h"
#include "server/solver/TNetworkTrace.h"

#include <map>

namespace {

using Walk = std::vector<int> (TNetworkTrace::*)(int) const;

/// Which columns a result has: a trace leads with the key, a list with what a person reads.
enum class Layout { KeyFirst, KeyLast };

struct GraphFunction {
    const char* name;
    int argumentCount;
    Walk walk;
    Layout layout;
};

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

QString nameOf(CSiteDatabase& db, const QByteArray& key)
{
    auto found =
        db.run(R"(SELECT "name_" FROM "IdentifiedObject" WHERE "KeyLink" = ?)", {QString::fromUtf8(key)});
    return found && found->next() ? found->value(0).toString() : QString();
}

CNUArray resultTable(const TLiveNetwork& network, CSiteDatabase& db, const std::vector<int>& equipment,
                     Layout layout)
{
    const NURField key{"KeyLink", NURFieldType::Char, keyLength};
    const NURField type{QByteArray("Тип"), NURFieldType::Memo};
    const NURField name{QByteArray("Наименование"), NURFieldType::Memo};
    CNUArray table = layout == Layout::KeyFirst ? CNUArray{key, type, name} : CNUArray{type, name, key};
    const int keyField = layout == Layout::KeyFirst ? 0 : 2;
    const int typeField = layout == Layout::KeyFirst ? 1 : 0;
    const int nameField = layout == Layout::KeyFirst ? 2 : 1;
    for (const int e : equipment) {
        NURData* rec = table.RecNew();
        NURSetVal(NURFldByNum(table.type(), keyField), rec, NURVar(QString::fromUtf8(network.keyOf(e))));
        NURSetVal(NURFldByNum(table.type(), typeField), rec, NURVar(typeText(network.classOf(e))));
        NURSetVal(NURFldByNum(table.type(), nameField), rec, NURVar(nameOf(db, network.keyOf(e))));
        table.RecPost(rec);
    }
    return table;
}

} // namespace

void addGraphFunctions(TCalculator& calculator, const TLiveNetwork& network, CSiteDatabase& db)
{
    for (const GraphFunction& function : functions)
        calculator.addFunction(
            function.name, function.argumentCount,
            [&network, &db, function](std::span<const CVar> arguments) -> TResult<CVar> {
                // Keys travel in the server's encoding; the network keeps them as the tables hold them.
                const QString given = fromServerText(arguments[0].toBytes());
                const int equipment = network.equipmentOf(given.toUtf8());
                if (equipment < 0)
                    return TFailure{QStringLiteral("%1: нет оборудования «%2» в сети")
                                        .arg(QLatin1String(function.name), given)};
                const TNetworkTrace trace(network.solver());
                return CVar(resultTable(network, db, (trace.*function.walk)(equipment), function.layout));
            });
}
