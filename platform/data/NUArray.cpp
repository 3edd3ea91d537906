/*
 * Keeps a table of typed records in memory and reads it in several sort orders at once. The array
 * owns its records in a vector of slots, while the indexes are handed plain pointers to them. A
 * record enters the indexes when it is first posted, which also gives it its serial number, and
 * leaves them when it is deleted. Between the two, `NUAStore` takes it out of the indexes that a
 * new value concerns and puts it back. Reads by position and seeks pick an index by key number.
 */
#include "data/NUArray.h"

#include "data/TRecordIndex.h"

#include <QSet>

#include <memory>

namespace {

/// A key as it was asked for, and its order. The order of posting needs no index of its own.
struct TArrayKey {
    NUAKeyDef def;
    std::unique_ptr<TRecordIndex> index; ///< Null for the order of posting.
};

// Gives the field numbers in the order in which the names are listed, since that is the order of
// sorting. One name that matches no field voids the whole list.
std::optional<std::vector<int>> keyFields(const NURType& type, const QByteArray& names)
{
    std::vector<int> numbers;
    for (const QByteArray& name : names.split(';')) {
        const NURField* field = NURFldByName(&type, name.trimmed().constData());
        if (!field)
            return std::nullopt;
        numbers.push_back(field->number);
    }
    return numbers;
}

} // namespace

/// Owns its records, which keep their addresses until deleted, and keeps every key's order as records are
/// posted, changed and deleted. The order of posting is always kept: it is key 0 while there are no keys.
struct NUArray {
    // New records are made with the address of this member, so whatever lengthens the field list
    // must lengthen the values of the records held as well.
    NURType type;
    /// Each record at its `slot`, posted or not: a record proves itself the array's own in one step.
    std::vector<std::unique_ptr<TArrayRecord>> records;
    // Holds the posted records whatever keys there are; the record count is taken from here, so
    // unposted records are not counted.
    TRecordIndex posted;
    std::vector<TArrayKey> keys;
    // Raised before it is given out, so a posted record never carries `beforeAll`, the mark of an
    // unposted one.
    quint64 lastSerial = TArrayRecord::beforeAll;

    const TRecordIndex& index(const TArrayKey& key) const { return key.index ? *key.index : posted; }

    // While there are no keys only number 0 is valid. Once a key is added, the numbers are
    // positions in `keys`, and 0 means the first of them.
    const TRecordIndex* keyIndex(int key) const
    {
        if (keys.empty())
            return key == 0 ? &posted : nullptr;
        return key >= 0 && key < int(keys.size()) ? &index(keys[key]) : nullptr;
    }

    // The record must have its serial by now and must not be in the indexes yet.
    void insert(TArrayRecord* rec)
    {
        posted.insert(rec);
        for (TArrayKey& key : keys) {
            if (key.index)
                key.index->insert(rec);
        }
    }

    // To be called while the record still holds the values it was sorted by.
    void erase(TArrayRecord* rec)
    {
        posted.erase(rec);
        for (TArrayKey& key : keys) {
            if (key.index)
                key.index->erase(rec);
        }
    }

    // Takes the outcome of the name lookup as it is, so an unknown name ends here. A list that is
    // present but empty asks for the order of posting, and the key then gets no index.
    int addKey(const NUAKeyDef& def, std::optional<std::vector<int>> fields)
    {
        if (!fields)
            return NUBadArgument;
        TArrayKey key{def, nullptr};
        if (!fields->empty()) {
            key.index = std::make_unique<TRecordIndex>(
                TKeyOrder{std::move(*fields), (def.option & NUAKeyDef::descending) != 0});
            // Rows posted earlier are entered now, so a key can be added to a filled table.
            posted.forEach([&](TArrayRecord* rec) { key.index->insert(rec); });
        }
        keys.push_back(std::move(key));
        return NUOk;
    }

    void clearRecords()
    {
        posted.clear();
        for (TArrayKey& key : keys) {
            if (key.index)
                key.index->clear();
        }
        // The indexes were emptied first because they refer to these records. Unposted records go
        // too, and every pointer to a record ends here.
        records.clear();
    }
};

// Finds the array's own record by looking in the slot that `rec` claims and comparing addresses. A
// free record or a copy names no array and gives null. The array named must still exist, for it is
// read here.
TArrayRecord* NUAOwnRecord(const NURData* rec)
{
    if (!rec || !rec->array || rec->slot < 0 || size_t(rec->slot) >= rec->array->records.size())
        return nullptr;
    TArrayRecord* held = rec->array->records[size_t(rec->slot)].get();
    return held == rec ? held : nullptr;
}

