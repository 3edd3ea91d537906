#include "data/ServerText.h"

#include <QTextCodec>

#include <array>
#include <optional>
#include <string_view>

namespace {

/// Windows-1251 from its own table, with references for everything else.
class TServerTextCodec : public QTextCodec
{
public:
    TServerTextCodec()
    {
        QTextCodec* windows1251 = QTextCodec::codecForName("Windows-1251");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString decoded = windows1251->toUnicode(&c, 1);
            m_decoded[byte] = decoded.size() == 1 ? decoded[0] : QChar(QChar::ReplacementCharacter);
            if (byte >= 0x80 && m_decoded[byte] != QChar(QChar::ReplacementCharacter))
                m_encoded[m_decoded[byte].unicode()] = c;
        }
    }

    /// What `fromUnicode` makes of the text in UTF-8, without decoding it first; nothing for anything but
    /// plain UTF-8, whose decoding the toolkit decides.
    std::optional<QByteArray> fromUtf8(const char* in, qsizetype length) const
    {
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length >= 3 && std::string_view(in, 3) == "\xEF\xBB\xBF")
            return std::nullopt;
        QByteArray bytes;
        bytes.reserve(int(length));
        for (qsizetype i = 0; i < length;) {
            const uchar lead = uchar(in[i]);
            if (lead < 0x80) {
                append(bytes, lead, i + 1 < length && in[i + 1] == '#');
                ++i;
                continue;
            }
            const int count = (lead & 0xE0) == 0xC0   ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
            if (count == 0 || i + count > length)
                return std::nullopt;
            char32_t point = lead & (0x7F >> count);
            for (int k = 1; k < count; ++k) {
                const uchar next = uchar(in[i + k]);
                if ((next & 0xC0) != 0x80)
                    return std::nullopt;
                point = (point << 6) | (next & 0x3F);
            }
            const bool nonCharacter = (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
            if (point < least[count] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)
                || nonCharacter)
                return std::nullopt;
            i += count;
            append(bytes, point, false);
        }
        return bytes;
    }

    QByteArray name() const override { return "x-vor-server-text"; }
    int mibEnum() const override { return -2251; }

protected:
    QString convertToUnicode(const char* in, int length, ConverterState*) const override
    {
        QString text(length, Qt::Uninitialized);
        QChar* out = text.data();
        for (int i = 0; i < length; ++i)
            out[i] = m_decoded[uchar(in[i])];
        // Only the bytes "&#" decode to the characters "&#", so the bytes tell whether a reference may be
        // there.
        return std::string_view(in, size_t(length)).find("&#") != std::string_view::npos ? resolved(text)
                                                                                         : text;
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState*) const override
    {
        QByteArray bytes;
        bytes.reserve(length);
        for (int i = 0; i < length; ++i) {
            char32_t point = in[i].unicode();
            if (in[i].isHighSurrogate() && i + 1 < length && in[i + 1].isLowSurrogate()) {
                point = QChar::surrogateToUcs4(in[i], in[i + 1]);
                ++i;
            }
            append(bytes, point, i + 1 < length && in[i + 1] == QLatin1Char('#'));
        }
        return bytes;
    }

private:
    /// One character as the server writes it: a byte of Windows-1251 where it has one, a reference
    /// otherwise, and the text's own "&" before "#" as a reference, so that "&#" never reads as one.
    void append(QByteArray& bytes, char32_t point, bool hashFollows) const
    {
        if (point == '&' && hashFollows)
            bytes += "&#38;";
        else if (point < 0x80)
            bytes += char(point);
        else if (const char encoded = point <= 0xFFFF ? m_encoded[point] : '\0')
            bytes += encoded;
        else
            bytes += "&#" + QByteArray::number(uint(point)) + ';';
    }

    /// Each well-formed reference to a character becomes the character; anything else stays as written.
    static QString resolved(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 2 < text.size() && text[i + 1] == QLatin1Char('#')) {
                int end = i + 2;
                uint point = 0;
                while (end < text.size() && end - i < 10 && text[end].isDigit() && text[end].unicode() < 0x80)
                    point = point * 10 + uint(text[end++].unicode() - '0');
                const bool valid = end > i + 2 && end < text.size() && text[end] == QLatin1Char(';')
                                   && point != 0 && point <= 0x10FFFF
                                   && !(point >= 0xD800 && point <= 0xDFFF);
                if (valid) {
                    out += QString::fromUcs4(&point, 1);
                    i = end;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    std::array<QChar, 256> m_decoded;
    /// The byte of each character that Windows-1251 writes with one above 0x7F; 0 for the others.
    std::array<char, 0x10000> m_encoded{};
};

/// ASCII without "&#" is the same in UTF-8, in Windows-1251 and as the server writes it; keys and most names
/// are such texts.
bool plainAscii(const char* text, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (uchar(text[i]) >= 0x80 || (text[i] == '&' && i + 1 < size && text[i + 1] == '#'))
            return false;
    return true;
}

TServerTextCodec& theCodec()
{
    // Qt keeps every codec made until the program ends.
    static TServerTextCodec* const codec = new TServerTextCodec;
    return *codec;
}

} // namespace

QTextCodec* serverCodec()
{
    return &theCodec();
}

QByteArray toServerText(const QString& text)
{
    return serverCodec()->fromUnicode(text);
}

QByteArray toServerText(const char* utf8, qsizetype size)
{
    if (plainAscii(utf8, size))
        return QByteArray(utf8, int(size));
    if (std::optional<QByteArray> bytes = theCodec().fromUtf8(utf8, size))
        return *std::move(bytes);
    return toServerText(QString::fromUtf8(utf8, int(size)));
}

QString fromServerText(const QByteArray& text)
{
    if (!text.isEmpty() && plainAscii(text.constData(), text.size()))
        return QString::fromLatin1(text);
    return serverCodec()->toUnicode(text);
}
