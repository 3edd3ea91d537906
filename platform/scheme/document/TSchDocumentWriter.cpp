#include "scheme/document/TSchDocumentWriter.h"

#include <cmath>
#include <cstdlib>

namespace {

/// Halves, quarters, eighths and sixteenths below ten million, which a drawing on a grid is full of: the
/// decimals of each are exact and at most twelve, so that 'g' with 12 digits writes them all, and the text
/// reads back as the very number.
bool sixteenths(double value)
{
    const double scaled = value * 16;
    return scaled == std::trunc(scaled) && std::abs(value) < 1e7;
}

bool whole(double value)
{
    return value == std::trunc(value) && std::abs(value) < 1e12;
}

class TWriter
{
public:
    explicit TWriter(const std::function<bool(const QByteArray&)>& put) : m_put(put)
    {
        m_text.reserve(pieceLength + pieceLength / 8);
    }

    bool run(const TSchDocument& document)
    {
        // The declaration, then each element on a line of its own as the stream writer set them.
        m_text += QLatin1String(R"(<?xml version="1.0" encoding="UTF-8"?>)");
        open(QLatin1String("Ziron_Document"), 0);
        text(QLatin1String("version"), QString::number(TSchDocument::currentVersion));
        const bool empty =
            document.levels.isEmpty() && document.pages.isEmpty() && document.elements.isEmpty();
        if (!empty)
            m_text += QLatin1Char('>');
        for (const TSchDetailLevel& level : document.levels) {
            open(QLatin1String("Level"), 1);
            text(QLatin1String("code"), level.code);
            text(QLatin1String("name"), level.name);
            text(QLatin1String("visible"), level.visible ? u"1" : u"0");
            m_text += QLatin1String("/>");
        }
        for (const TSchPage& page : document.pages) {
            open(QLatin1String("Page"), 1);
            number(QLatin1String("width"), page.size.width());
            number(QLatin1String("height"), page.size.height());
            if (page.background.isValid())
                text(QLatin1String("background"), page.background.name(QColor::HexArgb));
            m_text += QLatin1String("/>");
        }
        for (const TSchElement& element : document.elements) {
            writeElement(element);
            if (m_text.size() >= pieceLength && !pass())
                return false;
        }
        m_text += empty ? QLatin1String("/>\n") : QLatin1String("\n</Ziron_Document>\n");
        return pass();
    }

    static void appendNumber(QString& text, double value)
    {
        // Whole numbers, most of any scheme, and sixteenths, most of the rest, are written as 'g' with 12
        // digits writes them, only without the general conversion.
        if (whole(value))
            return appendInteger(text, qint64(value));
        if (!sixteenths(value)) {
            text += QString::number(value, 'g', 12);
            return;
        }
        const qint64 scaled = qint64(std::abs(value) * 16);
        if (value < 0)
            text += QLatin1Char('-');
        appendInteger(text, scaled / 16);
        text += QLatin1Char('.');
        // A sixteenth is 625 ten-thousandths; the zeros at the end are not written.
        int fraction = int(scaled % 16) * 625;
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (int divisor = powersOfTen[digits - 1]; divisor > 0; divisor /= 10)
            text += QLatin1Char(char('0' + fraction / divisor % 10));
    }

private:
    static constexpr int pieceLength = 1 << 19;
    static constexpr int powersOfTen[] = {1, 10, 100, 1000};

    static void appendInteger(QString& text, qint64 value)
    {
        char digits[24];
        char* end = digits + sizeof digits;
        char* begin = end;
        quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            *--begin = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *--begin = '-';
        text += QLatin1String(begin, int(end - begin));
    }

    bool pass()
    {
        const bool taken = m_put(m_text.toUtf8());
        m_text.resize(0);
        return taken;
    }

    void open(QLatin1String tag, int depth)
    {
        m_text += QLatin1Char('\n');
        for (int i = 0; i < depth; ++i)
            m_text += QLatin1Char(' ');
        m_text += QLatin1Char('<');
        m_text += tag;
    }

    void name(QLatin1String name)
    {
        m_text += QLatin1Char(' ');
        m_text += name;
        m_text += QLatin1String("=\"");
    }

    void text(QLatin1String attribute, QStringView value)
    {
        name(attribute);
        escaped(value, true);
        m_text += QLatin1Char('"');
    }

    void number(QLatin1String attribute, double value)
    {
        name(attribute);
        appendNumber(m_text, value);
        m_text += QLatin1Char('"');
    }

    /// Defaults are left out: a scheme of fifty thousand elements should stay quick to read.
    void textOrNone(QLatin1String attribute, QStringView value)
    {
        if (!value.isEmpty())
            text(attribute, value);
    }

    void numberOrNone(QLatin1String attribute, double value)
    {
        if (value != 0)
            number(attribute, value);
    }

