#pragma once

#include <QByteArray>
#include <QString>

enum class NURFieldType : quint8 {
    None = 0,
    Bool = 1,
    Byte = 2,
    Int32 = 5,
    Double = 8, ///< Also a time.
    Char = 9,   ///< Text of a limited length.
    Memo = 10,
    Binary = 11
};

/// The value of one field: a number, bytes or null. It shares its bytes, so it is cheap to copy.
class NURVar
{
public:
    NURVar() = default;
    NURVar(bool value) : m_number(value), m_type(NURFieldType::Bool), m_null(false) {}
    NURVar(int value) : m_number(value), m_type(NURFieldType::Int32), m_null(false) {}
    NURVar(double value) : m_number(value), m_type(NURFieldType::Double), m_null(false) {}
    NURVar(QByteArray text) : m_bytes(std::move(text)), m_type(NURFieldType::Memo), m_null(false) {}
    NURVar(const char* text) : NURVar(QByteArray(text)) {}
    NURVar(const QString& text); ///< Stored in the server's encoding.
    NURVar(const void*) = delete;

    static NURVar null(NURFieldType type);
    static NURVar byte(quint8 value);
    static NURVar fixedText(QByteArray text); ///< Of a `Char` field.
    static NURVar binary(QByteArray bytes);

    NURFieldType type() const { return m_type; }
    bool isNull() const { return m_null; }
    bool isNumber() const { return !m_null && m_type < NURFieldType::Char; }
    bool isText() const { return !m_null && (m_type == NURFieldType::Char || m_type == NURFieldType::Memo); }

    /// Null and bytes read as 0; null and numbers read as no bytes.
    bool toBool() const { return m_number != 0; }
    int toInt() const; ///< A double reads as the nearest whole number, within the range of int32.
    double toDouble() const { return m_number; }
    const QByteArray& toBytes() const { return m_bytes; }
    QString toString() const; ///< Decoded from the server's encoding.

    /// Equal in value: the two kinds of text are one, and so are the kinds of number.
    bool operator==(const NURVar& other) const;

private:
    QByteArray m_bytes;
    double m_number = 0;
    NURFieldType m_type = NURFieldType::None;
    bool m_null = true;
};