namespace {

// The slot is the count before the append: with 3 records held, the new one gets slot 3. No index
// learns of the record yet.
TArrayRecord* adopt(NUArray* array, std::unique_ptr<TArrayRecord> rec)
{
    rec->array = array;
    rec->slot = int(array->records.size());
    return array->records.emplace_back(std::move(rec)).get();
}

} // namespace

// Expects a number within the record's values and a value already converted to the field's type;
// `NURSetVal` sees to both.
void NUAStore(TArrayRecord* rec, int number, NURVar value)
{
    NURVar& stored = rec->values[number];
    // An unposted record is in no index, and a value that compares equal moves nothing. It is
    // stored even so, since a null and an empty text sort alike but are not the same.
    if (rec->serial == TArrayRecord::beforeAll || compareKeyValues(stored, value) == 0) {
        stored = std::move(value);
        return;
    }
    std::vector<TRecordIndex*> moved;
    for (TArrayKey& key : rec->array->keys) {
        if (key.index && key.index->uses(number))
            moved.push_back(key.index.get());
    }
    // Out under the old value, back under the new one: changing the value in between keeps each
    // index from holding a record that is out of its place.
    for (TRecordIndex* index : moved)
        index->erase(rec);
    stored = std::move(value);
    for (TRecordIndex* index : moved)
        index->insert(rec);
}

int NUACreate(NUArray** handle, int /*option*/)
{
    if (!handle)
        return NUBadArgument;
    *handle = new NUArray;
    return NUOk;
}

void NUADestroy(NUArray* array)
{
    delete array;
}

int NUACopy(NUArray* target, const NUArray* source, NUACopyMode mode)
{
    if (!source)
        return NUNoSource;
    if (!target)
        return NUBadArgument;
    // Compared as a number because 3 is accepted too, though the enumeration does not name it; it
    // copies records just as 1 does.
    const int modeNumber = int(mode);
    if (modeNumber != 0 && modeNumber != 1 && modeNumber != 3)
        return NUBadArgument;
    // Must come before the clearing below, which would empty the source as well.
    if (target == source)
        return modeNumber == 0 ? (NUAClearRec(target), NUOk) : NUOk;

    NUAClearAll(target);
    target->type = source->type;
    for (const TArrayKey& key : source->keys) {
        // The field numbers come from the source's index, so names are not looked up again; a key
        // without an index passes an empty list and stays an order of posting.
        target->addKey(key.def, key.index ? key.index->order().fields : std::vector<int>{});
    }
    if (modeNumber == 0)
        return NUOk;
    target->records.reserve(source->records.size());
    // Walks the posted records only, so unposted ones are left behind. Serials are given anew:
    // rows with 2, 5 and 9 get three consecutive ones.
    source->posted.forEach([&](const TArrayRecord* rec) {
        auto copy = std::make_unique<TArrayRecord>(&target->type);
        copy->values = rec->values;
        copy->marks = rec->marks;
        copy->flags = rec->flags;
        copy->serial = ++target->lastSerial;
        target->insert(adopt(target, std::move(copy)));
    });
    return NUOk;
}

void NUAClearRec(NUArray* array)
{
    if (array)
        array->clearRecords();
}

void NUAClearAll(NUArray* array)
{
    if (!array)
        return;
    array->clearRecords();
    array->keys.clear();
    array->type = NURType{};
    // Numbering can start over because no record is left; `NUAClearRec` lets it run on.
    array->lastSerial = TArrayRecord::beforeAll;
}

const NURType* NUAType(const NUArray* array)
{
    return array ? &array->type : nullptr;
}

// All or nothing: the fields are checked in full before the type is touched, also against each
// other, so "Id" and "ID" in one call are refused.
int NUAFldAdd(NUArray* array, std::span<const NURField> fields)
{
    if (!array)
        return NUBadArgument;
    // Names are compared in one letter case through a set, so that even a damaged table of thousands of
    // fields is checked in linear time.
    QSet<QByteArray> names;
    for (const NURField& field : array->type.fields)
        names.insert(field.name.toLower());
    std::vector<NURField> added;
    for (const NURField& field : fields) {
        const bool known = field.type == NURFieldType::Bool || field.type == NURFieldType::Byte
                           || field.type == NURFieldType::Int32 || field.type == NURFieldType::Double
                           || field.type == NURFieldType::Char || field.type == NURFieldType::Memo
                           || field.type == NURFieldType::Binary;
        if (!known)
            return NUBadType;
        const QByteArray name = field.name.toLower();
        if (name.isEmpty() || names.contains(name))
            return NUBadArgument;
        names.insert(name);
        added.push_back(field);
    }
    for (NURField& field : added) {
        // The caller's number is replaced by the position: after 2 fields, the next ones get 2 and
        // 3. The vector may move as it grows, so field pointers taken earlier must be fetched
        // again.
        field.number = int(array->type.fields.size());
        array->type.fields.push_back(field);
    }
    // Records made before keep their values; the new fields are null in them.
    for (auto& rec : array->records) {
        for (const NURField& field : added)
            rec->values.push_back(NURVar::null(field.type));
        rec->marks.resize(rec->values.size(), false);
    }
    return NUOk;
}

