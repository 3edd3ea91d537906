/*
 * Checks the site schema as data, without a server. One test pins the column positions and types
 * that other code relies on by number; the other walks the whole schema and checks that its
 * numbering, keys and name lookup agree with each other.
 */
#include "server/TSiteSchema.h"

#include <gtest/gtest.h>

TEST(TSiteSchema, KeepsTheFieldsThatChangeEventsAreReadBy)
{
    const struct {
        const char* table;
        int position;
        const char* column;
        NURFieldType type;
    } fixed[] = {
        {"IdentifiedObject", 4, "name_", NURFieldType::Memo},
        {"Measurement", 16, "telemechanics", NURFieldType::Bool},
        {"Discrete", 3, "normalValue", NURFieldType::Int32},
        {"Discrete", 17, "normalSet", NURFieldType::Bool},
        {"Analog", 7, "limitsOn1", NURFieldType::Bool},
        {"Analog", 8, "limitsOn2", NURFieldType::Bool},
        {"Analog", 9, "limit1a", NURFieldType::Double},
        {"Analog", 12, "limit2b", NURFieldType::Double},
        {"Accumulator", 5, "normalValue", NURFieldType::Int32},
        {"Accumulator", 11, "limit2a", NURFieldType::Double},
        {"Accumulator", 22, "normalSet", NURFieldType::Bool},
        {"Users", 1, "login_", NURFieldType::Memo},
        {"Users", 5, "lastName", NURFieldType::Memo},
        {"Mark", 9, "TimeDestroy", NURFieldType::Double},
    };
    for (const auto& f : fixed) {
        const auto* table = SiteSchema::table(f.table);
        // The lines below go through this pointer, so a missing table has to end the test here.
        ASSERT_TRUE(table) << f.table;
        EXPECT_EQ(table->column(f.column), f.position) << f.table << "." << f.column;
        // Indexed by the expected position, so a column that moved shows up as a wrong position
        // and often as a wrong type too.
        EXPECT_EQ(table->columns[f.position].type, f.type) << f.table << "." << f.column;
    }
}

TEST(TSiteSchema, NumbersEveryTableInOrderAndKeysOnlyItsColumns)
{
    for (const auto& table : SiteSchema::tables()) {
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            EXPECT_EQ(table.columns[i].position, int(i)) << table.name;
        if (table.use == TableUse::Reference) {
            EXPECT_TRUE(table.isKeyed()) << table.name;
        }
        // A key can span several columns joined by semicolons, and each part has to name a column
        // of the same table.
        for (const char* key : table.keys)
            for (const auto& column : QByteArray(key).split(';'))
                EXPECT_GE(table.column(column), 0) << table.name << " " << key;
        // Comparing addresses proves that lookup ignores case and that no other table answers to
        // the same name.
        EXPECT_EQ(SiteSchema::table(QByteArray(table.name).toLower()), &table);
    }
}
