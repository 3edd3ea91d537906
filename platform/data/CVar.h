#pragma once

#include "data/CNUArray.h"

#include <memory>
#include <variant>

enum class CVarType : quint8 { Empty = 0, Int = 1, Dbl = 2, Str = 3, Arr = 4, Rec = 8, Tbl = 9 };

/// An argument or a result of a calculation. It owns what it holds; copies share a table, and a record is
/// held together with the table that owns it.
class CVar
{
public:
    using Array = std::vector<CVar>;
    /// A record of a table; it stays valid while the table lives and the record is not deleted.
    struct Record {
        std::shared_ptr<CNUArray> table;
        NURData* rec = nullptr;
    };

    CVar() = default;
    CVar(int value) : m_value(value) {}
    CVar(double value) : m_value(value) {}
    CVar(QByteArray text) : m_value(std::move(text)) {}
    CVar(const char* text) : CVar(QByteArray(text)) {}
    CVar(const QString& text); ///< Stored in the server's encoding.
    CVar(Array items) : m_value(std::move(items)) {}
    CVar(CNUArray table) : m_value(std::make_shared<CNUArray>(std::move(table))) {}
    CVar(std::shared_ptr<CNUArray> table); ///< Shares the table; null makes an empty variant.
    CVar(Record record);                   ///< A record of no table makes an empty variant.

    CVarType type() const;

    /// A variant of another type reads as 0, empty or null; only the two kinds of number convert.
    int toInt() const;
    double toDouble() const;
    QByteArray toBytes() const;
    QString toString() const; ///< Decoded from the server's encoding.
    const Array& items() const;
    CNUArray* table() const; ///< Also the table of a record.
    const std::shared_ptr<CNUArray>& sharedTable() const;
    NURData* record() const;

private:
    std::variant<std::monostate, int, double, QByteArray, Array, std::shared_ptr<CNUArray>, Record> m_value;
};

void CVarInit(CVar* vars, int count);
void CVarClear(CVar* vars, int count);
void CVarSetEmpty(CVar* var);
void CVarSetInt(CVar* var, int value);
void CVarSetDbl(CVar* var, double value);
void CVarSetStr(CVar* var, const QByteArray& text);
void CVarSetArr(CVar* var, CVar::Array items);

/// Converts among texts and numbers in place.
int CVarCast(CVar* var, CVarType type);
