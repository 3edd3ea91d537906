/*
 * Turns a drawing into indented XML and saves it under two names. `text` runs a `TWriter` once
 * over the drawing: its constructor groups captions by the id of their owner, then `run` writes
 * one page with an element for each item that is not a caption. An element takes its attributes
 * first, then the binding, then its captions. `write` makes the text once and saves the same bytes
 * to both files.
 */
#include "site/TSiteSchemeWriter.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

using Kind = TSiteDrawing::Kind;
using Item = TSiteDrawing::Item;

constexpr double captionFont = 10;

QString number(double value)
{
    // Twelve significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
    return QString::number(value, 'g', 12);
}

QString pointsText(const QVector<QPointF>& points)
{
    QStringList pairs;
    for (const auto& p : points)
        pairs << number(p.x()) + ',' + number(p.y());
    return pairs.join(' ');
}

class TWriter
{
public:
    TWriter(QByteArray& out, const TSiteDrawing& drawing) : m_xml(&out), m_drawing(drawing)
    {
        // Holds pointers into `drawing.items`, so the drawing has to stay in place until `run`
        // ends. A caption is written only through an item whose id is its owner.
        for (const auto& item : drawing.items)
            if (item.kind == Kind::Caption)
                m_captions[item.owner].push_back(&item);
    }

    void run()
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
        m_xml.writeStartDocument();
        m_xml.writeStartElement("drawing");
        // An empty element still takes the attributes written right after it and closes by itself
        // at the next element, so only `drawing` and `page` need an end below.
        m_xml.writeEmptyElement("scheme");
        m_xml.writeAttribute("caption", m_drawing.caption);
        m_xml.writeEmptyElement("level");
        m_xml.writeAttribute("code", "0");
        m_xml.writeAttribute("name", "Основной");
        m_xml.writeStartElement("page");
        m_xml.writeAttribute("width", number(m_drawing.size.width()));
        m_xml.writeAttribute("height", number(m_drawing.size.height()));
        for (const auto& item : m_drawing.items)
            if (item.kind != Kind::Caption)
                element(item);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void element(const Item& item)
    {
        if (item.kind == Kind::Conductor) {
            // The symbol "wire" gives `wire` and "busExt" gives `bus`, both without a kind;
            // another symbol gives `line` with the symbol as its kind.
            const bool node = item.symbol == QLatin1String("wire") || item.symbol == QLatin1String("busExt");
            m_xml.writeStartElement(item.symbol == QLatin1String("busExt") ? "bus" : node ? "wire" : "line");
            if (!node)
                m_xml.writeAttribute("kind", item.symbol);
            m_xml.writeAttribute("points", pointsText(item.points));
        } else {
            m_xml.writeStartElement(item.kind == Kind::Value ? "value" : "symbol");
            if (item.kind != Kind::Value)
                m_xml.writeAttribute("kind", item.symbol);
            m_xml.writeAttribute("x", number(item.pos.x()));
            m_xml.writeAttribute("y", number(item.pos.y()));
            m_xml.writeAttribute("width", number(item.size.width()));
            m_xml.writeAttribute("height", number(item.size.height()));
            if (item.rotation)
                m_xml.writeAttribute("rotation", QString::number(item.rotation));
        }
        if (!item.name.isEmpty())
            m_xml.writeAttribute("name", item.name);
        if (item.kV > 0)
            m_xml.writeAttribute("voltage", number(item.kV));
        // Children start here. QXmlStreamWriter takes attributes only straight after a start tag,
        // so a new attribute belongs above this call.
        binding(item);
        for (const Item* caption : m_captions.value(item.id))
            captionOf(*caption);
        m_xml.writeEndElement();
    }

    void binding(const Item& item)
    {
        // An item without an equipment key is plain drawing and gets no binding. The elements
        // below are empty siblings, not nested in one another.
        if (item.equipKey.isEmpty())
            return;
        m_xml.writeEmptyElement("sdeobject");
        m_xml.writeAttribute("rtid", QString::number(item.id));
        m_xml.writeAttribute("visible", "True");
        m_xml.writeEmptyElement("techobject");
        m_xml.writeAttribute("rtid", QString::number(item.equipmentId));
        m_xml.writeAttribute("equip", QString::fromLatin1(item.equipKey));
        for (const int id : item.measIds) {
            m_xml.writeEmptyElement("meas");
            m_xml.writeAttribute("id", QString::number(id));
            if (item.kind == Kind::Value)
                m_xml.writeAttribute("prop", QStringLiteral("значение"));
        }
    }

    void captionOf(const Item& caption)
    {
        m_xml.writeStartElement("caption");
        m_xml.writeAttribute("x", number(caption.pos.x()));
        m_xml.writeAttribute("y", number(caption.pos.y()));
        m_xml.writeAttribute("width", number(caption.size.width()));
        m_xml.writeAttribute("height", number(caption.size.height()));
        m_xml.writeAttribute("size", number(captionFont));
        m_xml.writeCharacters(caption.text);
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
    const TSiteDrawing& m_drawing;
    QHash<int, std::vector<const Item*>> m_captions;
};

TResult<> save(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier scheme as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return TFailure{QString("Не записать схему %1: %2").arg(path, file.errorString())};
    return {};
}

} // namespace

QByteArray SiteSchemeWriter::text(const TSiteDrawing& drawing)
{
    QByteArray out;
    TWriter(out, drawing).run();
    return out;
}

TResult<> SiteSchemeWriter::write(const TSiteDrawing& drawing, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder))
        return TFailure{QString("Не создать папку схем %1").arg(folder)};
    const QByteArray bytes = text(drawing);
    // Stops at the first file that fails and returns its error.
    for (const char* suffix : {".xsde", ".xsde_"})
        if (auto saved = save(QDir(folder).filePath(name + suffix), bytes); !saved)
            return saved;
    return {};
}