int NUAKeyAdd(NUArray* array, const NUAKeyDef& key)
{
    if (!array || key.fields.trimmed().isEmpty())
        return NUBadArgument;
    // Names become numbers at this moment, so the fields must be added before a key that uses
    // them.
    return array->addKey(key, keyFields(array->type, key.fields));
}

/// The order of rows as they came: key 0 of an unpacked table, a key like any other.
int NUAKeyAddRowOrder(NUArray* array)
{
    if (!array)
        return NUBadArgument;
    return array->addKey(NUAKeyDef{}, std::vector<int>{});
}

int NUAKeyDel(NUArray* array, int key)
{
    if (!array || key < 0 || key >= int(array->keys.size()))
        return NUBadArgument;
    // Once the last key is gone, key 0 reads the order of posting again.
    array->keys.erase(array->keys.begin() + key);
    return NUOk;
}

int NUAKeyCount(const NUArray* array)
{
    return array ? int(array->keys.size()) : 0;
}

int NUARecCount(const NUArray* array)
{
    return array ? array->posted.size() : 0;
}

NURData* NUARec(const NUArray* array, int key, int index)
{
    const TRecordIndex* order = array ? array->keyIndex(key) : nullptr;
    return order ? order->at(index) : nullptr;
}

NURData* NUARecSeekV(const NUArray* array, int key, std::span<const NURVar> values, int* position)
{
    const TRecordIndex* order = array ? array->keyIndex(key) : nullptr;
    if (!order) {
        if (position)
            *position = 0;
        return nullptr;
    }
    return order->first(values, position);
}

// For an ascending key over 5, 7, 7, 9, seeking 7 gives {1, 3} and seeking 8 gives {3, 3}.
std::pair<int, int> NUARecSeekRange(const NUArray* array, int key, std::span<const NURVar> values)
{
    const TRecordIndex* order = array ? array->keyIndex(key) : nullptr;
    if (!order)
        return {0, 0};
    return {order->lowerBound(values), order->upperBound(values)};
}

NURData* NUARecNew(NUArray* array)
{
    if (!array)
        return nullptr;
    return adopt(array, std::make_unique<TArrayRecord>(&array->type));
}

NURData* NUARecEdit(NURData* rec)
{
    // Changes re-sort the record at once, so an edited record is never out of place.
    return NUAOwnRecord(rec);
}

int NUARecPost(NURData* rec, NURData** posted)
{
    if (posted)
        *posted = nullptr;
    TArrayRecord* held = NUAOwnRecord(rec);
    if (!held)
        return NUBadArgument;
    // Only the first post numbers and inserts the record; a later one finds it already in place.
    if (held->serial == TArrayRecord::beforeAll) {
        held->serial = ++held->array->lastSerial;
        held->array->insert(held);
    }
    if (posted)
        *posted = held;
    return NUOk;
}

int NUARecDel(NURData* rec)
{
    TArrayRecord* held = NUAOwnRecord(rec);
    if (!held)
        return NUBadArgument;
    NUArray* array = held->array;
    if (held->serial != TArrayRecord::beforeAll)
        array->erase(held);
    // The last record takes the slot of the one that goes.
    const size_t slot = size_t(held->slot);
    // Kept until the function returns, so the record is deleted after the slots are in order
    // again.
    const std::unique_ptr<TArrayRecord> gone = std::move(array->records[slot]);
    array->records[slot] = std::move(array->records.back());
    array->records.pop_back();
    // Of 5 records with slot 1 deleted, the one from slot 4 is now in slot 1 and must be told so,
    // or `NUAOwnRecord` would reject it. If the last one was deleted, nothing has moved.
    if (slot < array->records.size())
        array->records[slot]->slot = int(slot);
    return NUOk;
}
