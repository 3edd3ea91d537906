/*
 * Turns the JSON text of a network file into a checked TSiteNetwork, or into one failure that says
 * what is wrong. `read` loads the bytes, `parse` checks the JSON, and `readNetwork` goes through
 * the lists in order of dependence: substations, nodes and equipment first, marks last. A TEntries
 * object remembers the ids taken from its list, and later entries look up their references in it.
 * Reading stops at the first fault, so a partly filled network is never returned.
 */
#include "site/TSiteNetwork.h"

#include "site/TSiteClasses.h"
#include "site/TSiteMarks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

/// An id may be written as a text or as a number; anything else is no id.
QString idOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // Up to 17 significant digits keep different doubles apart, while a whole number such as 12
    // still gives "12". The number 12 and the text "12" are therefore the same id, both as a
    // duplicate and as a reference.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return {};
}

// A value of another type counts as absent: "5" in quotes gives nullopt, not 5. The caller decides
// whether absence is a fault, as it is for a node's kV, or is allowed, as it is for coordinates.
std::optional<double> numberOf(const QJsonObject& object, const char* key)
{
    const auto value = object.value(QLatin1String(key));
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

int lineOf(const QByteArray& json, int offset)
{
    return json.left(offset).count('\n') + 1;
}

/// Reads the entries of one list, each with an id that no other entry of the list has.
class TEntries
{
public:
    // A missing key leaves m_list undefined, which `check` tells apart from a value of the wrong
    // type. The key is kept as a bare pointer, so it must outlive the object; the callers pass
    // literals.
    TEntries(const QJsonObject& root, const char* key, const char* what, bool required)
        : m_key(key), m_what(QString::fromUtf8(what)), m_required(required), m_list(root.value(key))
    {}

    TResult<> check() const
    {
        // An optional list may be left out, but if the key is there it must hold an array, so even
        // null is refused. Run this before `items`, which turns a non-array into an empty list
        // without a word.
        if (m_list.isArray() || (!m_required && m_list.isUndefined()))
            return {};
        return TFailure{QString("В файле сети нет списка %1").arg(QLatin1String(m_key))};
    }
    QJsonArray items() const { return m_list.toArray(); }

    /// The entry's id, or why it cannot be taken.
    TResult<QString> take(const QJsonValue& item, int index, const char* idKey = "id")
    {
        const QString id = idOf(item.toObject().value(QLatin1String(idKey)));
        if (!item.isObject() || id.isEmpty())
            return TFailure{
                QString("%1 номер %2 без %3").arg(m_what).arg(index + 1).arg(QLatin1String(idKey))};
        if (m_ids.contains(id))
            return TFailure{QString("%1 %2: такой уже есть").arg(m_what, id)};
        m_ids.insert(id);
        return id;
    }

    TFailure fault(const QString& id, const QString& text) const
    {
        return TFailure{QString("%1 %2: %3").arg(m_what, id, text)};
    }
    bool contains(const QString& id) const { return m_ids.contains(id); }

private:
    const char* m_key;
    QString m_what;
    bool m_required;
    QJsonValue m_list;
    QSet<QString> m_ids;
};

// Missing or null means no limits and is no fault. Equal bounds pass, so [5, 5] is taken and [10,
// 5] is not. `bad` is only ever set, never cleared, so one flag can collect the result of several
// calls; the caller must start it as false.
TSiteNetwork::Limits limitsOf(const QJsonValue& value, bool* bad)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A value that is not an array becomes an empty one here and fails the size test before any
    // element is read.
    const auto pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()
        || pair[0].toDouble() > pair[1].toDouble()) {
        *bad = true;
        return std::nullopt;
    }
    return std::make_pair(pair[0].toDouble(), pair[1].toDouble());
}

