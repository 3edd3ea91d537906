#pragma once

#include "client/CVorToolObject.h"

#include <vector>

/// Reads the display names of server objects. The caller gives `keys`; once the tool is done, `names`
/// holds the key and name of each key that is found, in the order asked and repeats included.
class CVorToolObjName : public CVorToolObject
{
    Q_OBJECT

public:
    struct TName {
        QByteArray key;
        QString name;
    };

    explicit CVorToolObjName(CVorCliMod* module);

    QByteArrayList keys;
    std::vector<TName> names;

protected:
    void run() override;

private:
    void GetNames();
};
