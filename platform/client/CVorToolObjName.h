#pragma once

#include "client/CVorToolObject.h"
#include "data/CNUArray.h"

/// Reads the display names of server objects. The caller gives `request` the field "KeyLink" and a record
/// for each key; once the tool is done, `result` holds a record of key and name for each key that is
/// found, repeats included.
class CVorToolObjName : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CVorToolObjName(CVorCliMod* module);

    CNUArray request;
    CNUArray result;

protected:
    void run() override;

private:
    void GetNames();
};
