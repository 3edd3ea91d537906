#include "viewer/hints/TSchHintContent.h"

#include "binding/TSchBind.h"
#include "client/CStringParams.h"

#include <QDomDocument>

namespace {

/// A rich text with every value escaped, filled in one pass so that a "%1" inside a value stays as written.
template <typename... Values>
TSchHintCell rich(const char* format, const Values&... values)
{
    QString text = QString::fromUtf8(format);
    if constexpr (sizeof...(values) > 0)
        text = text.arg(QString(values).toHtmlEscaped()...);
    return {text, true};
}

TSchHintCell plain(const QString& text)
{
    return {text, false};
}

/// The label of a value in bold, as most rows write it.
TSchHintCell bold(const QString& value)
{
    return rich("<big><b>%1</b></big>", value);
}

/// Attributes are compared without regard to case; a missing one reads as `fallback`.
QString attribute(const QDomElement& element, const QString& name, const QString& fallback = {})
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attr = attributes.item(i).toAttr();
        if (attr.name().compare(name, Qt::CaseInsensitive) == 0)
            return attr.value();
    }
    return fallback;
}

bool is(const QDomElement& element, const char* tag)
{
    return element.tagName().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

QDomElement firstChild(const QDomElement& element, const char* tag)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (is(child, tag))
            return child;
    return {};
}

struct TKind {
    const char* tag;
    const char* word;
};

// What a container of an object is called in its "Место" row; any other tag is a region.
const TKind containerWords[] = {
    {"Equipment", "оборудование"}, {"Bay", "ячейка"}, {"VoltageLevel", "распред. устройство"},
    {"Substation", "подстанция"},  {"Line", "линия"},
};
const char* const regionWord = "регион";

// The levels of the network a hint may name at its top.
const TKind levelWords[] = {
    {"Bay", "Ячейка"},
    {"VoltageLevel", "Распред. устройство"},
    {"Substation", "Подстанция"},
    {"Line", "Линия"},
    {"Region", "Регион"},
};

/// What the category of a measurement adds to its type: telemetered, or estimated.
QString categorySuffix(const QString& category)
{
    if (category == QLatin1String("Telemetry"))
        return QStringLiteral(" (тм)");
    if (category == QLatin1String("DMS") || category == QLatin1String("Estimate"))
        return QStringLiteral(" (ос)");
    return {};
}

struct TRequestField {
    const char* label;
    const char* key;
};

const TRequestField requestFields[] = {
    {"Свой номер", "SelfNumber"},
    {"Чужой номер", "AlienNumber"},
    {"Содержание работ", "NotesWorkContent"},
    {"Просимое время - начало", "NeedRepairDateBegin"},
    {"Просимое время - конец", "NeedRepairDateEnd"},
    {"Аварийная готовность", "RepairReadiness"},
};
constexpr char workContentKey[] = "NotesWorkContent";

} // namespace

TSchHintContent::TSchHintContent(QString title, const TSchBind& bind, ObjectType objectType,
                                 SessionTime sessionTime)
    : title(std::move(title)), m_bind(bind), m_objectType(std::move(objectType)),
      m_sessionTime(std::move(sessionTime))
{}

void TSchHintContent::nameIfUnnamed(const QString& fallback)
{
    if (title.isEmpty())
        title = fallback;
}

QString TSchHintContent::time(double value, const char* format) const
{
    return m_sessionTime(value).toString(QLatin1String(format));
}

void TSchHintContent::addMark(const TSchHintMark& mark)
{
    TSchHintRow row{plain(QStringLiteral("Пометка")), bold(mark.text)};
    nameIfUnnamed(mark.equipmentName);
    row.children = {
        {plain(QStringLiteral("Оборудование")), bold(mark.equipmentName)},
        {plain(QStringLiteral("Примечание")), bold(mark.comment)},
        {plain(QStringLiteral("Дата и время")), bold(time(mark.timeCreate, "yyyy.MM.dd hh:mm:ss"))},
        {plain(QStringLiteral("Установил")), bold(mark.creatorName)},
    };
    rows.push_back(std::move(row));
}

void TSchHintContent::addUnboundMark(const QString& caption)
{
    rows.push_back({plain(QStringLiteral("Пометка")), plain(caption)});
}

