#pragma once

#include "client/CVorToolObject.h"
#include "data/CNUArray.h"

#include <QList>

#include <array>

/// Reads the rows of one table that have, or refer to, given keys: with mode 0 the rows of these keys,
/// with mode 1 the rows that name one of them in a key column, such as the terminals of an equipment.
class CToolRecByKey : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CToolRecByKey(CVorCliMod* module);

    QByteArray tableName;
    int mode = 0;
    QList<NURVar> keys;
    /// What the reply carries; the first flag, the rows' own fields, is the one a server serves.
    std::array<bool, 6> selector{true, false, false, false, false, false};
    /// Empty until the tool is done.
    CNUArray result;

protected:
    void run() override;
};
