#pragma once

#include "data/CNUArray.h"

#include <initializer_list>
#include <vector>

/// Records as a test writes them to the server: each row's values go into the leading fields in order,
/// every value given is marked as changed, and every record carries `flag`.
inline CNUArray recordsOf(std::initializer_list<NURField> fields,
                          const std::vector<std::vector<NURVar>>& rows, NURFlags flag = NURFlags::New)
{
    CNUArray records(fields);
    for (const auto& values : rows) {
        NURData* rec = records.RecNew();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const NURField* field = NURFldByNum(records.type(), int(i));
            NURSetVal(field, rec, values[i]);
            NURSetUser(field, rec, true);
        }
        NURSetFlags(rec, flag);
        records.RecPost(rec);
    }
    return records;
}
