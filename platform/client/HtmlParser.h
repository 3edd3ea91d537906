#pragma once

#include <QByteArray>
#include <QList>

/// Fills the places of an HTML template of the server's journal. A place is written "{{name}}"; filled,
/// it becomes a span that shows its display text and carries its value:
/// `<span data-name="name" data-value="value">text</span>`. Texts are 8-bit, in the server's encoding.
class HtmlParser
{
public:
    void setHtml(const QByteArray& html);
    int countParameters() const { return int(m_places.size()); }
    /// The name of place i; empty outside the places.
    QByteArray propertyNameValue(int i) const;
    void setDisplayText(int i, const QByteArray& text);
    void setPropertyData(int i, const QByteArray& value);
    /// The template with its filled places; with `dropUnfilled` a place given no display text is left
    /// out, otherwise it stays as written.
    QByteArray readyHtml(bool dropUnfilled) const;

private:
    struct Place {
        int begin = 0;
        int length = 0;
        QByteArray name;
        QByteArray text;
        QByteArray value;
        bool filled = false;
    };

    QByteArray m_html;
    QList<Place> m_places;
};