// `analogs` is shared by all equipment, so a measurement id must be unique in the whole file and
// not just within its device. The position in a message counts within this device's list.
TResult<> readAnalogs(const QJsonObject& object, TSiteNetwork::Equipment& equipment, TEntries& analogs)
{
    const auto list = object.value("measurements");
    if (list.isUndefined())
        return {};
    if (!list.isArray())
        return TFailure{QString("Оборудование %1: measurements не список").arg(equipment.id)};
    const auto items = list.toArray();
    for (int i = 0; i < items.size(); ++i) {
        auto id = analogs.take(items[i], i);
        if (!id)
            return id.failure();
        const auto m = items[i].toObject();
        // The name falls back to the id, as it does for substations, nodes and equipment. A
        // missing value stays empty rather than becoming 0, so "not stated" and "zero" remain
        // distinct.
        TSiteNetwork::Analog analog{
            *id, m.value("name").toString(*id), m.value("unit").toString(), numberOf(m, "value"), {}, {}};
        bool bad = false;
        analog.warning = limitsOf(m.value("warning"), &bad);
        analog.alarm = limitsOf(m.value("alarm"), &bad);
        if (bad)
            return analogs.fault(*id, "пределы задаются парой чисел, меньшее первым");
        equipment.analogs.push_back(std::move(analog));
    }
    return {};
}

// Organizations are read before the items, because each item must name an owner that is already in
// the set.
TResult<> readInventory(const QJsonObject& root, TSiteNetwork& network)
{
    QSet<QString> organizations;
    for (const QJsonValue value : root.value("organizations").toArray()) {
        const QJsonObject o = value.toObject();
        const QString id = o.value("id").toString();
        if (id.isEmpty() || o.value("name").toString().isEmpty())
            return TFailure{QString("Организация %1: нет кода или названия").arg(id)};
        // A parent must stand earlier in the list, and an organization's own id is inserted only
        // after this test. It therefore cannot be its own parent, and a child listed before its
        // parent is refused. An empty parent marks a root.
        const QString parent = o.value("parent").toString();
        if (!parent.isEmpty() && !organizations.contains(parent))
            return TFailure{QString("Организация %1: вышестоящая %2 не описана выше").arg(id, parent)};
        organizations.insert(id);
        network.organizations.push_back({id, o.value("name").toString(), parent});
    }
    static const QStringList classes{"GroundingImpedance", "Jumper", "PortableGenerator", "InsulatingCap"};
    for (const QJsonValue value : root.value("inventory").toArray()) {
        const QJsonObject o = value.toObject();
        TSiteNetwork::InventoryItem item{o.value("id").toString(),
                                         o.value("class").toString(),
                                         o.value("name").toString(),
                                         o.value("owner").toString(),
                                         o.value("inventoryNumber").toString(),
                                         o.value("serialNumber").toString()};
        // An item may go by its inventory number alone.
        if (item.id.isEmpty() || (item.name.isEmpty() && item.inventoryNumber.isEmpty())
            || !classes.contains(item.cimClass))
            return TFailure{QString("Инвентарь %1: нет кода, названия или известного класса").arg(item.id)};
        if (!organizations.contains(item.owner))
            return TFailure{QString("Инвентарь %1: владелец %2 не описан").arg(item.id, item.owner)};
        // A missing or non-numeric kV reads as 0 and is refused by the same test as a negative
        // one. The electrical values below have no such test and stay 0 when not stated.
        item.kV = o.value("kV").toDouble();
        if (item.kV <= 0)
            return TFailure{QString("Инвентарь %1: нет напряжения kV").arg(item.id)};
        item.inService = o.value("inService").toBool(true);
        item.r = o.value("r").toDouble();
        item.x = o.value("x").toDouble();
        item.wireSection = o.value("wireSection").toDouble();
        item.verified = o.value("verified").toString();
        item.nextVerification = o.value("nextVerification").toString();
        item.lab = o.value("lab").toString();
        network.inventory.push_back(item);
    }
    for (const QJsonValue value : root.value("eventTemplates").toArray()) {
        const QJsonObject o = value.toObject();
        // toInt gives 0 for a missing code, a text or a fraction such as 1.5, so the one test for
        // a positive code covers them all. The html must be a string but may be empty.
        const int code = o.value("code").toInt();
        if (code <= 0 || !o.value("html").isString())
            return TFailure{QString("Шаблон события %1: нет кода или текста").arg(code)};
        network.eventTemplates.push_back({code, o.value("caption").toString(), o.value("html").toString()});
    }
    return {};
}

