/*
 * Gives a calculator's scripts functions that make tables, add fields and keys to them, find
 * records, and read or fill those records. A function that finds an argument of the wrong kind
 * returns a failure with a text for the script's author before it touches the table. A new record
 * follows a fixed course: CTblRecNew makes and lists it, CRecFldPut fills it while it is listed,
 * and CTblRecPost posts it and strikes it off. Those three share one list, held by the lambdas
 * themselves.
 */
#include "data/Calculator.h"

#include <unordered_map>

namespace {

using Arguments = std::span<const CVar>;

TFailure failure(const QString& text)
{
    return TFailure{text};
}

TResult<CNUArray*> tableArgument(const CVar& value)
{
    if (value.type() != CVarType::Tbl)
        return failure(QStringLiteral("первый аргумент не таблица"));
    return value.table();
}

TResult<NURData*> recordArgument(const CVar& value)
{
    if (value.type() != CVarType::Rec)
        return failure(QStringLiteral("первый аргумент не запись"));
    return value.record();
}

/// A field by its name or by its number.
TResult<const NURField*> fieldArgument(const NURData* rec, const CVar& field)
{
    // Only a string or an integer picks a field. A double finds nothing, even 2.0 where field 2
    // exists.
    const NURField* found = field.type() == CVarType::Str
                                ? NURFldByName(rec->type, field.toBytes().constData())
                            : field.type() == CVarType::Int ? NURFldByNum(rec->type, field.toInt())
                                                            : nullptr;
    if (!found)
        return failure(
            QStringLiteral("нет поля %1")
                .arg(field.type() == CVarType::Str ? field.toString() : QString::number(field.toInt())));
    return found;
}

CVar fromField(const NURVar& value)
{
    // A null field becomes an empty value, so a script can tell it from 0 or an empty text;
    // toField turns empty back into null.
    if (value.isNull())
        return CVar();
    switch (value.type()) {
    case NURFieldType::Double:
        return value.toDouble();
    case NURFieldType::Char:
    case NURFieldType::Memo:
    case NURFieldType::Binary:
        return value.toBytes();
    default:
        // Bool, Byte and Int32 fields all reach the script as integers.
        return value.toInt();
    }
}

/// Nothing for an array or a table, which no field holds.
std::optional<NURVar> toField(const CVar& value, NURFieldType fieldType)
{
    // The result keeps the script's own type, not the field's: an integer meant for a Double field
    // goes on as an integer, and NURSetVal decides whether it fits. Only a null needs fieldType.
    switch (value.type()) {
    case CVarType::Empty:
        return NURVar::null(fieldType);
    case CVarType::Int:
        return NURVar(value.toInt());
    case CVarType::Dbl:
        return NURVar(value.toDouble());
    case CVarType::Str:
        return NURVar(value.toBytes());
    default:
        return std::nullopt;
    }
}

bool isFieldType(int type)
{
    // The number comes from a script and may be anything, so only the listed types pass. Byte and
    // Binary pass too, though no fld_ constant names them.
    switch (NURFieldType(type)) {
    case NURFieldType::Bool:
    case NURFieldType::Byte:
    case NURFieldType::Int32:
    case NURFieldType::Double:
    case NURFieldType::Char:
    case NURFieldType::Memo:
    case NURFieldType::Binary:
        return true;
    default:
        return false;
    }
}

/// The records that procedures made and have not posted: the only ones that they may fill. Each is known
/// with its table, so that a record address that a dead table leaves behind means nothing.
class TNewRecords
{
public:
    void add(const CVar& rec)
    {
        // Records left unposted stay listed until their table dies; a long-lived calculator then forgets
        // them now and again, at a cost that the additions pay for.
        if (m_records.size() >= m_pruneAt) {
            std::erase_if(m_records, [](const auto& entry) { return entry.second.expired(); });
            // The limit doubles what survived, so a sweep is paid for by at least as many
            // additions as there were survivors. With 900 left the next sweep comes at 1800; with
            // 300 left it comes at 1024, the floor.
            m_pruneAt = std::max<size_t>(1024, 2 * m_records.size());
        }
        // Assignment replaces a stale entry when a new record gets the address of one whose table
        // has died.
        m_records[rec.record()] = rec.sharedTable();
    }
    bool contains(const CVar& rec) const
    {
        const auto at = m_records.find(rec.record());
        // The address alone proves nothing, as memory is reused. The table noted with it must
        // still live and be the very table that the argument holds a share in.
        return at != m_records.end() && at->second.lock() == rec.sharedTable();
    }
    void remove(const CVar& rec) { m_records.erase(rec.record()); }

private:
    std::unordered_map<const NURData*, std::weak_ptr<CNUArray>> m_records;
    size_t m_pruneAt = 1024;
};

} // namespace

