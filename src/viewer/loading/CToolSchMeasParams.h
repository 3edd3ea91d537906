#pragma once

#include "client/CVorToolObject.h"

/// The "measparams" tool: reads the parameters of one measurement that the remote-control and
/// manual-input pop-ups work from. It owns the parameter text it reads.
class CToolSchMeasParams : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CToolSchMeasParams(CVorCliMod* module);

    qint32 measId = 0;
    QByteArray params; ///< The reply's text; empty until the tool is done.

protected:
    void run() override;

private:
    void LoadMeasParams();
};
