#pragma once

#include "data/NUArray.h"

#include <initializer_list>

/// The records of an array in the order of one key, for a range loop. The array must not change meanwhile.
class TRecordRange
{
public:
    struct Iterator {
        NURData* operator*() const { return NUARec(array, key, index); }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;

        const NUArray* array;
        int key;
        int index;
    };

    TRecordRange(const NUArray* array, int key, int first, int last)
        : m_begin{array, key, first}, m_end{array, key, last}
    {}

    Iterator begin() const { return m_begin; }
    Iterator end() const { return m_end; }
    int size() const { return m_end.index - m_begin.index; }

private:
    Iterator m_begin;
    Iterator m_end;
};

/// Owns one `NUArray`, and remembers the status of the last call that changed it.
class CNUArray
{
public:
    CNUArray();
    explicit CNUArray(std::span<const NURField> fields);
    CNUArray(std::initializer_list<NURField> fields);
    CNUArray(CNUArray&& other) noexcept; ///< Records keep their addresses; `other` is left without a handle.
    CNUArray& operator=(CNUArray&& other) noexcept;
    ~CNUArray();

    CNUArray copy(NUACopyMode mode = NUACopyMode::Records) const;

    const NURType* type() const { return NUAType(handle); }
    int fieldCount() const;
    int size() const { return NUARecCount(handle); }
    bool isEmpty() const { return size() == 0; }

    int KeyAdd(const QByteArray& fields, int option = 0);

    NURData* at(int index, int key = 0) const { return NUARec(handle, key, index); }
    /// Empty for a key that the array does not have.
    TRecordRange records(int key = 0) const;
    /// The first record, or all records, whose key begins with `value`.
    NURData* find(int key, const NURVar& value) const;
    TRecordRange findAll(int key, const NURVar& value) const;

    NURData* RecNew();
    /// Null for a record of another array.
    NURData* RecPost(NURData* rec);
    /// Posts a new record with these leading values.
    NURData* append(std::initializer_list<NURVar> values);
    NURData* append(std::span<const NURVar> values);

    int GetVal(const NURData* rec, const char* name, NURVar& var) const;
    int GetVal(const NURData* rec, int num, NURVar& var) const;
    int SetVal(NURData* rec, const char* name, const NURVar& var);
    /// Also marks the field, so that an update sends it.
    int SetValF(NURData* rec, const char* name, const NURVar& var);

    NUArray* handle = nullptr;
    int status = NUOk;
};
