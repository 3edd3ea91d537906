#include "server/TTempEquipPackets.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "server/CSiteDatabase.h"
#include "server/TSiteSchema.h"

namespace {

constexpr char logTable[] = "TemporaryElementsLog";

TReply packRows(const TTableDef& table, TResult<QSqlQuery> query)
{
    if (!query)
        return refusal(ReplyFailed, query.error());
    const auto fields = table.fields();
    CTablePacker packer(fields);
    std::vector<NURVar> values(fields.size());
    while (query->next()) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            values[i] = fromSql(query->value(int(i)), fields[i].type);
        packer.append(values);
    }
    return answer(packer.finish());
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

} // namespace

void TTempEquipPackets::addTo(std::map<QByteArray, Handler>& packets, CSiteDatabase& db)
{
    const auto temp = std::make_shared<TTempEquipPackets>(db);
    packets[Packet::topologyData] = [temp](TRequestContext& c) { return temp->topologyData(c); };
    packets[Packet::topoLinks] = [temp](TRequestContext& c) { return temp->topoLinks(c); };
    packets[Packet::recByKey] = [temp](TRequestContext& c) { return temp->recByKey(c); };
}

TReply TTempEquipPackets::topologyData(TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int colon = payload.indexOf(':');
    const QByteArray name = colon < 0 ? payload : payload.left(colon);
    if (name != logTable)
        return refusal(ReplyNotFound, QString("Нет топологических данных %1").arg(QString::fromUtf8(name)));
    const TTableDef& table = SiteSchema::own(logTable);
    const QString select =
        "SELECT " + SiteSchema::columnList(table) + " FROM " + SiteSchema::quoted(logTable);
    // A removal time of 0 is none, as it is for marks.
    const QString inPlace = R"(("Destructor" IS NULL OR "Destructor" = ''))";
    if (colon < 0)
        return packRows(table, m_db.run(select + " WHERE " + inPlace + " ORDER BY rowid"));
    bool ok = false;
    const double time = payload.mid(colon + 1).toDouble(&ok);
    if (!ok)
        return refusal(ReplyMalformed, "Время топологических данных не прочитано");
    return packRows(table, m_db.run(select
                                        + R"( WHERE "timeCreate" <= ? AND ("timeDestruct" IS NULL OR )"
                                          R"("timeDestruct" = 0 OR "timeDestruct" > ?) ORDER BY rowid)",
                                    {time, time}));
}

TReply TTempEquipPackets::topoLinks(TRequestContext& context)
{
    const std::vector<NURField> fields{{"EquipmentKey", NURFieldType::Char, keyLength, 0},
                                       {"NeighbourKey", NURFieldType::Char, keyLength, 1},
                                       {"KeyLink", NURFieldType::Char, keyLength, 2},
                                       {"sequencenumber", NURFieldType::Int32, 0, 3}};
    CTablePacker packer(fields);
    for (const QByteArray& pair : context.request.payload.split(';')) {
        if (pair.isEmpty())
            continue;
        const QList<QByteArray> keys = pair.split(',');
        if (keys.size() != 2 || keys[0].isEmpty() || keys[1].isEmpty())
            return refusal(ReplyMalformed, "Связи топологии: нужно \"оборудование,сосед\"");
        // A terminal without a node joins nothing.
        auto query = m_db.run(R"(SELECT DISTINCT t."KeyLink", t."sequencenumber" FROM "Terminal" t )"
                              R"(JOIN "Terminal" n ON n."ConnectivityNodeKey" = t."ConnectivityNodeKey" )"
                              R"(WHERE t."ConductingEquipmentKey" = ? AND n."ConductingEquipmentKey" = ? )"
                              R"(AND t."ConnectivityNodeKey" <> '' ORDER BY t."sequencenumber")",
                              {QString::fromUtf8(keys[0]), QString::fromUtf8(keys[1])});
        if (!query)
            return refusal(ReplyFailed, query.error());
        while (query->next())
            packer.append(std::vector<NURVar>{NURVar::fixedText(keys[0]), NURVar::fixedText(keys[1]),
                                              NURVar::fixedText(query->value(0).toString().toUtf8()),
                                              NURVar(query->value(1).toInt())});
    }
    return answer(packer.finish());
}

TReply TTempEquipPackets::recByKey(TRequestContext& context)
{
    const QList<QByteArray> parts = context.request.payload.split(';');
    if (parts.size() != 4)
        return refusal(ReplyMalformed, "Записи по ключу: нужно \"таблица;режим;ключи;флаги\"");
    const TTableDef* table = SiteSchema::table(parts[0]);
    if (!table || table->use != TableUse::Reference)
        return refusal(ReplyNotFound, QString("Нет таблицы %1").arg(QString::fromUtf8(parts[0])));
    if (parts[3].size() != 6 || parts[3].mid(1).contains('1') || parts[3][0] != '1')
        return refusal(ReplyRefused, "Записи по ключу: сервер отдаёт только поля самих записей");
    QVariantList keys;
    for (const QByteArray& key : parts[2].split(','))
        if (!key.isEmpty())
            keys << QString::fromUtf8(key);
    const QString select =
        "SELECT " + SiteSchema::columnList(*table) + " FROM " + SiteSchema::quoted(table->name);
    if (keys.isEmpty())
        return packRows(*table, m_db.run(select + " WHERE 0"));
    QStringList where;
    if (parts[1] == "0") {
        where << SiteSchema::quoted(TTableDef::keyColumn) + " IN (" + placeholders(int(keys.size())) + ")";
    } else if (parts[1] == "1") {
        // Every key column but the row's own: an equipment's key never names a node, and so on.
        for (const auto& column : table->columns)
            if (column.position > 0 && column.type == NURFieldType::Char && column.size == keyLength)
                where << SiteSchema::quoted(column.name) + " IN (" + placeholders(int(keys.size())) + ")";
    } else {
        return refusal(ReplyMalformed, "Записи по ключу: режим 0 или 1");
    }
    if (where.isEmpty())
        return packRows(*table, m_db.run(select + " WHERE 0"));
    QVariantList values;
    for (int i = 0; i < where.size(); ++i)
        values += keys;
    return packRows(*table, m_db.run(select + " WHERE " + where.join(" OR ") + " ORDER BY rowid", values));
}
