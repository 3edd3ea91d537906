#include "data/NURVar.h"

#include "data/ServerText.h"

#include <cmath>
#include <limits>

NURVar::NURVar(const QString& text) : NURVar(toServerText(text)) {}

NURVar NURVar::null(NURFieldType type)
{
    NURVar var;
    var.m_type = type;
    return var;
}

NURVar NURVar::binary(QByteArray bytes)
{
    NURVar var(std::move(bytes));
    var.m_type = NURFieldType::Binary;
    return var;
}

int NURVar::toInt() const
{
    // A double beyond the range of int32 reads as the nearest end, never as a wrapped number; within it,
    // as the nearest whole number, so that 0.57 * 100 reads 57, as it is written into an int32 field.
    if (!std::isfinite(m_number))
        return 0;
    if (m_number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (m_number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::lround(m_number));
}

QString NURVar::toString() const
{
    return fromServerText(m_bytes);
}

bool NURVar::operator==(const NURVar& other) const
{
    if (m_null || other.m_null)
        return m_null == other.m_null;
    if (isNumber() || other.isNumber())
        return isNumber() && other.isNumber() && m_number == other.m_number;
    const bool binary = m_type == NURFieldType::Binary;
    return binary == (other.m_type == NURFieldType::Binary) && m_bytes == other.m_bytes;
}

NURVar NURVar::byte(quint8 value)
{
    NURVar var(int{value});
    var.m_type = NURFieldType::Byte;
    return var;
}

NURVar NURVar::fixedText(QByteArray text)
{
    NURVar var(std::move(text));
    var.m_type = NURFieldType::Char;
    return var;
}
