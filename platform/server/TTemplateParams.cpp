#include "server/TTemplateParams.h"

#include "data/Calculator.h"
#include "data/ServerText.h"
#include "data/protocol/TempEquipTypes.h"
#include "server/CSiteDatabase.h"

#include <map>

namespace {

QString nameOf(CSiteDatabase& db, const QString& key)
{
    auto found = db.run(R"(SELECT "name_" FROM "IdentifiedObject" WHERE "KeyLink" = ?)", {key});
    return found && found->next() ? found->value(0).toString() : QString();
}

/// The equipment's containers from the outermost, then the equipment: "ПС 110 кВ Северная / В-110".
QString pathOf(CSiteDatabase& db, const QString& key)
{
    QStringList path{nameOf(db, key)};
    QString at = key;
    // A container that holds itself, or a ring of them, ends the walk.
    for (int depth = 0; depth < 16; ++depth) {
        auto found = db.run(R"(SELECT "EquipmentContainerKey" FROM "Equipment" WHERE "KeyLink" = ?)", {at});
        if (!found || !found->next() || found->value(0).toString().isEmpty())
            break;
        at = found->value(0).toString();
        path.prepend(nameOf(db, at));
    }
    path.removeAll(QString());
    return path.join(QStringLiteral(" / "));
}

/// "Переносное заземление ПЗ-110-3": the type, and the inventory item when one was used.
QString elementName(CSiteDatabase& db, const QString& key)
{
    auto found = db.run(R"(SELECT "typeTempElem", "TemporaryElementKey" FROM "TemporaryElementsLog" )"
                        R"(WHERE "KeyLink" = ?)",
                        {key});
    if (!found || !found->next())
        return {};
    const QString type = TempEquipTypes::name(found->value(0).toInt());
    const QString item = nameOf(db, found->value(1).toString());
    return item.isEmpty() ? type : type + u' ' + item;
}

QString display(CSiteDatabase& db, const QByteArray& name, const QString& value)
{
    using Text = QString (*)(CSiteDatabase&, const QString&);
    static const std::map<QByteArray, Text> texts{
        {"equipmentName", &nameOf}, {"equipmentPath", &pathOf}, {"objectName", &nameOf},
        {"objectPath", &pathOf},    {"tneName", &elementName},
    };
    if (name == "tneId")
        return value;
    const auto found = texts.find(name);
    return found != texts.end() ? found->second(db, value) : QString();
}

} // namespace

void addTemplateFunctions(TCalculator& calculator, CSiteDatabase& db)
{
    calculator.addFunction("_TemplateParams", 2, [&db](std::span<const CVar> arguments) -> TResult<CVar> {
        const CVar& names = arguments[0];
        const CVar& values = arguments[1];
        if (names.type() == CVarType::Str)
            return CVar(display(db, names.toBytes(), values.toString()));
        if (names.type() != CVarType::Arr || values.type() != CVarType::Arr
            || names.items().size() != values.items().size())
            return TFailure{
                QStringLiteral("_TemplateParams: нужны имя и значение или два массива равной длины")};
        CVar::Array texts;
        for (std::size_t i = 0; i < names.items().size(); ++i)
            texts.push_back(CVar(display(db, names.items()[i].toBytes(), values.items()[i].toString())));
        return CVar(std::move(texts));
    });
}
