#include "server/TObjectHint.h"

#include "data/Keys.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"
#include "server/TValueStore.h"

#include <QXmlStreamWriter>

#include <map>
#include <span>

namespace {

/// What the hint says of a flag of a value.
struct TFlagName {
    int bit;
    const char* name;
    const char* symbol;
};

// Quality flags of every value; limits take the site's own texts of its archive view.
const TFlagName valueFlags[] = {
    {0, "Недостоверно", "Н"},
    {9, "Ручной ввод", "Р"},
    {11, "Устарело", "У"},
    {22, "Не определено", "?"},
    {23, "Не в нормальном положении", ""},
};

// A state measurement's flags tell the equipment's place in the network.
const TFlagName stateFlags[] = {
    {0, "Недостоверно", "Н"},
    {4, "Есть вывод 1", ""},
    {5, "Есть вывод 2", ""},
    {6, "Есть вывод 3", ""},
    {7, "Есть вывод 4", ""},
    {10, "Учитывается топологией", ""},
    {12, "Включено", ""},
    {14, "Ниже предупредительного предела", ""},
    {15, "Выше предупредительного предела", ""},
    {16, "Ниже аварийного предела", ""},
    {17, "Выше аварийного предела", ""},
    {18, "Заземлён вывод 1", "З"},
    {19, "Заземлён вывод 2", "З"},
    {20, "Заземлён вывод 3", "З"},
    {21, "Заземлён вывод 4", "З"},
    {22, "Положение не определено", "?"},
    {23, "Не в нормальном положении", ""},
    {24, "Обесточен вывод 1", ""},
    {25, "Обесточен вывод 2", ""},
    {26, "Обесточен вывод 3", ""},
    {27, "Обесточен вывод 4", ""},
};

/// The element of a class: what a hint calls an object of it.
const std::pair<const char*, const char*> containerTags[] = {
    {"Substation", "Substation"},     {"Line", "Line"},
    {"VoltageLevel", "VoltageLevel"}, {"Bay", "Bay"},
    {"GeographicalRegion", "Region"}, {"SubGeographicalRegion", "Region"},
};

const char* const measurementClasses[] = {"Measurement", "Discrete", "Analog", "Accumulator"};

/// The words the hint shows for the kinds of measurement the site knows; an analog shows its name.
const std::pair<const char*, const char*> typeTexts[] = {
    {"state", "Состояние"},
    {"position", "Положение"},
    {"trolley", "Тележка"},
    {"analog", ""},
};

constexpr char positionGroup[] = "Положение";
constexpr int signalClass = 1;
constexpr int switchPosition = 1;
constexpr int firstLimitFlag = 14;
constexpr int lastLimitFlag = 17;

struct TObject {
    QString className;
    QString name;
    QString baseVoltage; ///< In kV, as the base voltage's name writes it.
};

struct TMeasurement {
    QByteArray key;
    QByteArray owner;
    int id = 0;
    QString name;
    QString typeLoc;
    QString category;
    QString textGroup;
    int measClass = 0;
    int signalKind = 0;
};

/// The site's texts and colours of values and flags, by text group.
struct TArchTexts {
    QHash<QString, QString> groupKeys;                        ///< name -> key
    QHash<QString, QMap<double, QPair<QString, int>>> values; ///< group key -> value -> text, colour
    QHash<QString, QMap<int, QPair<QString, int>>> flags; ///< group key ("" for all) -> flag -> text, colour
};

QString kilovolts(const QString& name)
{
    // "110 кВ": the number the name starts with.
    const QString number = name.section(u' ', 0, 0);
    bool ok = false;
    number.toDouble(&ok);
    return ok ? number : QString();
}

QString valueText(const NURVar& value)
{
    if (value.type() == NURFieldType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.type() == NURFieldType::Double) {
        QString text = QString::number(value.toDouble(), 'f', 3);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    return QString::number(value.toInt());
}

QString text(const QSqlQuery& row, int column)
{
    return row.value(column).toString();
}

} // namespace

TReply TObjectHint::objectHint(TRequestContext& context)
{
    const QByteArray& payload = context.request.payload;
    const int semicolon = int(payload.indexOf(';'));
    bool timeRead = semicolon > 0;
    const double time = timeRead ? payload.left(semicolon).toDouble(&timeRead) : 0.0;
    if (!timeRead || time < 0)
        return refusal(ReplyMalformed, "ObjectHint: нужно время;ключ,ключ");
    QList<QByteArray> keys;
    for (const QByteArray& key : payload.mid(semicolon + 1).split(',')) {
        if (key.size() > keyLength)
            return refusal(ReplyMalformed, QString("ObjectHint: ключ длиннее %1 знаков").arg(keyLength));
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    QVariantList bound;
    for (const QByteArray& key : keys)
        bound << fromServerText(key);

    // The objects asked for. The site keeps no containers of its equipment, so the hint names none.
    std::map<QByteArray, TObject> objects;
    auto read = m_reader.each("SELECT o.KeyLink, o.ClassName, o.name_, v.name_ FROM IdentifiedObject o "
                              "LEFT JOIN Equipment e ON e.KeyLink = o.KeyLink "
                              "LEFT JOIN IdentifiedObject v ON v.KeyLink = e.BaseVoltageKey WHERE %1",
                              "o.KeyLink", bound, [&](const QSqlQuery& row) {
                                  const QByteArray key = toServerText(text(row, 0));
                                  if (keys.contains(key))
                                      objects[key] = {text(row, 1), text(row, 2), kilovolts(text(row, 3))};
                              });
    QSet<QByteArray> equipment;
    for (const auto& [key, object] : objects) {
        const bool measurement =
            std::any_of(std::begin(measurementClasses), std::end(measurementClasses),
                        [&](const char* c) { return object.className == QLatin1String(c); });
        if (!measurement)
            equipment << key;
    }

    // Every measurement of the equipment, and the measurements asked for alone.
    std::vector<TMeasurement> measurements;
    const QString measurementSql =
        "SELECT m.KeyLink, m.PowerSystemResourceKey, m.locId, o.name_, m.type_loc, m.category_lat, "
        "m.textGroup, m.measClass, m.signalKind, m.telemechanics FROM Measurement m "
        "LEFT JOIN IdentifiedObject o ON o.KeyLink = m.KeyLink WHERE %1 ORDER BY m.locId";
    const auto take = [&](const QSqlQuery& row) {
        TMeasurement m{toServerText(text(row, 0)),
                       toServerText(text(row, 1)),
                       row.value(2).toInt(),
                       text(row, 3),
                       text(row, 4),
                       text(row, 5),
                       text(row, 6),
                       row.value(7).toInt(),
                       row.value(8).toInt()};
        // A telemetered value without a category of its own comes from telemetry.
        if (m.category.isEmpty() && row.value(9).toBool())
            m.category = QStringLiteral("Telemetry");
        if (std::none_of(measurements.begin(), measurements.end(),
                         [&](const auto& o) { return o.key == m.key; }))
            measurements.push_back(std::move(m));
    };
    QVariantList equipmentKeys;
    for (const QByteArray& key : equipment)
        equipmentKeys << fromServerText(key);
    if (read)
        read = m_reader.each(measurementSql, "m.PowerSystemResourceKey", equipmentKeys,
                             [&](const QSqlQuery& row) {
                                 if (equipment.contains(toServerText(text(row, 1))))
                                     take(row);
                             });
    if (read)
        read = m_reader.each(measurementSql, "m.KeyLink", bound, [&](const QSqlQuery& row) {
            if (keys.contains(toServerText(text(row, 0))))
                take(row);
        });

    TArchTexts arch;
    if (read) {
        const auto tables = [&]() -> TResult<> {
            auto groups = m_db.run("SELECT KeyLink, name_ FROM ArchViewGroup");
            if (!groups)
                return groups.failure();
            while (groups->next())
                arch.groupKeys.insert(text(*groups, 1), text(*groups, 0));
            auto values = m_db.run("SELECT GroupKey, value, text_, color FROM ArchViewText");
            if (!values)
                return values.failure();
            while (values->next())
                arch.values[text(*values, 0)].insert(values->value(1).toDouble(),
                                                     {text(*values, 2), values->value(3).toInt()});
            auto flags = m_db.run("SELECT GroupKey, flag, text_, color FROM ArchViewFlag");
            if (!flags)
                return flags.failure();
            while (flags->next())
                arch.flags[text(*flags, 0)].insert(flags->value(1).toInt(),
                                                   {text(*flags, 2), flags->value(3).toInt()});
            return {};
        };
        read = tables();
    }
    if (!read)
        return refusal(ReplyFailed, read.error());

    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("ObjectHint"));
    const auto writeMeasurement = [&](const TMeasurement& m) {
        out.writeStartElement(QStringLiteral("Measurement"));
        out.writeAttribute(QStringLiteral("KeyLink"), fromServerText(m.key));
        out.writeAttribute(QStringLiteral("name_"), m.name);
        out.writeAttribute(QStringLiteral("locId"), QString::number(m.id));
        QString typeText = m.typeLoc;
        for (const auto& [code, shown] : typeTexts)
            if (m.typeLoc == QLatin1String(code))
                typeText = QString::fromUtf8(shown);
        out.writeAttribute(QStringLiteral("type_loc"), typeText);
        out.writeAttribute(QStringLiteral("category_lat"), m.category);

        const auto value = m_values.valueAt(m.id, time);
        out.writeStartElement(QStringLiteral("Value"));
        // A switch position without a group of its own reads as the site's switches do.
        QString group = m.textGroup;
        if (group.isEmpty() && m.measClass == signalClass && m.signalKind == switchPosition)
            group = QString::fromUtf8(positionGroup);
        const QString groupKey = arch.groupKeys.value(group);
        const bool isState = m.typeLoc == QLatin1String("state");
        if (!value || value->value.isNull()) {
            out.writeAttribute(QStringLiteral("VAL"), QString());
            out.writeAttribute(QStringLiteral("val_text"), QStringLiteral("нет значения"));
        } else {
            const double number =
                value->value.type() == NURFieldType::Double ? value->value.toDouble() : value->value.toInt();
            const auto shown = arch.values.value(groupKey).value(number);
            out.writeAttribute(QStringLiteral("VAL"), valueText(value->value));
            out.writeAttribute(QStringLiteral("val_text"), shown.first);
            out.writeAttribute(QStringLiteral("val_color"), QString::number(shown.second));
        }
        out.writeAttribute(QStringLiteral("val_symbol"), QString());
        const quint32 flags = value ? value->flags : 0;
        out.writeAttribute(QStringLiteral("DT"), QString::number(value ? value->time : 0.0, 'f', 3));
        out.writeAttribute(QStringLiteral("DTCP"), QString::number(value ? value->dtcp : 0.0, 'f', 3));
        out.writeAttribute(QStringLiteral("FLG"), QString::number(flags));
        int bitColor = 0;
        std::vector<std::tuple<int, QString, QString>> set;
        for (int bit = 0; bit < 32; ++bit) {
            if (!(flags & (1u << bit)))
                continue;
            QString name;
            QString symbol;
            if (bit >= firstLimitFlag && bit <= lastLimitFlag) {
                // A group's own limit texts, else those that serve every group.
                const auto& own = arch.flags.value(groupKey);
                const auto limit =
                    own.contains(bit) ? own.value(bit) : arch.flags.value(QString()).value(bit);
                name = limit.first;
                bitColor = limit.second ? limit.second : bitColor;
            }
            const auto& names =
                isState ? std::span<const TFlagName>(stateFlags) : std::span<const TFlagName>(valueFlags);
            for (const TFlagName& flag : names)
                if (flag.bit == bit && name.isEmpty()) {
                    name = QString::fromUtf8(flag.name);
                    symbol = QString::fromUtf8(flag.symbol);
                }
            if (!name.isEmpty())
                set.emplace_back(bit, name, symbol);
        }
        out.writeAttribute(QStringLiteral("bit_color"), QString::number(bitColor));
        for (const auto& [bit, name, symbol] : set) {
            out.writeStartElement(QStringLiteral("Flg%1").arg(bit));
            out.writeAttribute(QStringLiteral("name_"), name);
            out.writeAttribute(QStringLiteral("symbol"), symbol);
            out.writeEndElement();
        }
        out.writeEndElement(); // Value
        out.writeEndElement(); // Measurement
    };
    QSet<QByteArray> written;
    for (const QByteArray& key : keys) {
        const auto object = objects.find(key);
        if (object == objects.end() || written.contains(key))
            continue;
        if (equipment.contains(key)) {
            QString tag = QStringLiteral("Equipment");
            for (const auto& [cls, name] : containerTags)
                if (object->second.className == QLatin1String(cls))
                    tag = QLatin1String(name);
            out.writeStartElement(tag);
            out.writeAttribute(QStringLiteral("KeyLink"), fromServerText(key));
            out.writeAttribute(QStringLiteral("name_"), object->second.name);
            out.writeAttribute(QStringLiteral("BaseVoltage"), object->second.baseVoltage);
            for (const TMeasurement& m : measurements)
                if (m.owner == key) {
                    writeMeasurement(m);
                    written << m.key;
                }
            out.writeEndElement();
        } else {
            for (const TMeasurement& m : measurements)
                if (m.key == key && !equipment.contains(m.owner))
                    writeMeasurement(m);
        }
        written << key;
    }
    out.writeEndElement();
    out.writeEndDocument();
    return answer(xml);
}
