#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class TSchBind;

/// One cell of a hint's row: plain text, or rich text that the hint's tree shows in a cell of its own.
struct TSchHintCell {
    QString text;
    bool rich = false;
};

/// How the content writes its cells.
namespace HintCell {

/// A rich text with every value escaped, filled in one pass so that a "%1" inside a value stays as written.
template <typename... Values>
TSchHintCell rich(const char* format, const Values&... values)
{
    QString text = QString::fromUtf8(format);
    if constexpr (sizeof...(values) > 0)
        text = text.arg(QString(values).toHtmlEscaped()...);
    return {text, true};
}

inline TSchHintCell plain(const QString& text)
{
    return {text, false};
}

/// The label of a value in bold, as most rows write it.
inline TSchHintCell bold(const QString& value)
{
    return rich("<big><b>%1</b></big>", value);
}

} // namespace HintCell

/// One row of a hint, with the rows below it.
struct TSchHintRow {
    /// The room a rich value cell takes: the value of a measurement leaves room for the mark of its
    /// menu, the content of a repair request wraps onto two lines.
    enum class Shape { Plain, Measurement, WorkContent };

    TSchHintCell property;
    TSchHintCell value;
    Shape shape = Shape::Plain;
    /// The id of the measurement whose actions the value cell offers; -1 for none.
    int measurementId = -1;
    std::vector<TSchHintRow> children;
};

/// What a mark's hint tells: the mark itself and, from its record, who set it and when.
struct TSchHintMark {
    QString text;
    QString comment;
    QString equipmentName;
    double timeCreate = 0.0;
    QString creatorName; ///< Empty without a user record.
};

/// What a hint says of one record of the temporary-element log.
struct TSchHintTempElement {
    QString typeName;
    QString elementName; ///< Null without an element key.
    double timeCreate = 0.0;
    QString creatorName;
    QString equipmentName;
    QString secondEquipmentName; ///< Null without a second equipment.
};

/// The content of one hint: its title and rows, built from what the viewer knows of a mark, a repair
/// request and temporary elements, and from the server's hint XML of the element's equipment. It
/// knows no widget; every value it puts into rich text is escaped, so that a "<" in a comment or a
/// name shows as written and nothing a user typed is rendered as markup.
class TSchHintContent
{
public:
    /// The type text of a scheme object by its RTID.
    using ObjectType = std::function<QString(int rtid)>;
    /// A time of the server (seconds since 1970) in the session's time zone.
    using SessionTime = std::function<QDateTime(double time)>;

    TSchHintContent(QString title, const TSchBind& bind, ObjectType objectType, SessionTime sessionTime);

    /// A plain mark, or a request that is closed: a "Пометка" row with the mark's details.
    void addMark(const TSchHintMark& mark);
    /// A mark on equipment the scheme does not bind: only the mark type's caption.
    void addUnboundMark(const QString& caption);
    /// An open repair request, whose parameters the mark's comment holds.
    void addRequest(const QString& comment);
    void addTempElement(const TSchHintTempElement& element);
    /// The server's hint of the element's equipment and measurements; text that does not parse adds
    /// nothing.
    void addObjectHint(const QByteArray& xml);

    /// Falls back to `fallback` when nothing has named the hint yet.
    void nameIfUnnamed(const QString& fallback);

    QString title;
    /// Whether the item of an equipment RTID draws the equipment itself rather than a value or a text
    /// of it: of several elements bound to one equipment, such a one names its row. None: the first.
    std::function<bool(int rtid)> drawsEquipment;
    std::vector<TSchHintRow> rows;
    bool openRequest = false;
    int workContentLength = 0; ///< In characters, of an open request.

    /// A time of the server, in the session's time zone, as `format` writes it.
    QString sessionTime(double value, const char* format) const;

private:
    const TSchBind& m_bind;
    ObjectType m_objectType;
    SessionTime m_sessionTime;
};
