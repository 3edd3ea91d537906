/*
 * Sends the site's tables of value groups, value texts and limit flags as one packed array, and
 * fills them with default rows for a new site. The defaults stand in the constant arrays below;
 * writeDefaults turns each entry into a row through insert and stops at the first failure, so rows
 * written before it stay unless the caller rolls them back.
 */
#include "server/TArchView.h"

#include "data/Keys.h"
#include "data/Packing.h"
#include "server/CSiteDatabase.h"

#include <QSqlError>

#include <array>

namespace {

// Colours are 0xRRGGBB: 0xE00000 is the red of a closed switch, 0x00A000 the green of an open one.
struct TValueText {
    double value;
    const char* text;
    int color;
};

// `flag` is the number of a bit, not a mask: 14 is stored as 14, not as 16384.
struct TFlagText {
    int flag;
    int color;
    const char* text;
};

struct TGroup {
    const char* name;
    std::array<TValueText, 2> texts;
};

// Closed is red and open is green, as dispatchers read a switch; so is a live equipment's state.
const TGroup groups[] = {
    {"Положение", {{{0, "Отключено", 0x00A000}, {1, "Включено", 0xE00000}}}},
    {"Состояние", {{{0, "Без напряжения", 0x00A000}, {1, "Под напряжением", 0xE00000}}}},
};

// Limits "a" are the lower ones: bits 14 and 16 say a value fell below limit1a and limit2a, 15 and 17
// that it rose above limit1b and limit2b.
const TFlagText limitFlags[] = {
    {14, 0xFFC000, "Ниже предупредительного предела"},
    {15, 0xFFC000, "Выше предупредительного предела"},
    {16, 0xFF0000, "Ниже аварийного предела"},
    {17, 0xFF0000, "Выше аварийного предела"},
};

// Names cannot be bound in SQL, so table and columns are quoted into the text while the values are
// bound. `columns` and `values` must agree in number and order, since the placeholders are counted
// from the values.
TResult<> insert(QSqlDatabase& db, const char* table, const QStringList& columns, const QVariantList& values)
{
    QSqlQuery query(db);
    QStringList quoted;
    for (const auto& column : columns)
        quoted << SiteSchema::quoted(column.toLatin1());
    query.prepare("INSERT INTO " + SiteSchema::quoted(table) + " (" + quoted.join(", ") + ") VALUES ("
                  + SiteSchema::placeholders(int(values.size())) + ")");
    for (const auto& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return databaseFailure(table, query.lastError());
    return {};
}

QString newKey()
{
    return QString::fromLatin1(GenGuid32());
}

} // namespace

TReply TArchView::archView(TRequestContext&)
{
    CVar::Array tables;
    // The order of this list is the order of the tables in the reply.
    for (const char* name :
         {SiteSchema::archViewGroups, SiteSchema::archViewTexts, SiteSchema::archViewFlags}) {
        auto table = m_records.modelTable(name);
        if (!table)
            return refusal(ReplyFailed, QString("Не прочитана таблица %1").arg(QLatin1String(name)));
        tables.emplace_back(std::move(*table));
    }
    return answer(CVarToBuff(CVar(std::move(tables))));
}

TResult<> TArchView::writeDefaults(QSqlDatabase& db)
{
    for (const TGroup& g : groups) {
        // Made before the texts, because both texts of the group must carry this same key as their
        // GroupKey.
        const auto group = newKey();
        if (auto done = insert(db, SiteSchema::archViewGroups, {"KeyLink", "name_"},
                               {group, QString::fromUtf8(g.name)});
            !done)
            return done;
        for (const auto& text : g.texts)
            if (auto done =
                    insert(db, SiteSchema::archViewTexts, {"KeyLink", "GroupKey", "value", "text_", "color"},
                           {newKey(), group, text.value, QString::fromUtf8(text.text), text.color});
                !done)
                return done;
    }
    // A null GroupKey ties the flag to no single group, so four rows serve all groups.
    for (const auto& flag : limitFlags)
        if (auto done =
                insert(db, SiteSchema::archViewFlags, {"KeyLink", "GroupKey", "flag", "color", "text_"},
                       {newKey(), QVariant(), flag.flag, flag.color, QString::fromUtf8(flag.text)});
            !done)
            return done;
    return {};
}
