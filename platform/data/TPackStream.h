#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

/// Writes the little-endian numbers and counted bytes of packed data.
class TPackWriter
{
public:
    explicit TPackWriter(QByteArray& out) : m_out(out) {}

    void u8(quint8 value) { m_out.append(char(value)); }
    void u16(quint16 value) { number(qToLittleEndian(value)); }
    void u32(quint32 value) { number(qToLittleEndian(value)); }
    void i32(qint32 value) { number(qToLittleEndian(value)); }
    void f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        number(qToLittleEndian(bits));
    }
    void raw(const QByteArray& bytes) { m_out.append(bytes); }
    void raw(const char* bytes, qsizetype length) { m_out.append(bytes, int(length)); }

private:
    template <class T>
    void number(T value)
    {
        m_out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    QByteArray& m_out;
};

/// Reads packed data and trusts none of it: a read past the end fails, and so does every read after it.
class TPackReader
{
public:
    TPackReader(const char* data, qsizetype size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_ok ? m_size - m_position : 0; }
    void fail() { m_ok = false; }

    quint8 u8() { return number<quint8>(); }
    quint16 u16() { return qFromLittleEndian(number<quint16>()); }
    quint32 u32() { return qFromLittleEndian(number<quint32>()); }
    qint32 i32() { return qFromLittleEndian(number<qint32>()); }
    double f64()
    {
        const quint64 bits = qFromLittleEndian(number<quint64>());
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /// Never allocates more than the data holds.
    QByteArray raw(qsizetype length)
    {
        if (!take(length))
            return {};
        return QByteArray(m_data + m_position - length, int(length));
    }
    /// The next `length` bytes where they stand, valid as long as the data; null after a failure.
    const char* view(qsizetype length)
    {
        if (!take(length))
            return nullptr;
        return m_data + m_position - length;
    }

private:
    bool take(qsizetype length)
    {
        if (!m_ok || length < 0 || length > m_size - m_position) {
            m_ok = false;
            return false;
        }
        m_position += length;
        return true;
    }

    template <class T>
    T number()
    {
        T value{};
        if (take(sizeof value))
            std::memcpy(&value, m_data + m_position - sizeof value, sizeof value);
        return value;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_position = 0;
    bool m_ok = true;
};
