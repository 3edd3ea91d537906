#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

/// A parameter string: pairs of key and value joined by a separator, as in "FILE=a.xsde_,scale=150".
///
/// Keys match in any letter case but keep their spelling; the pairs keep their order, and a key may occur
/// more than once. A pair that holds the separator, the quote or surrounding blanks is written whole
/// between quotes, with inner quotes doubled (`"a=1,2"`), so that whatever is written reads back whole,
/// nested lists included.
class CStringParams
{
public:
    explicit CStringParams(QChar quote = u'"');
    CStringParams(const QString& text, QChar separator, QChar quote = u'"');

    /// Replaces every pair. A piece without "=" is no pair.
    void setParams(const QString& text, QChar separator = u',');
    QString getParams(QChar separator = u',') const;

    /// The value of the first pair with this key.
    QString getValue(const QString& key, const QString& defaultValue = {}) const;
    /// Changes the first pair with this key, or appends one.
    void setValue(const QString& key, const QString& value);
    bool keyExist(const QString& key) const;

    int Count() const { return int(m_pairs.size()); }
    QStringList getKeys() const;
    bool isEmpty() const { return m_pairs.isEmpty(); }
    void clear() { m_pairs.clear(); }

private:
    int indexOf(const QString& key) const;
    QString quoted(const QString& pair, QChar separator) const;

    QChar m_quote;
    QVector<std::pair<QString, QString>> m_pairs;
};
