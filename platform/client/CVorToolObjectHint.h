#pragma once

#include "client/CVorToolObject.h"

#include <QList>

/// Asks the server for the hint of objects: their names, containers and measurement values at `time`
/// (0.0: now), as XML in `result`. An empty key keeps its place.
class CVorToolObjectHint : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CVorToolObjectHint(CVorCliMod* module);

    QList<QByteArray> keys;
    double time = 0.0;
    QByteArray result; ///< UTF-8.

protected:
    void run() override;

private:
    void GetHint();
};