void addTableFunctions(TCalculator& calculator)
{
    const struct {
        const char* name;
        NURFieldType type;
    } fieldTypes[] = {
        {"fld_Bool", NURFieldType::Bool}, {"fld_Int", NURFieldType::Int32}, {"fld_Dbl", NURFieldType::Double},
        {"fld_Char", NURFieldType::Char}, {"fld_Memo", NURFieldType::Memo},
    };
    for (const auto& fieldType : fieldTypes)
        calculator.addConstant(fieldType.name, int(fieldType.type));

    // The lambdas outlive this call, so they own the list together. Each call makes a list of its
    // own, so a record made through one registration cannot be filled through another.
    auto newRecords = std::make_shared<TNewRecords>();

    calculator.addFunction("CTblNew", 0, [](Arguments) -> TResult<CVar> { return CVar(CNUArray()); });

    // (table, name, type[, longest text])
    calculator.addFunction("CTblFldAdd", -1, [](Arguments a) -> TResult<CVar> {
        // Functions registered with -1 take optional arguments and count them here, before any is
        // indexed.
        if (a.size() < 3 || a.size() > 4)
            return failure(QStringLiteral("ожидается: таблица, имя, тип[, размер]"));
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        const int size = a.size() > 3 ? a[3].toInt() : 0;
        // The size is stored in a quint8, so 255 is the most it can hold; 256 would wrap round to
        // 0. A size left out counts as 0.
        if (a[1].type() != CVarType::Str || a[1].toBytes().isEmpty() || !isFieldType(a[2].toInt()) || size < 0
            || size > 255)
            return failure(QStringLiteral("недопустимое поле"));
        const NURField field{a[1].toBytes(), NURFieldType(a[2].toInt()), quint8(size)};
        if (NUAFldAdd((*table)->handle, {&field, 1}) != NUOk)
            return failure(QStringLiteral("поле %1 не добавлено").arg(a[1].toString()));
        // The script gets the new field's number, which fieldArgument accepts in place of the
        // name: a fourth field gives 3.
        return CVar((*table)->fieldCount() - 1);
    });

    // (table, fields joined by ";"[, option]): the number of the new key
    calculator.addFunction("CTblKeyAdd", -1, [](Arguments a) -> TResult<CVar> {
        if (a.size() < 2 || a.size() > 3)
            return failure(QStringLiteral("ожидается: таблица, поля[, вид]"));
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        const NUAKeyDef key{a[1].toBytes(), a.size() > 2 ? a[2].toInt() : 0};
        // The type is tested first, so a value that is not a string never reaches NUAKeyAdd.
        if (a[1].type() != CVarType::Str || NUAKeyAdd((*table)->handle, key) != NUOk)
            return failure(QStringLiteral("ключ %1 не добавлен").arg(a[1].toString()));
        return CVar(NUAKeyCount((*table)->handle) - 1);
    });

    // (table, key, index): the record at that place in the key's order, or nothing
    calculator.addFunction("CTblRec", 3, [](Arguments a) -> TResult<CVar> {
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        NURData* rec = NUARec((*table)->handle, a[1].toInt(), a[2].toInt());
        // The record carries a share in its table, so it stays usable after the script has dropped
        // the table itself.
        return CVar(CVar::Record{a[0].sharedTable(), rec});
    });

    calculator.addFunction("CTblRecCount", 1, [](Arguments a) -> TResult<CVar> {
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        return CVar((*table)->size());
    });

    calculator.addFunction("CTblRecNew", 1, [newRecords](Arguments a) -> TResult<CVar> {
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        const CVar rec(CVar::Record{a[0].sharedTable(), (*table)->RecNew()});
        newRecords->add(rec);
        return rec;
    });

    calculator.addFunction("CTblRecPost", 1, [newRecords](Arguments a) -> TResult<CVar> {
        // This admits only records that CTblRecNew listed, so a record that was found or already
        // posted is refused.
        if (!newRecords->contains(a[0]))
            return failure(QStringLiteral("запись не новая"));
        NURData* posted = a[0].table()->RecPost(a[0].record());
        if (!posted)
            return failure(QStringLiteral("запись не добавлена"));
        // Struck off only after success: a record that RecPost refused can still be corrected with
        // CRecFldPut and posted again. The script goes on with the returned record, since RecPost
        // may give another address.
        newRecords->remove(a[0]);
        return CVar(CVar::Record{a[0].sharedTable(), posted});
    });

    // (table, key, value or array of values): an array whose element 0 is the first record found
    calculator.addFunction("CTblRecSeek", 3, [](Arguments a) -> TResult<CVar> {
        const auto table = tableArgument(a[0]);
        if (!table)
            return table.failure();
        const int key = a[1].toInt();
        // Key 0 passes even in a table without keys. With two keys, 0 and 1 pass and 2 is refused.
        if (a[1].type() != CVarType::Int || key < 0 || (key > 0 && key >= NUAKeyCount((*table)->handle)))
            return failure(QStringLiteral("нет ключа %1").arg(key));
        std::vector<NURVar> values;
        // A lone value is treated as an array of one, so 5 and an array holding just 5 seek alike.
        for (const CVar& item : a[2].type() == CVarType::Arr ? a[2].items() : CVar::Array{a[2]}) {
            // Memo matters only for an empty item, which needs some type for its null; other items
            // keep their own.
            const std::optional<NURVar> value = toField(item, NURFieldType::Memo);
            if (!value)
                return failure(QStringLiteral("недопустимое значение ключа"));
            values.push_back(*value);
        }
        NURData* rec = NUARecSeekV((*table)->handle, key, values);
        // Finding nothing is a normal answer, not a failure: the script gets an empty array and
        // can test its length.
        if (!rec)
            return CVar(CVar::Array{});
        return CVar(CVar::Array{CVar(CVar::Record{a[0].sharedTable(), rec})});
    });

    calculator.addFunction("CRecFldGet", 2, [](Arguments a) -> TResult<CVar> {
        const auto rec = recordArgument(a[0]);
        if (!rec)
            return rec.failure();
        const auto field = fieldArgument(*rec, a[1]);
        if (!field)
            return field.failure();
        NURVar value;
        NURGetVal(*field, *rec, value);
        return fromField(value);
    });

    calculator.addFunction("CRecFldPut", 3, [newRecords](Arguments a) -> TResult<CVar> {
        const auto rec = recordArgument(a[0]);
        if (!rec)
            return rec.failure();
        // Comes after the check that the argument is a record, and before the field is looked up,
        // so a posted record is refused whatever the field.
        if (!newRecords->contains(a[0]))
            return failure(QStringLiteral("изменять можно только новую запись"));
        const auto field = fieldArgument(*rec, a[1]);
        if (!field)
            return field.failure();
        const std::optional<NURVar> value = toField(a[2], (*field)->type);
        // An array or a table gives no value and never reaches NURSetVal. An empty argument
        // arrives as a null of the field's type and so clears the field.
        if (!value || NURSetVal(*field, *rec, *value) != NUOk)
            return failure(
                QStringLiteral("значение не подходит полю %1").arg(QString::fromUtf8((*field)->name)));
        return CVar();
    });
}
