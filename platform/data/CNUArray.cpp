#include "data/CNUArray.h"

CNUArray::CNUArray()
{
    status = NUACreate(&handle, 0);
}

CNUArray::CNUArray(std::span<const NURField> fields) : CNUArray()
{
    status = NUAFldAdd(handle, fields);
}

CNUArray::CNUArray(std::initializer_list<NURField> fields)
    : CNUArray(std::span<const NURField>(fields.begin(), fields.size()))
{}

CNUArray::CNUArray(CNUArray&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), status(other.status)
{}

CNUArray& CNUArray::operator=(CNUArray&& other) noexcept
{
    if (this != &other) {
        NUADestroy(handle);
        handle = std::exchange(other.handle, nullptr);
        status = other.status;
    }
    return *this;
}

CNUArray::~CNUArray()
{
    if (handle)
        NUADestroy(handle);
}

CNUArray CNUArray::copy(NUACopyMode mode) const
{
    CNUArray result;
    result.status = NUACopy(result.handle, handle, mode);
    return result;
}

int CNUArray::fieldCount() const
{
    const NURType* recordType = type();
    return recordType ? int(recordType->fields.size()) : 0;
}

int CNUArray::KeyAdd(const QByteArray& fields, int option)
{
    status = NUAKeyAdd(handle, NUAKeyDef{fields.left(NUAKeyDef::longestFieldList), option});
    return status;
}

TRecordRange CNUArray::records(int key) const
{
    const auto [first, last] = NUARecSeekRange(handle, key, {});
    return {handle, key, first, last};
}

NURData* CNUArray::find(int key, const NURVar& value) const
{
    return NUARecSeekV(handle, key, {&value, 1});
}

TRecordRange CNUArray::findAll(int key, const NURVar& value) const
{
    const auto [first, last] = NUARecSeekRange(handle, key, {&value, 1});
    return {handle, key, first, last};
}

NURData* CNUArray::RecNew()
{
    NURData* rec = NUARecNew(handle);
    status = rec ? NUOk : NUBadArgument;
    return rec;
}

NURData* CNUArray::RecPost(NURData* rec)
{
    if (!rec || !handle || rec->array != handle)
        return nullptr;
    NURData* posted = nullptr;
    status = NUARecPost(rec, &posted);
    return posted;
}

NURData* CNUArray::append(std::initializer_list<NURVar> values)
{
    return append(std::span<const NURVar>(values.begin(), values.size()));
}

NURData* CNUArray::append(std::span<const NURVar> values)
{
    NURData* rec = RecNew();
    if (!rec)
        return nullptr;
    const NURType* recordType = type();
    if (values.size() > recordType->fields.size())
        status = NUBadArgument;
    for (size_t i = 0; i < values.size() && status == NUOk; ++i)
        status = NURSetVal(&recordType->fields[i], rec, values[i]);
    if (status != NUOk) {
        NUARecDel(rec);
        return nullptr;
    }
    return RecPost(rec);
}

int CNUArray::GetVal(const NURData* rec, const char* name, NURVar& var) const
{
    const NURField* field = NURFldByName(type(), name);
    if (!field) {
        var = NURVar();
        return NUOk;
    }
    return NURGetVal(field, rec, var);
}

int CNUArray::GetVal(const NURData* rec, int num, NURVar& var) const
{
    const NURField* field = NURFldByNum(type(), num & 0xFF);
    if (!field) {
        var = NURVar();
        return NUOk;
    }
    return NURGetVal(field, rec, var);
}

int CNUArray::SetVal(NURData* rec, const char* name, const NURVar& var)
{
    const NURField* field = NURFldByName(type(), name);
    return field ? NURSetVal(field, rec, var) : NUBadArgument;
}

int CNUArray::SetValF(NURData* rec, const char* name, const NURVar& var)
{
    const NURField* field = NURFldByName(type(), name);
    if (!field)
        return NUOk;
    // A value that was refused is not marked: an update would send the old one as if it were new.
    if (const int result = NURSetVal(field, rec, var))
        return result;
    return NURSetUser(field, rec, true);
}
