/*
 * Checks and reads XML in place for a narrow subset and refuses whatever falls outside it. scan
 * walks the document from m_begin to m_end once, follows the nesting on a stack of its own and
 * records each element in m_starts. The checking methods take a position and return where they
 * stopped, or null to refuse, upon which scan returns false. The reading methods, from name down
 * to pastSection, do not repeat the checks and need a document that scan has accepted. decode
 * turns the raw bytes into characters for them.
 */
#include "data/TLeanXml.h"

#include <array>
#include <cstring>
#include <limits>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Only ASCII names without a colon pass, so a prefix or an accented letter in a name makes scan
// refuse the document. This also lets names be compared byte by byte and read as Latin-1.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

/// A byte that a text or an attribute value passes over without a second look.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c)
        plain[std::size_t(c)] = true;
    // These need a second look: "<" and "&" begin markup, "]" may begin "]]>", and a quote may end
    // an attribute value. ">" stays plain because it matters only after "]]", which the look at
    // "]" finds.
    for (const char c : {'<', '&', ']', '"', '\''})
        plain[static_cast<unsigned char>(c)] = false;
    return plain;
}();

bool plain(char c)
{
    return plainBytes[static_cast<unsigned char>(c)];
}

/// A character that every reader takes as it stands: controls beyond the three spaces, the
/// non-characters and the characters of the first control block are left to the toolkit.
bool commonCharacter(char32_t c)
{
    if (c < 0x80)
        return c >= 0x20 ? c != 0x7f : (c == '\t' || c == '\n' || c == '\r');
    if (c < 0xa0 || (c >= 0xd800 && c < 0xe000) || (c >= 0xfdd0 && c <= 0xfdef))
        return false;
    // The mask finds the last two code points of every plane: U+1FFFE and U+1FFFF both give
    // 0xfffe.
    return c <= 0x10ffff && (c & 0xfffe) != 0xfffe;
}

} // namespace

// Decodes one UTF-8 character of two to four bytes and returns the place after it. ASCII is
// refused, since the callers deal with the allowed ASCII first and only a control gets this far.
const char* TLeanXml::character(const char* p, char32_t& c) const
{
    // Past the end a byte reads as 0, which is no continuation byte, so a character cut off by
    // m_end is refused without reading beyond it.
    const auto byte = [&](int i) { return p + i < m_end ? static_cast<unsigned char>(p[i]) : 0u; };
    const auto follows = [&](int i) { return (byte(i) & 0xc0) == 0x80; };
    const unsigned lead = byte(0);
    int length = 0;
    if (lead >= 0xc2 && lead < 0xe0) {
        length = 2;
        c = lead & 0x1f;
    } else if (lead >= 0xe0 && lead < 0xf0) {
        length = 3;
        c = lead & 0x0f;
    } else if (lead >= 0xf0 && lead < 0xf5) {
        length = 4;
        c = lead & 0x07;
    } else {
        return nullptr;
    }
    for (int i = 1; i < length; ++i) {
        if (!follows(i))
            return nullptr;
        c = c << 6 | (byte(i) & 0x3f);
    }
    // Overlong forms and what lies beyond the last plane are no UTF-8.
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || !commonCharacter(c))
        return nullptr;
    return p + length;
}

// Takes p at the "&" and returns the place after the ";". A name other than these five is refused:
// it would have to be declared in a DOCTYPE, which declaration does not accept.
const char* TLeanXml::reference(const char* p, char32_t& c) const
{
    static const struct {
        const char* name;
        char32_t character;
    } entities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    ++p;
    if (p < m_end && *p != '#') {
        for (const auto& [entity, character] : entities) {
            const auto length = qsizetype(std::strlen(entity));
            if (m_end - p >= length && std::memcmp(p, entity, std::size_t(length)) == 0) {
                c = character;
                return p + length;
            }
        }
        return nullptr;
    }
    ++p;
    const bool hex = p < m_end && *p == 'x';
    p += hex ? 1 : 0;
    const char* digits = p;
    c = 0;
    for (; p < m_end && *p != ';'; ++p) {
        const char d = *p;
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        // Checking c before it grows keeps it from overflowing: it reaches 0x10ffff * 16 + 15 at
        // most, and the next digit is then refused. For "&#x20AC;" c runs through 0x2, 0x20, 0x20A
        // and 0x20AC.
        if (digit < 0 || c > 0x10ffff)
            return nullptr;
        c = c * (hex ? 16 : 10) + char32_t(digit);
    }
    if (p == digits || p == m_end || !commonCharacter(c))
        return nullptr;
    return p + 1;
}