// The order of the sections matters: nodes and equipment look up substations, equipment looks up
// nodes, and marks look up the finished equipment list. Moving a section above one it refers to
// would make valid references fail as unknown.
TResult<TSiteNetwork> readNetwork(const QJsonObject& root)
{
    TSiteNetwork network;
    network.name = root.value("name").toString();
    TEntries substations(root, "substations", "Подстанция", false);
    TEntries nodes(root, "nodes", "Узел", true);
    TEntries equipment(root, "equipment", "Оборудование", true);
    // Serves only for its ids and messages. The measurements themselves lie inside each equipment
    // entry, so this list is neither checked nor walked below.
    TEntries analogs(root, "measurements", "Измерение", false);
    TEntries users(root, "users", "Пользователь", false);
    for (const auto* list : {&substations, &nodes, &equipment, &users})
        if (auto present = list->check(); !present)
            return present.failure();

    const auto substationItems = substations.items();
    for (int i = 0; i < substationItems.size(); ++i) {
        auto id = substations.take(substationItems[i], i);
        if (!id)
            return id.failure();
        network.substations.push_back({*id, substationItems[i].toObject().value("name").toString(*id)});
    }
    // An empty result means that no substation is stated, which is allowed. A stated one must
    // already be taken, and the fault is reported in the name of the list whose entry refers to
    // it.
    auto substationOf = [&](const QJsonObject& object, TEntries& list,
                            const QString& id) -> TResult<QString> {
        const QString substation = idOf(object.value("substation"));
        if (!substation.isEmpty() && !substations.contains(substation))
            return list.fault(id, QString("неизвестная подстанция %1").arg(substation));
        return substation;
    };

    const auto nodeItems = nodes.items();
    for (int i = 0; i < nodeItems.size(); ++i) {
        auto id = nodes.take(nodeItems[i], i);
        if (!id)
            return id.failure();
        const auto n = nodeItems[i].toObject();
        const auto kV = numberOf(n, "kV");
        if (!kV || *kV <= 0)
            return nodes.fault(*id, "нет напряжения kV");
        auto substation = substationOf(n, nodes, *id);
        if (!substation)
            return substation.failure();
        network.nodes.push_back(
            {*id, n.value("name").toString(*id), *substation, *kV, numberOf(n, "x"), numberOf(n, "y")});
    }

    const auto equipmentItems = equipment.items();
    for (int i = 0; i < equipmentItems.size(); ++i) {
        auto id = equipment.take(equipmentItems[i], i);
        if (!id)
            return id.failure();
        const auto e = equipmentItems[i].toObject();
        TSiteNetwork::Equipment item;
        item.id = *id;
        item.name = e.value("name").toString(*id);
        item.cimClass = e.value("class").toString();
        const auto* known = SiteClasses::find(item.cimClass);
        if (!known)
            return equipment.fault(*id, QString("неизвестный класс «%1»").arg(item.cimClass));
        auto substation = substationOf(e, equipment, *id);
        if (!substation)
            return substation.failure();
        item.substation = *substation;
        // The order of the file is kept, since the position in the list is the terminal's number.
        // A node named twice stays twice and counts as two terminals in the check below.
        for (const auto& node : e.value("nodes").toArray()) {
            const QString nodeId = idOf(node);
            if (!nodes.contains(nodeId))
                return equipment.fault(*id, QString("неизвестный узел «%1»").arg(nodeId));
            item.nodes << nodeId;
        }
        const int count = int(item.nodes.size());
        if (count < known->minTerminals || count > known->maxTerminals)
            return equipment.fault(
                *id, QString("у класса %1 не бывает выводов: %2").arg(item.cimClass).arg(count));
        const bool isSwitch = known->kind == TSiteKind::Switch;
        // The mere presence of a key is refused on other classes, even with the value false, so a
        // misplaced switch setting is reported instead of ignored.
        for (const char* key :
             {"closed", "normalClosed", "withdrawable", "trolleyIn", "controllable", "duplicate"})
            if (!isSwitch && e.contains(QLatin1String(key)))
                return equipment.fault(*id, QString("%1 бывает только у коммутационного аппарата").arg(key));
        // A ground that the file does not state is not drawn: shown grounded, a conductor would look
        // safe to touch.
        item.closed = e.value("closed").toBool(item.cimClass != QLatin1String("GroundDisconnector"));
        // Follows the actual position when the file gives no normal one: a switch with "closed":
        // false and nothing more is normally open too, and a GroundDisconnector with neither key
        // gets false for both.
        item.normalClosed = e.value("normalClosed").toBool(item.closed);
        item.source = e.value("source").toBool(false);
        item.inService = e.value("inService").toBool(true);
        item.withdrawable = e.value("withdrawable").toBool(false);
        item.trolleyIn = e.value("trolleyIn").toBool(true);
        item.controllable = e.value("controllable").toBool(false);
        // Tested apart from the reading, because toString would turn a number into an empty text,
        // and empty means that there is no duplicate channel.
        if (e.contains(QLatin1String("duplicate")) && !e.value("duplicate").isString())
            return equipment.fault(*id, "канал дубля не назван текстом");
        item.duplicateChannel = e.value("duplicate").toString();
        item.x = numberOf(e, "x");
        item.y = numberOf(e, "y");
        item.length = numberOf(e, "length");
        if (auto read = readAnalogs(e, item, analogs); !read)
            return read.failure();
        network.equipment.push_back(std::move(item));
    }

    const auto userItems = users.items();
    for (int i = 0; i < userItems.size(); ++i) {
        // Users are identified by "login" instead of "id", with the same rule against duplicates.
        auto login = users.take(userItems[i], i, "login");
        if (!login)
            return login.failure();
        const auto u = userItems[i].toObject();
        // A password written as a number also reads as empty and is refused; it must be a text.
        if (u.value("password").toString().isEmpty())
            return users.fault(*login, "нет пароля");
        QStringList rights;
        for (const QJsonValue right : u.value("rights").toArray()) {
            if (!right.isString() || right.toString().isEmpty())
                return users.fault(*login, "право не названо текстом");
            rights << right.toString();
        }
        network.users.push_back({*login, u.value("firstName").toString(), u.value("midlName").toString(),
                                 u.value("lastName").toString(), u.value("password").toString(), rights});
    }

    const auto settings = root.value("settings").toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // Numbers and booleans are not converted: a setting of 5 has to be written as "5".
        if (!it.value().isString())
            return TFailure{QString("Настройка %1: значение не текст").arg(it.key())};
        network.settings.emplace_back(it.key(), it.value().toString());
    }
    for (const QJsonValue value : root.value("calculations").toArray()) {
        const QJsonObject c = value.toObject();
        const QString name = c.value("name").toString();
        if (name.isEmpty() || !c.value("source").isArray())
            return TFailure{QString("Вычисление %1: нет имени или текста").arg(name)};
        QStringList lines;
        // The source is a list of lines, joined again with line breaks. A line that is not a text
        // becomes an empty line, so the lines after it keep their numbers.
        for (const QJsonValue line : c.value("source").toArray())
            lines << line.toString();
        network.calculations.push_back({name, c.value("pnum").toInt(), lines.join(u'\n')});
    }
    if (auto read = readInventory(root, network); !read)
        return read.failure();
    // Last, because it checks marks against network.equipment, which has to be complete by now.
    if (auto read = SiteMarks::read(root.value("marks"), network); !read)
        return read.failure();
    return network;
}

} // namespace

TResult<TSiteNetwork> SiteNetwork::parse(const QByteArray& json)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return TFailure{QString("Файл сети не читается, строка %1: %2")
                            .arg(lineOf(json, error.offset))
                            .arg(error.errorString())};
    // Valid JSON may also have an array at the top, which parses without error but has no named
    // lists to read.
    if (!document.isObject())
        return TFailure{"Файл сети не объект JSON"};
    return readNetwork(document.object());
}

TResult<TSiteNetwork> SiteNetwork::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TFailure{QString("Не открыть файл сети %1: %2").arg(path, file.errorString())};
    return parse(file.readAll());
}
