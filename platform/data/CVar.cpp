#include "data/CVar.h"

#include "data/ServerText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// The order of the alternatives of `m_value`, which is not the order of the type numbers.
const CVarType typeOfAlternative[] = {CVarType::Empty, CVarType::Int, CVarType::Dbl, CVarType::Str,
                                      CVarType::Arr,   CVarType::Tbl, CVarType::Rec};

/// As a field reads a double: the nearest whole number, and beyond the range the nearest end.
int saturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::lround(value));
}

} // namespace

CVar::CVar(const QString& text) : m_value(toServerText(text)) {}

CVar::CVar(std::shared_ptr<CNUArray> table)
{
    if (table)
        m_value = std::move(table);
}

CVar::CVar(Record record)
{
    if (record.table && record.rec)
        m_value = std::move(record);
}

CVarType CVar::type() const
{
    return typeOfAlternative[m_value.index()];
}

int CVar::toInt() const
{
    if (const int* value = std::get_if<int>(&m_value))
        return *value;
    if (const double* value = std::get_if<double>(&m_value))
        return saturatedInt(*value);
    return 0;
}

double CVar::toDouble() const
{
    if (const int* value = std::get_if<int>(&m_value))
        return *value;
    if (const double* value = std::get_if<double>(&m_value))
        return *value;
    return 0;
}

QByteArray CVar::toBytes() const
{
    const QByteArray* text = std::get_if<QByteArray>(&m_value);
    return text ? *text : QByteArray();
}

QString CVar::toString() const
{
    return fromServerText(toBytes());
}

const CVar::Array& CVar::items() const
{
    static const Array none;
    const Array* items = std::get_if<Array>(&m_value);
    return items ? *items : none;
}

CNUArray* CVar::table() const
{
    return sharedTable().get();
}

const std::shared_ptr<CNUArray>& CVar::sharedTable() const
{
    static const std::shared_ptr<CNUArray> none;
    if (const auto* table = std::get_if<std::shared_ptr<CNUArray>>(&m_value))
        return *table;
    if (const Record* record = std::get_if<Record>(&m_value))
        return record->table;
    return none;
}

NURData* CVar::record() const
{
    const Record* record = std::get_if<Record>(&m_value);
    return record ? record->rec : nullptr;
}

void CVarInit(CVar* vars, int count)
{
    CVarClear(vars, count);
}

void CVarClear(CVar* vars, int count)
{
    for (int i = 0; vars && i < count; ++i)
        vars[i] = CVar();
}

void CVarSetEmpty(CVar* var)
{
    *var = CVar();
}

void CVarSetInt(CVar* var, int value)
{
    *var = CVar(value);
}

void CVarSetDbl(CVar* var, double value)
{
    *var = CVar(value);
}

void CVarSetStr(CVar* var, const QByteArray& text)
{
    *var = CVar(text);
}

void CVarSetArr(CVar* var, CVar::Array items)
{
    *var = CVar(std::move(items));
}

int CVarCast(CVar* var, CVarType type)
{
    if (!var)
        return NUBadArgument;
    const CVarType from = var->type();
    if (from == type)
        return NUOk;
    const bool isNumber = from == CVarType::Int || from == CVarType::Dbl;
    switch (type) {
    case CVarType::Str:
        if (from == CVarType::Int)
            *var = CVar(QByteArray::number(var->toInt()));
        else if (from == CVarType::Dbl)
            *var = CVar(QByteArray::number(var->toDouble(), 'g', QLocale::FloatingPointShortest));
        else if (from == CVarType::Empty)
            *var = CVar(QByteArray());
        else
            return NUBadType;
        return NUOk;
    case CVarType::Int:
    case CVarType::Dbl: {
        if (from == CVarType::Str) {
            bool ok = false;
            const double value = var->toBytes().trimmed().toDouble(&ok);
            if (!ok)
                return NUBadType;
            *var = CVar(value);
        } else if (from == CVarType::Empty) {
            *var = CVar(0);
        } else if (!isNumber) {
            return NUBadType;
        }
        if (type == CVarType::Int)
            *var = CVar(var->toInt());
        else
            *var = CVar(var->toDouble());
        return NUOk;
    }
    default:
        return NUBadType;
    }
}
