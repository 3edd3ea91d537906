#pragma once

#include "data/NURData.h"

#include <QString>

#include <vector>

/// Who may touch a table: sessions write reference tables with `SqlUpdate` and read them whole; the
/// server's own tables change only through the requests that own them.
enum class TableUse { Reference, Server };

struct TColumnDef {
    int position = 0; ///< Fixed: change events are read by field number.
    QByteArray name;
    NURFieldType type = NURFieldType::Memo;
    quint8 size = 0; ///< The longest text of a `Char` column.
};

/// One table of a site. A reference table's field 0 is its key "KeyLink", which is also key 0.
struct TTableDef {
    const char* name = "";
    TableUse use = TableUse::Reference;
    std::vector<TColumnDef> columns;
    /// Reference tables: the keys from key 1 on, for the calculator's copies. Server tables: the
    /// column lists to index.
    std::vector<const char*> keys;
    /// Of any table: the columns that the server itself looks rows up by, each indexed.
    std::vector<const char*> lookups;

    std::vector<NURField> fields() const;
    /// The record type of a row, numbered as the table; it lives as long as the schema.
    const NURType* rowType() const;
    /// -1 when there is no such column; names match in any letter case.
    int column(const QByteArray& name) const;
    bool isKeyed() const { return !columns.empty() && columns.front().name == keyColumn; }

    static constexpr char keyColumn[] = "KeyLink";
};

/// The tables of a site, written once as a table: the database is made from it, every name that a
/// request brings is checked against it, and every reply takes its field types from it.
namespace SiteSchema {

constexpr char events[] = "Events";
constexpr char valueArchive[] = "ValueArchive";
constexpr char passwords[] = "UserPasswords";
constexpr char rights[] = "UserRights";
constexpr char users[] = "Users";
constexpr char settings[] = "Settings";
constexpr char calculations[] = "Calculations";
constexpr char archViewGroups[] = "ArchViewGroup";
constexpr char archViewTexts[] = "ArchViewText";
constexpr char archViewFlags[] = "ArchViewFlag";

const std::vector<TTableDef>& tables();
/// Null for a name that is not a table of ours; names match in any letter case.
const TTableDef* table(const QByteArray& name);
/// One of the server's own tables, which always exists.
const TTableDef& own(const char* name);

/// The settings of a new site: key and text.
const std::vector<std::pair<const char*, const char*>>& defaultSettings();

/// "?, ?, ?" for binding so many values.
QString placeholders(int count);

/// The statements that make the table and its indexes.
QStringList createStatements(const TTableDef& table);
/// The statements that make the table's indexes where they are missing.
QStringList indexStatements(const TTableDef& table);
QString quoted(const QByteArray& identifier);
/// The quoted names of these columns of `table`, or of all of them, joined for a SELECT.
QString columnList(const TTableDef& table, const std::vector<int>& positions = {});

} // namespace SiteSchema
