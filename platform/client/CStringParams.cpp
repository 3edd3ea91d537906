/*
 * Parses separator-joined text into an ordered list of key and value pairs, answers lookups on it
 * and writes it back as text. Reading splits at the separators outside quotes, then trims and
 * unquotes each piece and divides it at an equals sign; writing reverses these steps. Lookups and
 * changes go through one linear search, which stops at the first matching key.
 */
#include "client/CStringParams.h"

namespace {

/// Splits at separators outside quotes; a doubled quote inside quotes is a quote.
QStringList splitPieces(const QString& text, QChar separator, QChar quote)
{
    QStringList pieces;
    QString piece;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == quote) {
            // Both quotes stay in the piece because unquoted() halves them later; halving here as
            // well would turn two adjacent quotes of a value into one.
            if (quoted && i + 1 < text.size() && text[i + 1] == quote) {
                piece += c;
                piece += c;
                ++i;
                continue;
            }
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            pieces << piece;
            piece.clear();
            continue;
        }
        piece += c;
    }
    // Empty text yields one empty piece, which setParams() drops for want of an equals sign.
    pieces << piece;
    return pieces;
}

/// A piece that is quoted whole loses its quotes; one that is not is taken as it stands.
QString unquoted(const QString& piece, QChar quote)
{
    if (piece.size() < 2 || !piece.startsWith(quote) || !piece.endsWith(quote))
        return piece;
    QString inner = piece.mid(1, piece.size() - 2);
    inner.replace(QString(2, quote), QString(quote));
    return inner;
}

} // namespace

CStringParams::CStringParams(QChar quote) : m_quote(quote) {}

CStringParams::CStringParams(const QString& text, QChar separator, QChar quote) : m_quote(quote)
{
    setParams(text, separator);
}

void CStringParams::setParams(const QString& text, QChar separator)
{
    m_pairs.clear();
    for (const QString& piece : splitPieces(text, separator, m_quote)) {
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        const QString pair = unquoted(piece.trimmed(), m_quote);
        // The first equals sign divides the pair, so "a=b=c" gives key "a" and value "b=c".
        const int equals = pair.indexOf(u'=');
        if (equals >= 0)
            m_pairs.append({pair.left(equals), pair.mid(equals + 1)});
    }
}

QString CStringParams::getParams(QChar separator) const
{
    QStringList pieces;
    for (const auto& [key, value] : m_pairs)
        pieces << quoted(key + u'=' + value, separator);
    return pieces.join(separator);
}

QString CStringParams::quoted(const QString& pair, QChar separator) const
{
    const bool plain = !pair.contains(separator) && !pair.contains(m_quote) && pair == pair.trimmed();
    if (plain)
        return pair;
    // With a comma as separator, a=1,"x" is written as "a=1,""x""".
    QString inner = pair;
    inner.replace(QString(m_quote), QString(2, m_quote));
    return m_quote + inner + m_quote;
}

int CStringParams::indexOf(const QString& key) const
{
    for (int i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CStringParams::getValue(const QString& key, const QString& defaultValue) const
{
    const int i = indexOf(key);
    return i < 0 ? defaultValue : m_pairs[i].second;
}

void CStringParams::setValue(const QString& key, const QString& value)
{
    const int i = indexOf(key);
    if (i < 0)
        m_pairs.append({key, value});
    else
        m_pairs[i].second = value;
}

bool CStringParams::keyExist(const QString& key) const
{
    return indexOf(key) >= 0;
}

QStringList CStringParams::getKeys() const
{
    QStringList keys;
    for (const auto& pair : m_pairs)
        keys << pair.first;
    return keys;
}
