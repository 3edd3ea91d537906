#pragma once

#include "binding/TSchBindObject.h"
#include "binding/TSchBindTimeAlign.h"

#include <QString>

class TSchBindTech;
struct NUCalcNameDef;

/// One time display of an equipment object: the item property it drives and how the time is written.
/// The binding owns it.
class TSchBindTime : public TSchBindObject
{
public:
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Time; }

    QString prop;   ///< Lower-cased.
    QString format; ///< A `QDateTime` format.
    QString ondata; ///< A procedure name.
    TSchBindTimeAlign align;
    TSchBindTimeShift shift;
    TSchBindTech* tech = nullptr;
    NUCalcNameDef* ondataHandler = nullptr;
};
