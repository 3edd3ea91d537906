/*
 * Answers a request for a time and a list of keys with an XML of the objects behind them. The
 * request is parsed first, then `THintData` reads from the database what the keys need, and only
 * then does the writer walk the keys and build the XML. The database side is thus complete before
 * the first element is written, while each measurement's value is taken from the value store as
 * its element is reached. Equipment is written with its measurements inside it; a measurement
 * outside such equipment is written by itself and names its owner.
 */
#include "server/TObjectHint.h"

#include "data/Keys.h"
#include "data/ServerText.h"
#include "server/THintData.h"
#include "server/TValueStore.h"

#include <QXmlStreamWriter>

#include <span>

namespace {

/// What the hint says of a flag of a value.
struct TFlagName {
    // The place of the bit counted from 0: 9 is tested as 1u << 9, which is 512 in the flags.
    int bit;
    const char* name;
    // May be empty; the flag is then still written, with an empty "symbol".
    const char* symbol;
};

// Quality flags of every value; limits take the site's own texts.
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

/// The element of a class, for objects and their containers; anything else is equipment.
const std::pair<const char*, const char*> classTags[] = {
    {"Substation", "Substation"},     {"Line", "Line"},
    {"VoltageLevel", "VoltageLevel"}, {"Bay", "Bay"},
    {"GeographicalRegion", "Region"}, {"SubGeographicalRegion", "Region"},
};

/// The words the hint shows for the kinds of measurement the site knows; an analog shows its name.
const std::pair<const char*, const char*> typeTexts[] = {
    {"state", "Состояние"},
    {"position", "Положение"},
    {"trolley", "Тележка"},
    {"analog", ""},
};

constexpr char positionGroup[] = "Положение";
constexpr char stateGroup[] = "Состояние";
constexpr int signalClass = 1;
constexpr int switchPosition = 1;
// Bits 14 to 17 are named by the site's texts and not by the tables above, so `value` handles them
// apart.
constexpr int firstLimitFlag = 14;
constexpr int lastLimitFlag = 17;

// The match is exact, case included: "SubGeographicalRegion" gives "Region", while a class that is
// not in the table gives "Equipment".
QString tagOf(const QString& className)
{
    for (const auto& [cls, tag] : classTags)
        if (className == QLatin1String(cls))
            return QLatin1String(tag);
    return QStringLiteral("Equipment");
}

QString valueText(const NURVar& value)
{
    if (value.type() == NURFieldType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.type() != NURFieldType::Double)
        return QString::number(value.toInt());
    QString text = QString::number(value.toDouble(), 'f', 3);
    // Three decimals are always there, so the cut stops at the point at the latest and never eats
    // the zeros of a whole number: "2.500" becomes "2.5", and "100.000" becomes "100." and then
    // "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

/// Writes the hint of what `THintData` read, in the order the keys were asked.
class THintWriter
{
public:
    // Keeps references to the data and the values and a pointer to `xml`, so all three must
    // outlive the writer.
    THintWriter(const THintData& data, TValueStore& values, double time, QByteArray& xml)
        : m_data(data), m_values(values), m_time(time), m_out(&xml)
    {}

    void write(const QList<QByteArray>& keys);

private:
    void object(const QByteArray& key, const THintObject& object);
    void measurement(const THintMeasurement& m, bool alone);
    void value(const THintMeasurement& m);
    void containers(const THintObject* equipment, const THintObject& standsIn);
    void attribute(const char* name, const QString& text) { m_out.writeAttribute(QLatin1String(name), text); }

    const THintData& m_data;
    TValueStore& m_values;
    const double m_time;
    QXmlStreamWriter m_out;
};

void THintWriter::write(const QList<QByteArray>& keys)
{
    m_out.writeStartDocument();
    m_out.writeStartElement(QStringLiteral("ObjectHint"));
    for (const QByteArray& key : keys) {
        const auto found = m_data.objects.find(key);
        // A key that the read did not find leaves no trace in the XML, not even an empty element.
        if (found == m_data.objects.end())
            continue;
        if (m_data.equipment.contains(key)) {
            object(key, found->second);
            continue;
        }
        // A measurement whose owner is in `equipment` is left to `object`, which writes it inside
        // the owner's element; written here too, it would stand twice.
        for (const THintMeasurement& m : m_data.measurements)
            if (m.key == key && !m_data.equipment.contains(m.owner))
                measurement(m, true);
    }
    m_out.writeEndElement();
    m_out.writeEndDocument();
}

void THintWriter::object(const QByteArray& key, const THintObject& object)
{
    m_out.writeStartElement(tagOf(object.className));
    attribute("KeyLink", fromServerText(key));
    attribute("name_", object.name);
    attribute("BaseVoltage", object.baseVoltage);
    // The element itself is the equipment here, so only its container is passed; if the container
    // is not found, no "Containers" element is written.
    if (const auto container = m_data.containers.find(object.container); container != m_data.containers.end())
        containers(nullptr, container->second);
    for (const THintMeasurement& m : m_data.measurements)
        if (m.owner == key)
            measurement(m, false);
    m_out.writeEndElement();
}

void THintWriter::containers(const THintObject* equipment, const THintObject& standsIn)
{
    m_out.writeStartElement(QStringLiteral("Containers"));
    // The equipment comes before the place it stands in. A null or nameless one is skipped, yet
    // the "Containers" element around them is written even when both are.
    for (const THintObject* place : {equipment, &standsIn}) {
        if (!place || place->name.isEmpty())
            continue;
        m_out.writeStartElement(tagOf(place->className));
        attribute("name_", place->name);
        attribute("symbol", QString());
        attribute("BaseVoltage", place->baseVoltage);
        m_out.writeEndElement();
    }
    m_out.writeEndElement();
}

void THintWriter::measurement(const THintMeasurement& m, bool alone)
{
    m_out.writeStartElement(QStringLiteral("Measurement"));
    attribute("KeyLink", fromServerText(m.key));
    attribute("name_", m.name);
    attribute("locId", QString::number(m.id));
    // A code that is not in `typeTexts` is shown as it stands; "analog" is in it with an empty
    // text, so its type comes out empty.
    QString type = m.typeLoc;
    for (const auto& [code, shown] : typeTexts)
        if (m.typeLoc == QLatin1String(code))
            type = QString::fromUtf8(shown);
    attribute("type_loc", type);
    attribute("category_lat", m.category);
    // Alone, a measurement says which equipment it belongs to and where that stands.
    if (const auto owner = m_data.objects.find(m.owner); alone && owner != m_data.objects.end()) {
        const auto place = m_data.containers.find(owner->second.container);
        // An owner without a known container passes an empty object, whose empty name makes
        // `containers` skip it; the owner itself is still written.
        containers(&owner->second, place != m_data.containers.end() ? place->second : THintObject{});
    }
    value(m);
    m_out.writeEndElement();
}

void THintWriter::value(const THintMeasurement& m)
{
    const auto current = m_values.valueAt(m.id, m_time);
    const THintTexts& texts = m_data.texts;
    // A switch position or a state without a group of its own reads as the site's switches and states do.
    QString group = m.textGroup;
    // Tested before the state: a switch position that is also of type "state" gets the position
    // group here, and the next test then finds the group filled.
    if (group.isEmpty() && m.measClass == signalClass && m.signalKind == switchPosition)
        group = QString::fromUtf8(positionGroup);
    if (group.isEmpty() && m.typeLoc == QLatin1String("state"))
        group = QString::fromUtf8(stateGroup);
    const QString groupKey = texts.groupKeys.value(group);

    m_out.writeStartElement(QStringLiteral("Value"));
    // No reading and a reading with a null value show the same text and carry no "val_color", but
    // the null one still gives its own time and flags below.
    if (!current || current->value.isNull()) {
        attribute("VAL", QString());
        attribute("val_text", QStringLiteral("нет значения"));
    } else {
        const NURVar& v = current->value;
        // The site's texts are looked up by number, whatever the value's type. A number without a
        // text of its own gets an empty one.
        const double number = v.type() == NURFieldType::Double ? v.toDouble() : v.toInt();
        const auto shown = texts.values.value(groupKey).value(number);
        attribute("VAL", valueText(v));
        attribute("val_text", shown.first);
        attribute("val_color", QString::number(shown.second));
    }
    attribute("val_symbol", m.unit);
    const quint32 flags = current ? current->flags : 0;
    attribute("DT", QString::number(current ? current->time : 0.0, 'f', 3));
    attribute("DTCP", QString::number(current ? current->dtcp : 0.0, 'f', 3));
    attribute("FLG", QString::number(flags));

    // Flags are gathered before they are written: "bit_color" is an attribute of "Value", known
    // only after the loop, and the stream writer takes attributes only before the first child
    // element.
    struct TSet {
        int bit;
        QString name;
        QString symbol;
    };
    std::vector<TSet> set;
    int bitColor = 0;
    const auto& own = texts.flags.value(groupKey);
    const auto& common = texts.flags.value(QString());
    const std::span<const TFlagName> names =
        m.typeLoc == QLatin1String("state") ? std::span<const TFlagName>(stateFlags) : std::span(valueFlags);
    // Bits are taken from the lowest up, which orders the "Flg" elements and decides the colour.
    for (int bit = 0; bit < 32; ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        if (bit >= firstLimitFlag && bit <= lastLimitFlag) {
            // A group's own limit texts, else those that serve every group.
            const auto limit = own.contains(bit) ? own.value(bit) : common.value(bit);
            // The highest limit flag with a colour wins, and one without keeps the colour found
            // before: bit 14 with colour 5 and bit 15 with 0 leave 5.
            bitColor = limit.second ? limit.second : bitColor;
            set.push_back({bit, limit.first, {}});
            continue;
        }
        // A set bit that the chosen table does not name shows only in "FLG". Flags of 513 are bits
        // 0 and 9: an ordinary value gets Flg0 and Flg9, a state only Flg0, as `stateFlags` has no
        // bit 9.
        for (const TFlagName& flag : names)
            if (flag.bit == bit)
                set.push_back({bit, QString::fromUtf8(flag.name), QString::fromUtf8(flag.symbol)});
    }
    attribute("bit_color", QString::number(bitColor));
    for (const TSet& flag : set) {
        m_out.writeStartElement(QStringLiteral("Flg%1").arg(flag.bit));
        attribute("name_", flag.name);
        attribute("symbol", flag.symbol);
        m_out.writeEndElement();
    }
    m_out.writeEndElement();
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
    // Empty keys and repeats are dropped and the order of first mention is kept: "0;A,,B,A" asks
    // for A and B. One key that is too long refuses the whole request.
    for (const QByteArray& key : payload.mid(semicolon + 1).split(',')) {
        if (key.size() > keyLength)
            return refusal(ReplyMalformed, QString("ObjectHint: ключ длиннее %1 знаков").arg(keyLength));
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    THintData data(m_db);
    if (auto read = data.read(keys); !read)
        return refusal(ReplyFailed, read.error());
    QByteArray xml;
    // The writer lives only for this statement, and `write` closes the document, so `xml` is
    // complete when it is answered.
    THintWriter(data, m_values, time, xml).write(keys);
    return answer(xml);
}
