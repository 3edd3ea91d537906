#pragma once

#include "data/TLeanXml.h"

#include <QXmlStreamReader>

#include <vector>

/// The tokens of a file that the lean pass took on, one after the other, as `QXmlStreamReader` gives
/// them: a reader written against the toolkit's reader reads by this one too, with the same calls, and
/// reads the same. It gives what such a reader asks of a file's elements, their texts and their lines;
/// the prolog and what stands before and after the root it passes over. A file that the lean pass took
/// on has no fault, so the one this reader knows is a reader's own: an element where
/// `readElementText` wants text.
class TLeanXmlReader
{
public:
    using TokenType = QXmlStreamReader::TokenType;

    /// Over `lean`, whose `scan` took the file on.
    explicit TLeanXmlReader(const TLeanXml& lean);

    TokenType readNext();
    bool readNextStartElement();
    void skipCurrentElement();
    QString readElementText(QXmlStreamReader::ReadElementTextBehaviour behaviour);

    TokenType tokenType() const { return m_token; }
    /// The name of the element at a start tag.
    QStringView name() const { return m_name; }
    /// The attributes of the element at a start tag, read when first asked.
    const QVarLengthArray<TLeanXml::TAttribute, 16>& attributes() const;
    /// The characters of a text or a character section.
    QStringView text() const;
    /// Whether a text, no character section, is only blanks.
    bool isWhitespace() const;

    bool atEnd() const { return m_token == QXmlStreamReader::EndDocument || m_failed; }
    bool hasError() const { return m_failed; }
    QXmlStreamReader::Error error() const
    {
        return m_failed ? QXmlStreamReader::UnexpectedElementError : QXmlStreamReader::NoError;
    }
    QString errorString() const;
    /// The line that the token read last ends on, counted as the toolkit's reader counts it.
    qint64 lineNumber() const;
    /// How far into the file the token read last ends, in bytes.
    qint64 position() const { return m_p - m_lean.begin(); }

private:
    const TLeanXml& m_lean;
    const char* m_p;
    TokenType m_token = QXmlStreamReader::NoToken;
    std::size_t m_next = 0;          ///< the start tag read next
    std::vector<std::size_t> m_open; ///< the start tag of every element open
    bool m_emptyOpen = false;        ///< the element open last is "<a/>", ended by the tag itself
    bool m_failed = false;
    QString m_name;

    const char* m_textAt = nullptr; ///< a text, or a character section's "<![CDATA["
    bool m_section = false;
    mutable QString m_text;
    mutable bool m_textRead = false;
    mutable QString m_scratch;
    mutable TLeanXml::TTag m_tag;
    mutable bool m_tagRead = false;
    mutable const char* m_counted;
    mutable qint64 m_lines = 1;
};