const char* TLeanXml::text(const char* p) const
{
    while (p < m_end) {
        const char c = *p;
        if (plain(c) || c == '\n' || c == '\t' || c == '\r' || c == '"' || c == '\'') {
            ++p;
            continue;
        }
        char32_t decoded = 0;
        switch (c) {
        case '<':
            return p;
        case '&':
            p = reference(p, decoded);
            break;
        case ']':
            if (m_end - p >= 3 && p[1] == ']' && p[2] == '>')
                return nullptr;
            ++p;
            break;
        default:
            p = character(p, decoded);
            break;
        }
        if (!p)
            return nullptr;
    }
    return p;
}

// Takes p at the opening quote and returns the closing one, not the place after it, so startTag
// steps over it. The other kind of quote is ordinary text: in "it's" the apostrophe does not end
// the value.
const char* TLeanXml::value(const char* p) const
{
    const char quote = *p++;
    while (p < m_end && *p != quote) {
        const char c = *p;
        if (plain(c) || c == '\n' || c == '\t' || c == '\r' || c == '"' || c == '\'') {
            ++p;
            continue;
        }
        if (c == '<' || (c == ']' && m_end - p >= 3 && p[1] == ']' && p[2] == '>'))
            return nullptr;
        char32_t decoded = 0;
        if (c == ']')
            ++p;
        else
            p = c == '&' ? reference(p, decoded) : character(p, decoded);
        if (!p)
            return nullptr;
    }
    return p < m_end ? p : nullptr;
}

const char* TLeanXml::nameEnd(const char* p) const
{
    if (p >= m_end || !isNameStart(*p))
        return nullptr;
    while (++p < m_end && isNameChar(*p)) {
    }
    return p;
}

const char* TLeanXml::declaration(const char* p) const
{
    const bool comment = startsWith(p, QLatin1String("<!--"));
    if (!comment && !startsWith(p, QLatin1String("<![CDATA[")))
        return nullptr;
    const QLatin1String closing = comment ? QLatin1String("--") : QLatin1String("]]>");
    p += comment ? 4 : 9;
    // A comment that opens with a dash is left to the toolkit, which reads its end its own way.
    if (comment && p < m_end && *p == '-' && !startsWith(p, QLatin1String("-->")))
        return nullptr;
    // Searching for "--" rather than "-->" stops a comment such as "<!-- a -- b -->" at its inner
    // dashes, where the check after the loop refuses it.
    while (p < m_end && !startsWith(p, closing)) {
        char32_t decoded = 0;
        if (static_cast<unsigned char>(*p) >= 0x80)
            p = character(p, decoded);
        else if (commonCharacter(char32_t(*p)))
            ++p;
        else
            return nullptr;
        if (!p)
            return nullptr;
    }
    if (p >= m_end)
        return nullptr;
    // In a comment two dashes end it or are a fault.
    if (comment)
        return startsWith(p, QLatin1String("-->")) ? p + 3 : nullptr;
    return p + 3;
}

// Returns p itself when there is no prolog, which is allowed; null means that one is there but not
// in the accepted form.
const char* TLeanXml::prolog(const char* p) const
{
    // Only <?xml version="1.0"?>, with the encoding UTF-8 or none.
    if (m_end - p < 6 || std::memcmp(p, "<?xml", 5) != 0 || !isSpace(p[5]))
        return p;
    p += 5;
    bool version = false;
    bool encoding = false;
    for (;;) {
        const char* spaced = p;
        p = spaces(p);
        if (m_end - p >= 2 && p[0] == '?' && p[1] == '>')
            return version ? p + 2 : nullptr;
        const char* end = nameEnd(p);
        if (!end || end == spaced)
            return nullptr;
        const QByteArray key(p, int(end - p));
        p = assignment(end);
        if (!p)
            return nullptr;
        const char* close = static_cast<const char*>(std::memchr(p + 1, *p, std::size_t(m_end - p - 1)));
        if (!close)
            return nullptr;
        const QByteArray said(p + 1, int(close - p - 1));
        p = close + 1;
        if (key == "version" && !version && said == "1.0")
            version = true;
        else if (key == "encoding" && version && !encoding && said.compare("UTF-8", Qt::CaseInsensitive) == 0)
            encoding = true;
        else
            return nullptr;
    }
}

const char* TLeanXml::spaces(const char* p) const
{
    while (p < m_end && isSpace(*p))
        ++p;
    return p;
}

const char* TLeanXml::assignment(const char* p) const
{
    p = spaces(p);
    if (p >= m_end || *p != '=')
        return nullptr;
    p = spaces(p + 1);
    return p < m_end && (*p == '"' || *p == '\'') ? p : nullptr;
}

