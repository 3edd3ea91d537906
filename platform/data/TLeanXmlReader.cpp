/*
 * Turns the start tags that `scan` listed into a stream of tokens by moving one pointer, `m_p`,
 * through the bytes. `m_next` is the entry of the next start tag to be met, and `m_open` stacks
 * the entries whose elements are still open. Pointer, entry and stack must move together, or a '<'
 * is matched with the wrong entry. Texts and attributes are decoded only when asked for, into
 * buffers that the next decoding overwrites.
 */
#include "data/TLeanXmlReader.h"

#include <algorithm>
#include <cstring>

TLeanXmlReader::TLeanXmlReader(const TLeanXml& lean)
    : m_lean(lean), m_p(lean.begin()), m_counted(lean.begin())
{}

QXmlStreamReader::TokenType TLeanXmlReader::readNext()
{
    // The last state repeats: EndDocument again after the end, Invalid after a failure.
    if (atEnd())
        return m_failed ? QXmlStreamReader::Invalid : m_token;
    m_textRead = false;
    m_tagRead = false;
    const std::vector<TLeanXml::TStart>& starts = m_lean.starts();
    // "<a/>" has no closing tag in the bytes, so its end is a token of its own that leaves `m_p`
    // where it is.
    if (m_emptyOpen) {
        m_emptyOpen = false;
        m_open.pop_back();
        return m_token = QXmlStreamReader::EndElement;
    }
    if (m_open.empty()) {
        // Before the root only the prolog, blanks and comments stand, and after it only blanks and
        // comments.
        if (m_next > 0) {
            m_p = m_lean.end();
            return m_token = QXmlStreamReader::EndDocument;
        }
        m_p = m_lean.at(starts.front());
    }
    if (*m_p != '<') {
        m_textAt = m_p;
        m_section = false;
        m_p = m_lean.markup(m_p);
        return m_token = QXmlStreamReader::Characters;
    }
    // Comments and sections are tried before tags because they begin with '<' too. What then is no
    // closing tag must be the start tag of entry `m_next`, as the list is in file order.
    if (const char* past = m_lean.pastComment(m_p)) {
        m_p = past;
        return m_token = QXmlStreamReader::Comment;
    }
    if (const char* past = m_lean.pastSection(m_p)) {
        m_textAt = m_p;
        m_section = true;
        m_p = past;
        return m_token = QXmlStreamReader::Characters;
    }
    if (m_p[1] == '/') {
        m_p = m_lean.at(starts[m_open.back()].end);
        m_open.pop_back();
        return m_token = QXmlStreamReader::EndElement;
    }
    const TLeanXml::TStart& start = starts[m_next];
    m_open.push_back(m_next++);
    m_name.resize(0);
    m_name.append(m_lean.name(m_p));
    m_p = m_lean.at(start.content);
    // Content and end coincide only for "<a/>"; in "<a></a>" the end lies four bytes further on.
    m_emptyOpen = start.content == start.end;
    return m_token = QXmlStreamReader::StartElement;
}

bool TLeanXmlReader::readNextStartElement()
{
    while (readNext() != QXmlStreamReader::Invalid) {
        if (m_token == QXmlStreamReader::EndElement || m_token == QXmlStreamReader::EndDocument)
            return false;
        if (m_token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

void TLeanXmlReader::skipCurrentElement()
{
    // As the toolkit's reader does, to the end of the element open last, whatever was read.
    if (m_emptyOpen) {
        readNext();
        return;
    }
    if (m_open.empty() || atEnd())
        return;
    m_textRead = false;
    m_tagRead = false;
    const TLeanXml::TStart& start = m_lean.starts()[m_open.back()];
    m_p = m_lean.at(start.end);
    // The start tags inside the skipped element must be passed too. In "<a><b><c/></b><d/></a>",
    // skipping b, which ends at 14, passes c at 6 and stops at d at 14.
    while (m_next < m_lean.starts().size() && m_lean.starts()[m_next].offset < start.end)
        ++m_next;
    m_open.pop_back();
    m_token = QXmlStreamReader::EndElement;
}

QString TLeanXmlReader::readElementText(QXmlStreamReader::ReadElementTextBehaviour behaviour)
{
    QString result;
    if (m_token != QXmlStreamReader::StartElement)
        return result;
    for (;;) {
        switch (readNext()) {
        case QXmlStreamReader::Characters:
            result += text();
            break;
        case QXmlStreamReader::EndElement:
            return result;
        case QXmlStreamReader::Comment:
            break;
        case QXmlStreamReader::StartElement:
            if (behaviour == QXmlStreamReader::SkipChildElements) {
                // This leaves the child's end as the current token, so the next `readNext` goes on
                // behind the child.
                skipCurrentElement();
                break;
            }
            if (behaviour == QXmlStreamReader::IncludeChildElements) {
                result += readElementText(behaviour);
                break;
            }
            // From here on `readNext` answers Invalid; the text gathered so far is still returned.
            m_failed = true;
            return result;
        default:
            return result;
        }
    }
}

// The entry opened last is the current tag, even for "<a/>", which is popped only by the next
// `readNext`. The views hold until another tag's attributes are read.
const QVarLengthArray<TLeanXml::TAttribute, 16>& TLeanXmlReader::attributes() const
{
    if (!m_tagRead && m_token == QXmlStreamReader::StartElement) {
        m_scratch.resize(0);
        m_lean.read(m_lean.at(m_lean.starts()[m_open.back()]), m_scratch, m_tag);
        m_tagRead = true;
    }
    if (m_token != QXmlStreamReader::StartElement)
        m_tag.attributes.clear();
    return m_tag.attributes;
}

QStringView TLeanXmlReader::text() const
{
    if (m_token != QXmlStreamReader::Characters)
        return {};
    if (!m_textRead) {
        m_text.resize(0);
        if (m_section)
            m_lean.appendSection(m_text, m_textAt);
        else
            m_lean.appendText(m_text, m_textAt);
        m_textRead = true;
    }
    return m_text;
}

bool TLeanXmlReader::isWhitespace() const
{
    if (m_token != QXmlStreamReader::Characters || m_section)
        return false;
    // The raw bytes are tested, so a blank written as "&#32;" does not count as one.
    for (const char* c = m_textAt; c < m_p; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    return true;
}

QString TLeanXmlReader::errorString() const
{
    return m_failed ? QStringLiteral("Expected character data.") : QString();
}

qint64 TLeanXmlReader::lineNumber() const
{
    // A line ends in "\n", "\r\n" or a "\r" alone; no token ends between the two of a pair.
    const auto length = std::size_t(m_p - m_counted);
    m_lines += std::count(m_counted, m_p, '\n');
    if (std::memchr(m_counted, '\r', length))
        for (const char* c = m_counted; c < m_p; ++c)
            m_lines += *c == '\r' && (c + 1 == m_lean.end() || c[1] != '\n');
    m_counted = m_p;
    return m_lines;
}
