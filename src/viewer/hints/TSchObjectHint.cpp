/*
 * Walks a parsed hint document from its top and turns the elements it knows into rows of the
 * shared hint content. read() sorts the top elements into equipment, measurements and network
 * levels; equipment and levels must be bound in the scheme, then push their row and let
 * addChildren() hang places and measurements below it. A measurement can also stand at the top as
 * a row of its own. Order matters: names are offered to the content from the outside in, and the
 * first container list met takes the only place row.
 */
#include "viewer/hints/TSchObjectHint.h"

#include "binding/TSchBind.h"

#include <QDomDocument>

namespace {

using HintCell::bold;
using HintCell::plain;
using HintCell::rich;

/// Attributes are compared without regard to case; a missing one reads as `fallback`.
QString attribute(const QDomElement& element, const QString& name, const QString& fallback = {})
{
    // The map is scanned because QDom's own lookup by name is case-sensitive. A null element has
    // an empty map, so reading from an absent child gives the fallback.
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attr = attributes.item(i).toAttr();
        if (attr.name().compare(name, Qt::CaseInsensitive) == 0)
            return attr.value();
    }
    // Reached only when the attribute is absent: one that is present but empty returns its empty
    // text, not the fallback.
    return fallback;
}

bool is(const QDomElement& element, const char* tag)
{
    return element.tagName().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

// The result is a null element when no child matches; callers test isNull() or just read
// attributes from it.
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
    // Unlike tags and attribute names, these values are matched with case; any other category adds
    // nothing.
    if (category == QLatin1String("Telemetry"))
        return QStringLiteral(" (тм)");
    if (category == QLatin1String("DMS") || category == QLatin1String("Estimate"))
        return QStringLiteral(" (ос)");
    return {};
}

} // namespace

TSchObjectHint::TSchObjectHint(TSchHintContent& content, const TSchBind& bind,
                               TSchHintContent::ObjectType objectType)
    : m_content(content), m_bind(bind), m_objectType(std::move(objectType))
{}

int TSchObjectHint::boundEquipment(const QString& keyLink) const
{
    // A measurement may share the key; only equipment names a row. Several elements may be bound to
    // one equipment, its values and texts among them: the symbol of the equipment names it.
    int first = 0;
    for (const TSchBindObject* object : m_bind.keyLinkIndex.values(keyLink)) {
        // This test is also what makes the cast below valid.
        if (object->ObjType() != SchBindKind::Tech)
            continue;
        const int rtid = static_cast<const TSchBindTech*>(object)->rtid;
        // The callback may be unset, and then the first equipment found wins. With rtids 40 and 41
        // under one key and only 41 drawn, the result is 41; with neither drawn it is the one
        // found first.
        if (m_content.drawsEquipment && m_content.drawsEquipment(rtid))
            return rtid;
        if (first == 0)
            first = rtid;
    }
    return first;
}

void TSchObjectHint::read(const QByteArray& xml)
{
    QDomDocument document;
    if (xml.isEmpty() || !document.setContent(xml))
        return;
    const QDomElement top = document.documentElement();
    for (QDomElement element = top.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        // Only direct children of the document element are sorted here, and tags outside these
        // three groups are skipped. A null parent makes the measurement a top row.
        if (is(element, "Equipment"))
            addEquipment(element);
        else if (is(element, "Measurement"))
            addMeasurement(element, nullptr);
        else if (std::any_of(std::begin(levelWords), std::end(levelWords),
                             [&](const TKind& level) { return is(element, level.tag); }))
            addContainerLevel(element);
    }
}

void TSchObjectHint::addEquipment(const QDomElement& element)
{
    const QString keyLink = attribute(element, QStringLiteral("KeyLink"));
    const int rtid = boundEquipment(keyLink);
    // Unbound equipment is left out together with its measurements and containers.
    if (rtid == 0)
        return;
    const QString name = attribute(element, QStringLiteral("name_"));
    m_content.rows.push_back({rich("<big>%1</big>", m_objectType(rtid)),
                              rich("<big><b>%1, %2 кВ, '%3'</b></big>", name,
                                   attribute(element, QStringLiteral("BaseVoltage")), keyLink)});
    // Offered before the children are added, because they offer their own names too.
    m_content.nameIfUnnamed(name);
    addChildren(element, m_content.rows.back());
}

