#include "data/Packing.h"

#include <QtEndian>

#include <cstring>

// A packed variant is its type number, one byte, and then what that type holds, little-endian:
//
// | type  | then                                                        |
// |-------|-------------------------------------------------------------|
// | Empty | nothing                                                     |
// | Int   | int32                                                       |
// | Dbl   | IEEE double                                                 |
// | Str   | uint32 byte count, the bytes                                |
// | Arr   | uint32 item count, the packed items                         |
// | Tbl   | uint32 byte count, the table as `NUXArrayPack` packs it     |
// | Rec   | as Tbl: a table holding that record alone                   |

namespace {

// Deeper arrays are refused rather than unpacked on an exhausted stack.
constexpr int deepestNesting = 64;

void appendUInt32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void pack(QByteArray& out, const CVar& var)
{
    out.append(char(var.type()));
    switch (var.type()) {
    case CVarType::Empty:
        break;
    case CVarType::Int:
        appendUInt32(out, quint32(var.toInt()));
        break;
    case CVarType::Dbl: {
        char bytes[8];
        qToLittleEndian(var.toDouble(), bytes);
        out.append(bytes, 8);
        break;
    }
    case CVarType::Str: {
        const QByteArray text = var.toBytes();
        appendUInt32(out, quint32(text.size()));
        out.append(text);
        break;
    }
    case CVarType::Arr:
        appendUInt32(out, quint32(var.items().size()));
        for (const CVar& item : var.items())
            pack(out, item);
        break;
    case CVarType::Tbl: {
        const QByteArray table = NUXArrayPack(var.table()->handle);
        appendUInt32(out, quint32(table.size()));
        out.append(table);
        break;
    }
    case CVarType::Rec: {
        CNUArray alone = var.table()->copy(NUACopyMode::Structure);
        NURData* rec = alone.RecNew();
        const std::span<const NURVar> values = NURGetRec(var.record());
        for (int number = 0; number < int(values.size()); ++number)
            NURSetVal(NURFldByNum(alone.type(), number), rec, values[number]);
        alone.RecPost(rec);
        const QByteArray table = NUXArrayPack(alone.handle);
        appendUInt32(out, quint32(table.size()));
        out.append(table);
        break;
    }
    }
}

/// Reads from packed bytes that may end anywhere.
class TReader
{
public:
    explicit TReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_position == m_bytes.size(); }
    qsizetype left() const { return m_bytes.size() - m_position; }

    bool take(qsizetype count, const char** data)
    {
        if (count < 0 || count > left())
            return false;
        *data = m_bytes.constData() + m_position;
        m_position += count;
        return true;
    }

    bool takeUInt32(quint32* value)
    {
        const char* data = nullptr;
        if (!take(4, &data))
            return false;
        *value = qFromLittleEndian<quint32>(data);
        return true;
    }

    bool takeBytes(QByteArray* bytes)
    {
        quint32 size = 0;
        const char* data = nullptr;
        if (!takeUInt32(&size) || qint64(size) > left() || !take(qsizetype(size), &data))
            return false;
        *bytes = QByteArray(data, qsizetype(size));
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
};

bool unpackTable(TReader& in, CNUArray* table)
{
    QByteArray packed;
    return in.takeBytes(&packed) && NUXArrayUnPack(table->handle, packed) == NUOk;
}

bool unpack(TReader& in, CVar* var, int depth)
{
    const char* data = nullptr;
    if (depth > deepestNesting || !in.take(1, &data))
        return false;
    switch (CVarType(*data)) {
    case CVarType::Empty:
        *var = CVar();
        return true;
    case CVarType::Int:
        if (!in.take(4, &data))
            return false;
        *var = CVar(qFromLittleEndian<qint32>(data));
        return true;
    case CVarType::Dbl:
        if (!in.take(8, &data))
            return false;
        *var = CVar(qFromLittleEndian<double>(data));
        return true;
    case CVarType::Str: {
        QByteArray text;
        if (!in.takeBytes(&text))
            return false;
        *var = CVar(std::move(text));
        return true;
    }
    case CVarType::Arr: {
        quint32 count = 0;
        // Every item takes a byte at least, so a count beyond the bytes left is damage. The items grow as
        // they are read, so that memory follows the bytes that are there, not the count.
        if (!in.takeUInt32(&count) || qint64(count) > in.left())
            return false;
        CVar::Array items;
        for (quint32 i = 0; i < count; ++i) {
            if (!unpack(in, &items.emplace_back(), depth + 1))
                return false;
        }
        *var = CVar(std::move(items));
        return true;
    }
    case CVarType::Tbl: {
        auto table = std::make_shared<CNUArray>();
        if (!unpackTable(in, table.get()))
            return false;
        *var = CVar(std::move(table));
        return true;
    }
    case CVarType::Rec: {
        auto table = std::make_shared<CNUArray>();
        if (!unpackTable(in, table.get()) || table->size() != 1)
            return false;
        NURData* rec = table->at(0);
        *var = CVar(CVar::Record{std::move(table), rec});
        return true;
    }
    }
    return false;
}

} // namespace

QByteArray CVarToBuff(const CVar& var)
{
    QByteArray out;
    pack(out, var);
    return out;
}

int CVarFromBuff(CVar* var, const QByteArray& packed)
{
    if (!var)
        return NUBadArgument;
    TReader in(packed);
    CVar unpacked;
    if (!unpack(in, &unpacked, 0) || !in.atEnd()) {
        *var = CVar();
        return NUBadData;
    }
    *var = std::move(unpacked);
    return NUOk;
}
