#pragma once

#include "data/CNUArray.h"

#include <QList>

#include <memory>
#include <vector>

/// One table of a lite model: the records of the listed objects that a server table holds, with key 0 on
/// field 0, their "KeyLink".
struct CModelTable {
    QByteArray name;
    CNUArray array;
};

/// The reference records of a few objects, table by table, as the server gave them: what a passport
/// shows and edits. It owns its tables.
class CLiteModel
{
public:
    /// One record of one object.
    struct TRecordRef {
        CModelTable* table = nullptr;
        NURData* record = nullptr;
    };

    /// Takes the table over and keys it by its first field; a second table of the same name is dropped.
    void AddTable(const QByteArray& name, CNUArray array);
    void Clear();

    /// Null when the model has no such table; names match in any letter case.
    CModelTable* GetTableByName(const QByteArray& name) const;
    /// The object's record in every table that has one, in the order the tables came.
    QList<TRecordRef> GetRecordsByKey(const QByteArray& key) const;
    int tableCount() const { return int(m_tables.size()); }

private:
    std::vector<std::unique_ptr<CModelTable>> m_tables;
};