// Checks a tag from its "<" and returns the place after its ">". A processing instruction is
// refused here too, because "?" starts no name.
const char* TLeanXml::startTag(const char* p, bool& empty) const
{
    p = nameEnd(p + 1);
    if (!p)
        return nullptr;
    // Names are compared only within the tag, where there are a few of them.
    QVarLengthArray<std::pair<const char*, qsizetype>, 16> names;
    for (;;) {
        const char* spaced = p;
        p = spaces(p);
        if (p >= m_end)
            return nullptr;
        if (*p == '>' || *p == '/') {
            empty = *p == '/';
            if (empty && (p + 1 >= m_end || p[1] != '>'))
                return nullptr;
            return p + (empty ? 2 : 1);
        }
        const char* attributeEnd = nameEnd(p);
        if (!attributeEnd || p == spaced)
            return nullptr;
        const auto length = qsizetype(attributeEnd - p);
        // A namespace is left to the toolkit.
        if (length >= 5 && std::memcmp(p, "xmlns", 5) == 0)
            return nullptr;
        for (const auto& [other, otherLength] : names)
            if (otherLength == length && std::memcmp(other, p, std::size_t(length)) == 0)
                return nullptr;
        names.append({p, length});
        p = assignment(attributeEnd);
        if (!p)
            return nullptr;
        p = value(p);
        if (!p)
            return nullptr;
        ++p;
    }
}

bool TLeanXml::scan()
{
    // Offsets are kept as int in m_starts, so a longer document could not be addressed.
    if (m_end - m_begin > std::numeric_limits<int>::max())
        return false;
    const char* p = prolog(m_begin);
    if (!p)
        return false;
    // The name of each element open at `p`, and its start.
    struct TOpen {
        const char* name;
        qsizetype length;
        // An index into m_starts rather than a pointer, which could dangle when m_starts grows.
        std::size_t start;
    };
    std::vector<TOpen> open;
    bool rootEnded = false;
    while (p < m_end) {
        // Outside the root there is no character data: the block below passes over spaces and
        // refuses anything but "<" after them.
        const char* markup = open.empty() ? p : text(p);
        if (!markup)
            return false;
        if (open.empty()) {
            while (markup < m_end && isSpace(*markup))
                ++markup;
            if (markup < m_end && *markup != '<')
                return false;
        }
        p = markup;
        if (p >= m_end)
            break;
        const char next = p + 1 < m_end ? p[1] : 0;
        if (next == '!') {
            // A character section stands only inside an element.
            if (open.empty() && !(m_end - p > 2 && p[2] == '-'))
                return false;
            p = declaration(p);
        } else if (next == '/') {
            // An end tag must name the innermost open element, so "<a><b></a></b>" fails at
            // "</a>".
            const char* end = nameEnd(p + 2);
            if (!end || open.empty() || open.back().length != end - p - 2
                || std::memcmp(open.back().name, p + 2, std::size_t(end - p - 2)) != 0)
                return false;
            while (end < m_end && isSpace(*end))
                ++end;
            p = end < m_end && *end == '>' ? end + 1 : nullptr;
            if (p)
                m_starts[open.back().start].end = int(p - m_begin);
            open.pop_back();
            rootEnded = open.empty();
        } else {
            if (rootEnded)
                return false;
            bool empty = false;
            const char* tag = p;
            p = startTag(p, empty);
            if (!p)
                return false;
            const int past = int(p - m_begin);
            // Elements are entered in document order, with the number of their open ancestors. The
            // end is at first the place past the start tag, which is final for an empty element;
            // otherwise the end tag moves it. In "<a><b/></a>" a gets 0, 0, 3, 3 and b gets 3, 1,
            // 7, 7, then "</a>" sets the end of a to 11.
            m_starts.push_back({int(tag - m_begin), int(open.size()), past, past});
            if (empty)
                rootEnded = open.empty();
            else
                open.push_back({tag + 1, nameEnd(tag + 1) - tag - 1, m_starts.size() - 1});
        }
        if (!p)
            return false;
    }
    return rootEnded && open.empty();
}

const char* TLeanXml::find(const char* p, QLatin1String what) const
{
    for (; m_end - p >= what.size(); ++p)
        if (std::memcmp(p, what.data(), std::size_t(what.size())) == 0)
            return p;
    return m_end;
}

bool TLeanXml::startsWith(const char* p, QLatin1String prefix) const
{
    return m_end - p >= prefix.size() && std::memcmp(p, prefix.data(), std::size_t(prefix.size())) == 0;
}

