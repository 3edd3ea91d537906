/*
 * Reads the mark section of a network file into the network, and later turns those marks into
 * import tables. Reading goes through groups, types and placed marks in that order, because types
 * name groups and placed marks name types; placed marks also name equipment, which must be in the
 * network beforehand. The first bad entry ends the reading with a failure. Writing checks nothing
 * again and relies on the references that reading has resolved.
 */
#include "site/TSiteMarks.h"

#include "data/Keys.h"
#include "site/TSiteClasses.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

/// A text that the file may write as one string or as a list of lines.
QString textOf(const QJsonValue& value)
{
    // Anything but a list goes through toString, so a missing field or a number gives an empty
    // text.
    if (!value.isArray())
        return value.toString();
    QStringList lines;
    for (const QJsonValue line : value.toArray())
        lines << line.toString();
    return lines.join(u'\n');
}

// Gives a null value for an empty text, so a field left out of the file and one written as "" end
// up as the same cell.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The caller keeps one set for each list, so a group and a type may share an id but two groups may
// not. The id is inserted only after both checks pass. A numeric id counts as missing here,
// because toString gives nothing for a number.
TResult<QString> idOf(const QJsonObject& entry, const char* what, QSet<QString>& ids)
{
    const QString id = entry.value("id").toString();
    if (id.isEmpty())
        return TFailure{QString("%1 без id").arg(QString::fromUtf8(what))};
    if (ids.contains(id))
        return TFailure{QString("%1 %2: такой уже есть").arg(QString::fromUtf8(what), id)};
    ids.insert(id);
    return id;
}

} // namespace

// Entries are appended as they pass, so after a failure `network` may hold part of the marks;
// `readNetwork` then drops the whole network.
TResult<> SiteMarks::read(const QJsonValue& marks, TSiteNetwork& network)
{
    // A file without marks is valid, but an explicit null is not undefined and fails the next
    // check.
    if (marks.isUndefined())
        return {};
    if (!marks.isObject())
        return TFailure{QString("marks не объект")};
    const QJsonObject root = marks.toObject();

    QSet<QString> groups;
    for (const QJsonValue value : root.value("groups").toArray()) {
        const QJsonObject g = value.toObject();
        auto id = idOf(g, "Группа пометок", groups);
        if (!id)
            return id.failure();
        network.markGroups.push_back({*id, g.value("caption").toString()});
    }

    QSet<QString> types;
    for (const QJsonValue value : root.value("types").toArray()) {
        const QJsonObject t = value.toObject();
        auto id = idOf(t, "Тип пометки", types);
        if (!id)
            return id.failure();
        // Filled by position: the values must keep the order of the members of MarkType. The three
        // flags stand side by side with the same type, so a swap would still compile.
        TSiteNetwork::MarkType type{*id,
                                    t.value("group").toString(),
                                    t.value("caption").toString(),
                                    t.value("text").toString(),
                                    t.value("params").toString(),
                                    t.value("hide").toBool(false),
                                    t.value("noMove").toBool(false),
                                    t.value("offTU").toBool(false),
                                    {}};
        if (!groups.contains(type.group))
            return TFailure{QString("Тип пометки %1: неизвестная группа «%2»").arg(*id, type.group)};
        for (const QJsonValue cls : t.value("classes").toArray()) {
            const TSiteClass* known = SiteClasses::find(cls.toString());
            if (!known)
                return TFailure{QString("Тип пометки %1: неизвестный класс «%2»").arg(*id, cls.toString())};
            // The type keeps the bound class, not the name in the file. When two names share a
            // bound class the second adds nothing; otherwise `rows` would build the same class key
            // twice for this type.
            const QString bound = QString::fromLatin1(known->boundClass);
            if (!type.classes.contains(bound))
                type.classes << bound;
        }
        network.markTypes.push_back(std::move(type));
    }

    QSet<QString> equipment;
    for (const auto& e : network.equipment)
        equipment.insert(e.id);
    QSet<QString> placed;
    for (const QJsonValue value : root.value("placed").toArray()) {
        const QJsonObject m = value.toObject();
        auto id = idOf(m, "Пометка", placed);
        if (!id)
            return id.failure();
        TSiteNetwork::Mark mark{*id,
                                m.value("type").toString(),
                                m.value("equipment").toString(),
                                m.value("text").toString(),
                                textOf(m.value("comment")),
                                textOf(m.value("request")),
                                m.value("coordinates").toString()};
        if (!types.contains(mark.type))
            return TFailure{QString("Пометка %1: неизвестный тип «%2»").arg(*id, mark.type)};
        if (!equipment.contains(mark.equipment))
            return TFailure{QString("Пометка %1: неизвестное оборудование «%2»").arg(*id, mark.equipment)};
        network.marks.push_back(std::move(mark));
    }
    return {};
}

// Rows refer to each other by keys built from a kind and an id, so a reference must pass siteKey
// the same pair as the row it points to: "markgroup" with the group's id gives both the group's
// KeyLink and the type's MarkGroupKey. The cells of a row follow the order of its table's column
// names.
std::vector<TImportTable> SiteMarks::rows(const TSiteNetwork& network, double now)
{
    TImportTable groups{"MarkGroup", {"KeyLink", "caption"}, {}};
    for (const auto& g : network.markGroups)
        groups.rows.push_back({QString(siteKey("markgroup", g.id)), orNull(g.caption)});

    TImportTable types{
        "MarkType", {"KeyLink", "caption", "text_", "params", "hide", "noMove", "offTU", "MarkGroupKey"}, {}};
    TImportTable classes{"ClassNameMarkType", {"KeyLink", "ClassName", "MarkTypeKey"}, {}};
    for (const auto& t : network.markTypes) {
        const QString key = QString(siteKey("marktype", t.id));
        types.rows.push_back({key, orNull(t.caption), orNull(t.text), orNull(t.params), int(t.hide),
                              int(t.noMove), int(t.offTU), QString(siteKey("markgroup", t.group))});
        // One row for each pair of class and type, keyed by both: class "A" on type "t1" uses
        // "A/t1". A type without classes adds no row here.
        for (const QString& cls : t.classes)
            classes.rows.push_back({QString(siteKey("markclass", cls + '/' + t.id)), cls, key});
    }

    TImportTable marks{
        "Mark",
        {"KeyLink", "MarkType", "Equip", "Text_", "TimeCreate", "Comment", "request", "Coordinates"},
        {}};
    for (const auto& m : network.marks)
        marks.rows.push_back({QString(siteKey("mark", m.id)), QString(siteKey("marktype", m.type)),
                              QString(siteKey("equipment", m.equipment)), orNull(m.text), now,
                              orNull(m.comment), orNull(m.request), orNull(m.coordinates)});
    // Groups come before the types that name them, and types before the class rows and marks that
    // refer to them.
    return {std::move(groups), std::move(types), std::move(classes), std::move(marks)};
}