void TSchObjectHint::addContainerLevel(const QDomElement& element)
{
    if (boundEquipment(attribute(element, QStringLiteral("KeyLink"))) == 0)
        return;
    m_content.nameIfUnnamed(element.tagName());
    QString word;
    for (const TKind& level : levelWords)
        if (is(element, level.tag))
            word = QString::fromUtf8(level.word);
    const QString name = attribute(element, QStringLiteral("name_"));
    const QString voltage = attribute(element, QStringLiteral("BaseVoltage"));
    // A level without a voltage shows its bare name; with BaseVoltage 110 the text becomes the
    // name, a comma and 110 кВ.
    m_content.rows.push_back(
        {rich("<big>%1</big>", word),
         voltage.isEmpty() ? bold(name) : rich("<big><b>%1, %2 кВ</b></big>", name, voltage)});
    addChildren(element, m_content.rows.back());
}

void TSchObjectHint::addChildren(const QDomElement& element, TSchHintRow& row)
{
    // Only this row grows while its children are added, so the reference stays good.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (is(child, "Containers"))
            addContainers(child, row);
        else if (is(child, "Measurement"))
            addMeasurement(child, &row);
    }
}

void TSchObjectHint::addMeasurement(const QDomElement& element, TSchHintRow* parent)
{
    const QString suffix = categorySuffix(attribute(element, QStringLiteral("category_lat")));
    const QString name = attribute(element, QStringLiteral("name_"));
    QString type = attribute(element, QStringLiteral("type_loc"));
    if (type.isEmpty())
        type = name;
    m_content.nameIfUnnamed(name);

    // Built apart and moved in at the end, complete with its children, so that no reference into a
    // growing list is needed.
    TSchHintRow row;
    row.property = parent ? plain(type + suffix) : rich("<big>%1%2</big>", type, suffix);
    // Comes before the rows below, so the place, if this is the first one met, stands above name,
    // flags and times.
    if (const QDomElement containers = firstChild(element, "Containers"); !containers.isNull())
        addContainers(containers, row);

    // Without a Value child this is null: the text stays empty, the flags and times read as 0 and
    // there are no bits.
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

    // FLG is read as a decimal number and shown in hex: 18 becomes 0x12. Text that is not a number
    // gives 0.
    TSchHintRow flags{plain(QStringLiteral("Флаги")),
                      rich("<big><b>[0x%1]<b/></big>",
                           QString::number(attribute(value, QStringLiteral("FLG")).toUInt(), 16))};
    for (QDomElement bit = value.firstChildElement(); !bit.isNull(); bit = bit.nextSiblingElement()) {
        QString bitName = attribute(bit, QStringLiteral("name_"));
        if (const QString symbol = attribute(bit, QStringLiteral("symbol")); !symbol.isEmpty())
            bitName += QStringLiteral(" (%1)").arg(symbol);
        // The bit number is what follows the first three characters of the tag, padded to two
        // digits: Bit5 gives 05.
        flags.children.push_back(
            {plain(QStringLiteral("Бит %1").arg(bit.tagName().mid(3).toInt(), 2, 10, QLatin1Char('0'))),
             rich("<big><b>%1<b/></big>", bitName)});
    }
    row.children.push_back({plain(QStringLiteral("Имя (№ %1)").arg(id)), rich("<big><b>%1<b/></big>", name)});
    row.children.push_back(std::move(flags));
    row.children.push_back(
        {plain(QStringLiteral("Время ВУ")),
         rich("<big><b>%1<b/></big>", m_content.sessionTime(dt, "yyyy-MM-dd hh:mm:ss.zzz"))});
    row.children.push_back(
        {plain(QStringLiteral("Время НУ")),
         rich("<big><b>%1<b/></big>", m_content.sessionTime(dtcp, "yyyy-MM-dd hh:mm:ss.zzz"))});

    if (parent)
        parent->children.push_back(std::move(row));
    else
        m_content.rows.push_back(std::move(row));
}

void TSchObjectHint::addContainers(const QDomElement& element, TSchHintRow& row)
{
    // The flag is set on the first call even if the list turns out empty, and is never reset, so
    // one object serves one hint.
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
        // With a region and then a substation, the region fills the empty value first and the
        // substation replaces it; in the reverse order the region finds the value taken. Of
        // several substations or lines the last one stays. Equipment, bays and voltage levels get
        // only their own row below.
        const QString name = attribute(child, QStringLiteral("name_"));
        // A substation or a line names the place; a region only when nothing else has.
        if (is(child, "Substation") || is(child, "Line") || (region && place.value.text.isEmpty()))
            place.value = rich("<big>%1 <b>%2</b></big>", word, name);
        m_content.nameIfUnnamed(name);
        QString text = name;
        if (const QString symbol = attribute(child, QStringLiteral("symbol")); !symbol.isEmpty())
            text += QStringLiteral(" (%1)").arg(symbol);
        if (const QString voltage = attribute(child, QStringLiteral("BaseVoltage")); !voltage.isEmpty())
            text += QStringLiteral(", %1 кВ").arg(voltage);
        place.children.push_back({plain(word), bold(text)});
    }
    row.children.push_back(std::move(place));
}