// Copies stretches of bytes that need no change in one go through flush; they are all ASCII, so
// Latin-1 gives the same characters. Anything else is decoded and appended one character at a
// time.
void TLeanXml::decode(QString& out, const char* p, const char* end, Decode how) const
{
    const char* run = p;
    const auto flush = [&] { out.append(QLatin1String(run, int(p - run))); };
    const auto append = [&](char32_t c) {
        if (c < 0x10000) {
            out.append(QChar(char16_t(c)));
        } else {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        }
    };
    while (p < end) {
        const char c = *p;
        if (plain(c) || c == '"' || c == '\'' || c == ']' || (c == '<' && how == Decode::Section)
            || (c == '&' && how == Decode::Section)
            || ((c == '\n' || c == '\t') && how != Decode::Attribute)) {
            ++p;
            continue;
        }
        flush();
        char32_t decoded = 0;
        // "a\r\nb" becomes "a\nb" in a text or a section and "a b" in an attribute. A newline
        // written as "&#10;" goes through reference instead and stays a newline even in an
        // attribute.
        if (c == '\r' || c == '\n' || c == '\t') {
            // A line ends in one character, and in an attribute every space is a blank.
            decoded = how == Decode::Attribute ? ' ' : '\n';
            p += c == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else {
            p = c == '&' ? reference(p, decoded) : character(p, decoded);
        }
        append(decoded);
        run = p;
    }
    flush();
}

// The result points into the document itself and lasts no longer than its buffer.
QLatin1String TLeanXml::name(const char* tag) const
{
    return QLatin1String(tag + 1, int(nameEnd(tag + 1) - tag - 1));
}

// Appends the names and decoded values to scratch, behind what it already holds, and hands out
// views of them. A later change to scratch can move its storage, so the caller must be done with
// the views by then.
void TLeanXml::read(const char* tag, QString& scratch, TTag& into) const
{
    struct TSpan {
        // Positions, not pointers, because scratch may move as it grows. For <p a="x&amp;y"> and
        // an empty scratch the span is 0, 1, 1, 3.
        qsizetype name, nameLength, value, valueLength;
    };
    QVarLengthArray<TSpan, 16> spans;
    const char* p = nameEnd(tag + 1);
    for (;;) {
        while (isSpace(*p))
            ++p;
        if (*p == '>' || *p == '/')
            break;
        const char* attributeEnd = nameEnd(p);
        const qsizetype at = scratch.size();
        scratch.append(QLatin1String(p, int(attributeEnd - p)));
        p = attributeEnd;
        while (*p != '"' && *p != '\'')
            ++p;
        // The next quote of the same kind is the end, since inside the value it could only stand
        // as a reference.
        const char* close = static_cast<const char*>(std::memchr(p + 1, *p, std::size_t(m_end - p - 1)));
        const qsizetype valueAt = scratch.size();
        decode(scratch, p + 1, close, Decode::Attribute);
        spans.append({at, valueAt - at, valueAt, scratch.size() - valueAt});
        p = close + 1;
    }
    into.empty = *p == '/';
    into.content = p + (into.empty ? 2 : 1);
    // The views are made once the scratch has stopped growing.
    into.attributes.clear();
    for (const TSpan& span : spans)
        into.attributes.append({QStringView(scratch.constData() + span.name, span.nameLength),
                                QStringView(scratch.constData() + span.value, span.valueLength)});
}

const char* TLeanXml::markup(const char* p) const
{
    return text(p);
}

const char* TLeanXml::appendText(QString& out, const char* p) const
{
    const char* markup = text(p);
    decode(out, p, markup, Decode::Text);
    return markup;
}

// Null means that p stands at other markup, not that something is wrong. In an accepted document
// find is sure to meet "]]>"; in another it could return m_end, and the + 3 would go past the
// buffer.
const char* TLeanXml::appendSection(QString& out, const char* p) const
{
    if (!startsWith(p, QLatin1String("<![CDATA[")))
        return nullptr;
    const char* end = find(p + 9, QLatin1String("]]>"));
    decode(out, p + 9, end, Decode::Section);
    return end + 3;
}

// The first "-->" is the end of the comment, because declaration lets no "--" stand inside one.
const char* TLeanXml::pastComment(const char* p) const
{
    if (!startsWith(p, QLatin1String("<!--")))
        return nullptr;
    return find(p + 4, QLatin1String("-->")) + 3;
}

const char* TLeanXml::pastSection(const char* p) const
{
    if (!startsWith(p, QLatin1String("<![CDATA[")))
        return nullptr;
    return find(p + 9, QLatin1String("]]>")) + 3;
}
