#pragma once

#include "client/CVorToolObject.h"

/// Asks the server whether the session's user holds a right for an object. The caller names the user
/// (empty for its own), the right and the object's key; once the tool is done, `result` tells.
class CVorToolPermission : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CVorToolPermission(CVorCliMod* module);

    QString user;
    QString permission;
    QString key;
    bool result = false;

protected:
    void run() override;

private:
    void GetPermission();
};
