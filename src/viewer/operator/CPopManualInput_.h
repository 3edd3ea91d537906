#pragma once

#include "client/CPopManualInput.h"

class CVorSchemeView;

/// The viewer's manual-input pop-up: the library's pop-up, told which measurement the viewer loaded it
/// for and given the equipment classes the binding knows. The viewer owns it.
class CPopManualInput_ : public CPopManualInput
{
    Q_OBJECT

public:
    explicit CPopManualInput_(CVorSchemeView* viewer);

    qint32 measId = 0;

protected:
    bool getEquipmentClass(const QString& key, QString& className) override;
    /// Only while the viewer shows real time: a picture of the past is no ground for a live value.
    bool mayEnter(QString& reason) override;

private:
    CVorSchemeView* viewer;
};
