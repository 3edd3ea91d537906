#pragma once

#include "client/CPopRemoteControl.h"

class CVorSchemeView;

/// The viewer's remote-control pop-up: the client library's command window, told which measurement it
/// is loaded for, which records every command the server took so that the viewer can show its receipt.
/// Made once by the viewer, which is its parent and owns it.
class CPopRemoteControl_ : public CPopRemoteControl
{
    Q_OBJECT

public:
    explicit CPopRemoteControl_(CVorSchemeView* viewer);

    qint32 measId = 0;

protected:
    void getEquipmentClass(const QString& key, QString& className) override;
    void doRemoteControl(int id, bool value) override;

private:
    CVorSchemeView* viewer() const;
};
