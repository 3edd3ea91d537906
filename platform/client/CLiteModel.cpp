/*
 * Keeps named tables keyed by their first field, finds a table by name regardless of case, and
 * collects the records that share a key across all tables.
 */
#include "client/CLiteModel.h"

void CLiteModel::AddTable(const QByteArray& name, CNUArray array)
{
    // A repeated name leaves the earlier table in place. Without fields there would be no front()
    // to key by.
    if (GetTableByName(name) || array.fieldCount() == 0)
        return;
    // An unpacked table reads in the order it came; the model looks its records up by key.
    while (NUAKeyCount(array.handle) > 0)
        NUAKeyDel(array.handle, 0);
    array.KeyAdd(array.type()->fields.front().name);
    m_tables.push_back(std::make_unique<CModelTable>(CModelTable{name, std::move(array)}));
}

void CLiteModel::Clear()
{
    m_tables.clear();
}

CModelTable* CLiteModel::GetTableByName(const QByteArray& name) const
{
    for (const auto& table : m_tables)
        if (table->name.compare(name, Qt::CaseInsensitive) == 0)
            return table.get();
    return nullptr;
}

// The table pointers returned outlive later additions, but not Clear().
QList<CLiteModel::TRecordRef> CLiteModel::GetRecordsByKey(const QByteArray& key) const
{
    QList<TRecordRef> found;
    if (key.isEmpty())
        return found;
    for (const auto& table : m_tables)
        for (NURData* rec : table->array.findAll(0, NURVar(key)))
            found.append({table.get(), rec});
    return found;
}