void TSchHintContent::addRequest(const QString& comment)
{
    CStringParams params;
    params.setParams(comment, u';');
    TSchHintRow row{plain(QStringLiteral("Заявка")), {}};
    for (const TRequestField& field : requestFields) {
        const QString value = params.getValue(QLatin1String(field.key), QString());
        TSchHintRow child{plain(QString::fromUtf8(field.label)), bold(value)};
        if (qstrcmp(field.key, workContentKey) == 0) {
            child.shape = TSchHintRow::Shape::WorkContent;
            workContentLength = int(value.size());
        }
        row.children.push_back(std::move(child));
    }
    rows.push_back(std::move(row));
    openRequest = true;
}

void TSchHintContent::addTempElement(const TSchHintTempElement& element)
{
    nameIfUnnamed(QStringLiteral("Временный элемент"));
    TSchHintRow row{plain(element.typeName), {}};
    if (!element.elementName.isNull())
        row.value = bold(element.elementName);
    row.children = {
        {plain(QStringLiteral("Время")), bold(time(element.timeCreate, "yyyy-MM-dd hh:mm:ss"))},
        {plain(QStringLiteral("Установил")), bold(element.creatorName)},
        {plain(QStringLiteral("Оборудование")), bold(element.equipmentName)},
    };
    if (!element.secondEquipmentName.isNull())
        row.children.push_back({plain(QString()), bold(element.secondEquipmentName)});
    rows.push_back(std::move(row));
}

int TSchHintContent::boundEquipment(const QString& keyLink) const
{
    // A measurement may share the key; only equipment names a row. Several elements may be bound to
    // one equipment, its values and texts among them: the symbol of the equipment names it.
    int first = 0;
    for (const TSchBindObject* object : m_bind.keyLinkIndex.values(keyLink)) {
        if (object->ObjType() != SchBindKind::Tech)
            continue;
        const int rtid = static_cast<const TSchBindTech*>(object)->rtid;
        if (drawsEquipment && drawsEquipment(rtid))
            return rtid;
        if (first == 0)
            first = rtid;
    }
    return first;
}

void TSchHintContent::addObjectHint(const QByteArray& xml)
{
    QDomDocument document;
    if (xml.isEmpty() || !document.setContent(xml))
        return;
    const QDomElement top = document.documentElement();
    for (QDomElement element = top.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        if (is(element, "Equipment"))
            addEquipment(element);
        else if (is(element, "Measurement"))
            addMeasurement(element, nullptr);
        else if (std::any_of(std::begin(levelWords), std::end(levelWords),
                             [&](const TKind& level) { return is(element, level.tag); }))
            addContainerLevel(element);
    }
}

void TSchHintContent::addEquipment(const QDomElement& element)
{
    const QString keyLink = attribute(element, QStringLiteral("KeyLink"));
    const int rtid = boundEquipment(keyLink);
    if (rtid == 0)
        return;
    const QString name = attribute(element, QStringLiteral("name_"));
    rows.push_back({rich("<big>%1</big>", m_objectType(rtid)),
                    rich("<big><b>%1, %2 кВ, '%3'</b></big>", name,
                         attribute(element, QStringLiteral("BaseVoltage")), keyLink)});
    nameIfUnnamed(name);
    const std::size_t at = rows.size() - 1;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (is(child, "Containers"))
            addContainers(child, rows[at]);
        else if (is(child, "Measurement"))
            addMeasurement(child, &rows[at]);
    }
}

void TSchHintContent::addContainerLevel(const QDomElement& element)
{
    if (boundEquipment(attribute(element, QStringLiteral("KeyLink"))) == 0)
        return;
    nameIfUnnamed(element.tagName());
    QString word;
    for (const TKind& level : levelWords)
        if (is(element, level.tag))
            word = QString::fromUtf8(level.word);
    const QString name = attribute(element, QStringLiteral("name_"));
    const QString voltage = attribute(element, QStringLiteral("BaseVoltage"));
    rows.push_back({rich("<big>%1</big>", word),
                    voltage.isEmpty() ? bold(name) : rich("<big><b>%1, %2 кВ</b></big>", name, voltage)});
    const std::size_t at = rows.size() - 1;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (is(child, "Containers"))
            addContainers(child, rows[at]);
        else if (is(child, "Measurement"))
            addMeasurement(child, &rows[at]);
    }
}

