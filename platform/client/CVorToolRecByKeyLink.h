#pragma once

#include "client/CVorToolObject.h"
#include "data/CNUArray.h"

#include <QList>

/// Reads server objects by their keys: for each key that is found, one record of the fields asked for, in
/// the order asked. Keys may repeat; `fields` may hold names or lists joined by ",".
class CVorToolRecByKeyLink : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CVorToolRecByKeyLink(CVorCliMod* module);

    QList<QByteArray> keys;
    QList<QByteArray> fields;
    /// Empty until the tool is done; a caller that keeps the records copies them.
    CNUArray result;

protected:
    void run() override;

private:
    void GetRecords();
};