    void integersOrNone(QLatin1String attribute, const QVector<int>& numbers)
    {
        if (numbers.isEmpty())
            return;
        name(attribute);
        for (int i = 0; i < numbers.size(); ++i) {
            if (i > 0)
                m_text += QLatin1Char(',');
            appendInteger(m_text, numbers[i]);
        }
        m_text += QLatin1Char('"');
    }

    void pointsOrNone(QLatin1String attribute, const QVector<QPointF>& points)
    {
        if (points.isEmpty())
            return;
        name(attribute);
        for (int i = 0; i < points.size(); ++i) {
            if (i > 0)
                m_text += QLatin1Char(' ');
            appendNumber(m_text, points[i].x());
            m_text += QLatin1Char(',');
            appendNumber(m_text, points[i].y());
        }
        m_text += QLatin1Char('"');
    }

    void writeElement(const TSchElement& e)
    {
        open(QLatin1String("Element"), 1);
        numberOrNone(QLatin1String("id"), e.id);
        numberOrNone(QLatin1String("equipment"), e.equipmentId);
        number(QLatin1String("type"), int(e.type));
        textOrNone(QLatin1String("symbol"), e.symbol);
        numberOrNone(QLatin1String("number"), e.symbolNumber);
        textOrNone(QLatin1String("typeName"), e.typeName);
        textOrNone(QLatin1String("name"), e.name);
        textOrNone(QLatin1String("heading1"), e.headings[0]);
        textOrNone(QLatin1String("heading2"), e.headings[1]);
        textOrNone(QLatin1String("heading3"), e.headings[2]);
        number(QLatin1String("x"), e.pos.x());
        number(QLatin1String("y"), e.pos.y());
        numberOrNone(QLatin1String("width"), e.size.width());
        numberOrNone(QLatin1String("height"), e.size.height());
        numberOrNone(QLatin1String("rotation"), e.rotation);
        if (e.mirrored)
            text(QLatin1String("mirrored"), u"1");
        pointsOrNone(QLatin1String("points"), e.points);
        integersOrNone(QLatin1String("nodes"), e.nodes);
        numberOrNone(QLatin1String("voltage"), e.voltage);
        textOrNone(QLatin1String("text"), e.text);
        numberOrNone(QLatin1String("fontSize"), e.fontSize);
        numberOrNone(QLatin1String("owner"), e.owner);
        numberOrNone(QLatin1String("page"), e.page);
        // Any level but "0" is written, even an empty one.
        if (e.level != QLatin1String("0"))
            text(QLatin1String("level"), e.level);
        if (!e.visible)
            text(QLatin1String("visible"), u"0");
        integersOrNone(QLatin1String("inner"), e.innerEquipment);
        if (e.subScheme.isEmpty()) {
            m_text += QLatin1String("/>");
            return;
        }
        // Character data is escaped, so a sub-scheme's own closing root tag never appears as such.
        m_text += QLatin1String(">\n  <SubScheme>");
        escaped(e.subScheme, false);
        m_text += QLatin1String("</SubScheme>\n </Element>");
    }

    /// Markup characters as entities; in an attribute the blanks too, which reading would otherwise
    /// turn into spaces. The other control characters and the two non-characters at the end of the
    /// first plane cannot stand in XML, and are left out.
    void escaped(QStringView value, bool attribute)
    {
        const QChar* run = value.begin();
        for (const QChar* c = value.begin(); c != value.end(); ++c) {
            const char16_t u = c->unicode();
            if (u > u'>' && u < 0xfffe)
                continue;
            QLatin1String entity;
            switch (u) {
            case u'<':
                entity = QLatin1String("&lt;");
                break;
            case u'>':
                entity = QLatin1String("&gt;");
                break;
            case u'&':
                entity = QLatin1String("&amp;");
                break;
            case u'"':
                entity = QLatin1String("&quot;");
                break;
            case u'\t':
                if (!attribute)
                    continue;
                entity = QLatin1String("&#9;");
                break;
            case u'\n':
                if (!attribute)
                    continue;
                entity = QLatin1String("&#10;");
                break;
            case u'\r':
                if (!attribute)
                    continue;
                entity = QLatin1String("&#13;");
                break;
            default:
                if (u >= 0x20 && u < 0xfffe)
                    continue;
                break;
            }
            m_text.append(run, int(c - run));
            m_text += entity;
            run = c + 1;
        }
        m_text.append(run, int(value.end() - run));
    }

    const std::function<bool(const QByteArray&)>& m_put;
    QString m_text;
};

} // namespace

bool TSchDocumentWriter::write(const TSchDocument& document,
                               const std::function<bool(const QByteArray&)>& put)
{
    return TWriter(put).run(document);
}

double TSchDocumentWriter::settled(double value)
{
    // Whole numbers are written whole, and read back as such; a negative zero is written "0".
    if (whole(value))
        return value == 0 ? 0.0 : value;
    if (sixteenths(value))
        return value;
    QString text;
    TWriter::appendNumber(text, value);
    return text.toDouble();
}