void TSchHintContent::addMeasurement(const QDomElement& element, TSchHintRow* parent)
{
    const QString suffix = categorySuffix(attribute(element, QStringLiteral("category_lat")));
    const QString name = attribute(element, QStringLiteral("name_"));
    QString type = attribute(element, QStringLiteral("type_loc"));
    if (type.isEmpty())
        type = name;
    nameIfUnnamed(name);

    TSchHintRow row;
    row.property = parent ? plain(type + suffix) : rich("<big>%1%2</big>", type, suffix);
    if (const QDomElement containers = firstChild(element, "Containers"); !containers.isNull())
        addContainers(containers, row);

    const QDomElement value = firstChild(element, "Value");
    QString text = attribute(value, QStringLiteral("val_text"));
    if (text.isEmpty())
        text = attribute(value, QStringLiteral("VAL"));
    if (const QString symbol = attribute(value, QStringLiteral("val_symbol")); !symbol.isEmpty())
        text += QStringLiteral(" (%1)").arg(symbol);
    const double dt = attribute(value, QStringLiteral("DT"), QStringLiteral("0.0")).toDouble();
    const double dtcp = attribute(value, QStringLiteral("DTCP"), QStringLiteral("0.0")).toDouble();
    const int id = attribute(element, QStringLiteral("locId")).toInt();
    row.value = bold(text);
    row.shape = TSchHintRow::Shape::Measurement;
    row.measurementId = id;

    TSchHintRow flags{plain(QStringLiteral("Флаги")),
                      rich("<big><b>[0x%1]<b/></big>",
                           QString::number(attribute(value, QStringLiteral("FLG")).toUInt(), 16))};
    for (QDomElement bit = value.firstChildElement(); !bit.isNull(); bit = bit.nextSiblingElement()) {
        QString bitName = attribute(bit, QStringLiteral("name_"));
        if (const QString symbol = attribute(bit, QStringLiteral("symbol")); !symbol.isEmpty())
            bitName += QStringLiteral(" (%1)").arg(symbol);
        flags.children.push_back(
            {plain(QStringLiteral("Бит %1").arg(bit.tagName().mid(3).toInt(), 2, 10, QLatin1Char('0'))),
             rich("<big><b>%1<b/></big>", bitName)});
    }
    row.children.push_back({plain(QStringLiteral("Имя (№ %1)").arg(id)), rich("<big><b>%1<b/></big>", name)});
    row.children.push_back(std::move(flags));
    row.children.push_back({plain(QStringLiteral("Время ВУ")),
                            rich("<big><b>%1<b/></big>", time(dt, "yyyy-MM-dd hh:mm:ss.zzz"))});
    row.children.push_back({plain(QStringLiteral("Время НУ")),
                            rich("<big><b>%1<b/></big>", time(dtcp, "yyyy-MM-dd hh:mm:ss.zzz"))});

    if (parent)
        parent->children.push_back(std::move(row));
    else
        rows.push_back(std::move(row));
}

void TSchHintContent::addContainers(const QDomElement& element, TSchHintRow& row)
{
    if (std::exchange(m_containersShown, true))
        return;
    TSchHintRow place{plain(QStringLiteral("Место")), {}};
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        QString word = QString::fromUtf8(regionWord);
        bool region = true;
        for (const TKind& kind : containerWords)
            if (is(child, kind.tag)) {
                word = QString::fromUtf8(kind.word);
                region = false;
            }
        const QString name = attribute(child, QStringLiteral("name_"));
        // A substation or a line names the place; a region only when nothing else has.
        if (is(child, "Substation") || is(child, "Line") || (region && place.value.text.isEmpty()))
            place.value = rich("<big>%1 <b>%2</b></big>", word, name);
        nameIfUnnamed(name);
        QString text = name;
        if (const QString symbol = attribute(child, QStringLiteral("symbol")); !symbol.isEmpty())
            text += QStringLiteral(" (%1)").arg(symbol);
        if (const QString voltage = attribute(child, QStringLiteral("BaseVoltage")); !voltage.isEmpty())
            text += QStringLiteral(", %1 кВ").arg(voltage);
        place.children.push_back({plain(word), bold(text)});
    }
    row.children.push_back(std::move(place));
}
