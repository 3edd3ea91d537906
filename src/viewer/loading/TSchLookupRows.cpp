/*
 * Copies look-up rows into binding objects field by field, and reads one server setting from its
 * text. Both row readers compare a field's number with the row's field count before they touch the
 * later fields, so a short row changes just part of its target. The measurement reader is driven
 * by the tables below, which pair a field number with the member it fills.
 */
#include "viewer/loading/TSchLookupRows.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "data/NURData.h"

namespace {

int fieldCount(const NURData& row)
{
    // A row without a type counts as having no fields, so whatever is guarded by the count is
    // skipped.
    return row.type ? int(row.type->fields.size()) : 0;
}

// The "FormMeas" fields by number. A missing flag reads as false and a missing number as 0, while a
// missing limit keeps the limit there was.
const struct {
    int field;
    bool TSchBindMeas::*member;
} formMeasFlags[] = {
    {0, &TSchBindMeas::inService},   {1, &TSchBindMeas::telemechanics}, {5, &TSchBindMeas::controllable},
    {7, &TSchBindMeas::limitsOn1},   {10, &TSchBindMeas::limitsOn2},    {13, &TSchBindMeas::normalSet},
    {15, &TSchBindMeas::duplicable},
};
const struct {
    int field;
    qint32 TSchBindMeas::*member;
} formMeasNumbers[] = {
    {2, &TSchBindMeas::measType},
    {3, &TSchBindMeas::signalKind},
    {6, &TSchBindMeas::normalValue},
};
const struct {
    int field;
    double TSchBindMeas::*member;
} formMeasLimits[] = {
    {8, &TSchBindMeas::limit1a},
    {9, &TSchBindMeas::limit1b},
    {11, &TSchBindMeas::limit2a},
    {12, &TSchBindMeas::limit2b},
};
constexpr int measClassField = 4;
constexpr int textGroupField = 16;
constexpr int firstMeasClass = 1;
constexpr int lastMeasClass = 4;

} // namespace

namespace SchLookupRows {

// The caller must see to it that `tech.stateMeas` exists: its id is written without a check.
void applyEquiState(const NURData& row, TSchBindTech& tech)
{
    tech.stateMeas->id = row[0].toInt();
    if (const QString className = row[1].toString(); !className.isEmpty())
        tech.className = className;
    // A null flag counts as editable; the position is locked by an explicit false alone.
    if (fieldCount(row) > 3)
        tech.normalPosEditable = row[3].isNull() || row[3].toBool();
}

void applyFormMeas(const NURData& row, TSchBindMeas& meas)
{
    const int count = fieldCount(row);
    // A row of 10 fields sets flags 0, 1, 5 and 7 and leaves those of fields 10, 13 and 15 as they
    // were.
    for (const auto& [field, member] : formMeasFlags)
        if (field < count)
            meas.*member = row[field].toBool();
    for (const auto& [field, member] : formMeasNumbers)
        if (field < count)
            meas.*member = row[field].toInt();
    for (const auto& [field, member] : formMeasLimits)
        if (field < count && !row[field].isNull())
            meas.*member = row[field].toDouble();
    if (measClassField < count) {
        const int measClass = row[measClassField].toInt();
        // A class outside 1 to 4 is ignored, so a 0 or a 7 keeps the class there was.
        if (measClass >= firstMeasClass && measClass <= lastMeasClass)
            meas.measClass = measClass;
    }
    // A key that the scheme itself names stays: the scheme may bind a measurement to another object.
    if (meas.keyLink.isEmpty())
        if (const NURField* key = NURFldByName(row.type, "KeyLink"))
            meas.keyLink = row[key->number].toString();
    // An empty text does not clear a group that is already set.
    if (textGroupField < count && !row[textGroupField].toBytes().isEmpty())
        meas.textGroup = row[textGroupField].toBytes();
}

bool trolleySetting(const QString& text)
{
    // "2" and "-1" switch the setting on. "0" is a number but not a yes, so it falls through to
    // the word comparison and gives false, as an empty text does.
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (number && value != 0)
        return true;
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace SchLookupRows
