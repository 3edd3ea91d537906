/*
 * Finds the places of a template once and then builds the filled text from them. `setHtml` records
 * where each place begins and how long it is, the setters attach text and value by index, and
 * `readyHtml` copies the template around the places without changing it, so it may be called
 * repeatedly. A new template discards the earlier places.
 */
#include "client/HtmlParser.h"

#include <QRegularExpression>

namespace {

/// The texts come from the model and from what users typed; none may open a tag of its own.
QByteArray escaped(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            // The value stands inside a double-quoted attribute, which a bare quote would end.
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void HtmlParser::setHtml(const QByteArray& html)
{
    m_html = html;
    m_places.clear();
    // Latin-1 keeps every byte one character, so positions stay byte positions.
    static const QRegularExpression place(QStringLiteral("\\{\\{([A-Za-z_][A-Za-z0-9_]*)\\}\\}"));
    auto matches = place.globalMatch(QString::fromLatin1(html));
    while (matches.hasNext()) {
        const auto match = matches.next();
        m_places.append(
            {int(match.capturedStart()), int(match.capturedLength()), match.captured(1).toLatin1()});
    }
}

QByteArray HtmlParser::propertyNameValue(int i) const
{
    return i >= 0 && i < m_places.size() ? m_places[i].name : QByteArray();
}

void HtmlParser::setDisplayText(int i, const QByteArray& text)
{
    if (i < 0 || i >= m_places.size())
        return;
    m_places[i].text = text;
    // Display text, even an empty one, is what fills a place; a value set alone does not reach the
    // output.
    m_places[i].filled = true;
}

void HtmlParser::setPropertyData(int i, const QByteArray& value)
{
    if (i >= 0 && i < m_places.size())
        m_places[i].value = value;
}

QByteArray HtmlParser::readyHtml(bool dropUnfilled) const
{
    QByteArray out;
    int at = 0;
    for (const Place& place : m_places) {
        out += m_html.mid(at, place.begin - at);
        at = place.begin + place.length;
        // The name goes in unescaped because the pattern admits only letters, digits and
        // underscores. In "a{{x}}b" the place begins at 1 with length 5, so copying resumes at 6
        // with "b".
        if (place.filled)
            out += "<span data-name=\"" + place.name + "\" data-value=\"" + escaped(place.value) + "\">"
                   + escaped(place.text) + "</span>";
        else if (!dropUnfilled)
            out += m_html.mid(place.begin, place.length);
    }
    return out + m_html.mid(at);
}
