/*
 * Converts the wall's state between XML text and TSchWallState, builds the request for it, finds
 * the wall's name in the ini text and brings a pane from picture to wall units. Reading is lenient
 * about gaps and strict about damage: a missing or non-numeric number counts as 0, while a pane
 * reaching beyond the int range, broken XML or an absent video element rejects the state as a
 * whole. In the state, geometry and scroll are in wall units and scale is in percent.
 */
#include "wall/TSchWallState.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace {

const QString iniKey = QStringLiteral("Имя видеостены для управления=");

int integer(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

/// A number of wall units, 0 when there is none; one that no int can hold is damage.
std::optional<double> number(const QXmlStreamAttributes& attributes, const char* name)
{
    const double value = attributes.value(QLatin1String(name)).toDouble();
    // Written as a negated <= so that NaN, for which <= is false, is turned away along with
    // infinity and oversized values.
    if (!(std::fabs(value) <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return value;
}

/// A pane's place, or none when its far edges would lie beyond what an int holds.
std::optional<QRect> geometry(const QXmlStreamAttributes& attributes)
{
    const int left = integer(attributes, "left");
    const int top = integer(attributes, "top");
    const int width = integer(attributes, "width");
    const int height = integer(attributes, "height");
    // The sums are taken in 64 bits, since an int sum could overflow before the test: 2147483000 +
    // 1000 = 2147484000 is over 2147483647, so such a pane is damage.
    const auto fits = [](qint64 value) { return std::abs(value) <= std::numeric_limits<int>::max(); };
    if (!fits(qint64(left) + width) || !fits(qint64(top) + height))
        return std::nullopt;
    return QRect(left, top, width, height);
}

QString text(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toString();
}

} // namespace

std::optional<TSchWallState> readWallState(const QString& xml)
{
    TSchWallState state;
    bool named = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("video")) {
            named = true;
            state.name = text(a, "name");
            state.width = integer(a, "width");
            state.height = integer(a, "height");
        } else if (reader.name() == QLatin1String("major")) {
            state.major = {text(a, "caption"), text(a, "name"), text(a, "focused"),
                           text(a, "scale"),   text(a, "posx"), text(a, "posy")};
        } else if (reader.name() == QLatin1String("sde")) {
            const auto place = geometry(a);
            const auto scale = number(a, "scale");
            const auto posx = number(a, "posx");
            const auto posy = number(a, "posy");
            // One bad pane refuses the whole state; skipping it alone would let the next confirm
            // drop that scheme from the wall.
            if (!place || !scale || !posx || !posy)
                return std::nullopt;
            state.panes.push_back(
                {text(a, "name"), text(a, "caption"), *place, *scale, QPointF(*posx, *posy)});
        }
    }
    // The loop also ends on an XML error, so text cut off midway comes here with some panes read
    // and has to be refused.
    if (reader.hasError() || !named)
        return std::nullopt;
    return state;
}

QString writeWallState(const QString& wallName, const TSchWallState::Major& major,
                       const std::vector<TSchWallState::Pane>& panes)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("video"));
    writer.writeAttribute(QStringLiteral("command"), QStringLiteral("setstate"));
    writer.writeAttribute(QStringLiteral("name"), wallName);
    writer.writeEmptyElement(QStringLiteral("major"));
    writer.writeAttribute(QStringLiteral("caption"), major.caption);
    writer.writeAttribute(QStringLiteral("name"), major.name);
    writer.writeAttribute(QStringLiteral("focused"), major.focused);
    writer.writeAttribute(QStringLiteral("scale"), major.scale);
    writer.writeAttribute(QStringLiteral("posx"), major.posx);
    writer.writeAttribute(QStringLiteral("posy"), major.posy);
    writer.writeStartElement(QStringLiteral("popups"));
    for (const auto& pane : panes) {
        writer.writeEmptyElement(QStringLiteral("sde"));
        writer.writeAttribute(QStringLiteral("caption"), pane.caption);
        writer.writeAttribute(QStringLiteral("name"), pane.name);
        writer.writeAttribute(QStringLiteral("visible"), QStringLiteral("True"));
        writer.writeAttribute(QStringLiteral("left"), QString::number(pane.geometry.left()));
        writer.writeAttribute(QStringLiteral("top"), QString::number(pane.geometry.top()));
        writer.writeAttribute(QStringLiteral("width"), QString::number(pane.geometry.width()));
        writer.writeAttribute(QStringLiteral("height"), QString::number(pane.geometry.height()));
        writer.writeAttribute(QStringLiteral("scale"), QString::number(int(pane.scale)));
        writer.writeAttribute(QStringLiteral("posx"), QString::number(int(pane.scroll.x())));
        writer.writeAttribute(QStringLiteral("posy"), QString::number(int(pane.scroll.y())));
    }
    writer.writeEndDocument();
    return xml.trimmed();
}

QString wallStateRequest(const QString& wallName)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeEmptyElement(QStringLiteral("video"));
    writer.writeAttribute(QStringLiteral("command"), QStringLiteral("getstate"));
    writer.writeAttribute(QStringLiteral("name"), wallName);
    // The empty element is still open here; writeEndDocument closes it and adds a line end, which
    // trimmed() takes off.
    writer.writeEndDocument();
    return xml.trimmed();
}

QString wallNameOfIni(const QString& text)
{
    const int at = text.indexOf(iniKey);
    if (at < 0)
        return {};
    // With no line break before the key lastIndexOf gives -1, and the start becomes 0. A semicolon
    // between line start and key comments the entry out; one after the key is part of the name.
    const int lineStart = std::max(text.lastIndexOf(u'\n', at), text.lastIndexOf(u'\r', at)) + 1;
    if (text.mid(lineStart, at - lineStart).contains(u';'))
        return {};
    const int valueStart = at + int(iniKey.size());
    int end = int(text.size());
    // The nearer line end wins, so in CRLF text the name stops before the carriage return; on a
    // last line without one it runs to the end of the text.
    for (const QChar stop : {QChar(u'\n'), QChar(u'\r')})
        if (const int found = text.indexOf(stop, valueStart); found >= 0)
            end = std::min(end, found);
    return text.mid(valueStart, end - valueStart).trimmed();
}

TSchWallState::Pane paneInWallUnits(const QString& name, const QString& caption, const QRect& picture,
                                    double viewScale, QPointF scroll, double k)
{
    // Cuts toward zero, and k must not be 0. With k = 0.25 a pane at (100, 50) of 200 x 150
    // returns to (400, 200) of 800 x 600, and a view scale of 0.2 to 80. Fractions are lost on the
    // way: a wall coordinate of 401 is shown at 100 and goes back as 400.
    const auto wall = [k](double value) { return int(value / k); };
    return {name, caption,
            QRect(wall(picture.x()), wall(picture.y()), wall(picture.width()), wall(picture.height())),
            double(int(viewScale / k * 100)), QPointF(wall(scroll.x()), wall(scroll.y()))};
}
