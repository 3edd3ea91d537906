/*
 * Parses the drawing in one forward pass and checks it on the way, stopping at the first fault.
 * `read()` tries the lean reader and falls back to the toolkit's, and the template `TParser` runs
 * the same steps over either. `run()` descends from the root to pages, elements and their
 * children; a sub-scheme goes back through the same element code into a drawing of its own.
 * Counters, ids and levels belong to the parser and so span all nested drawings. Levels and
 * missing ids are settled last, in `finish()`, since both need the whole file.
 */
#include "scheme/document/TSchSourceReader.h"

#include "data/TLeanXml.h"
#include "data/TLeanXmlReader.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/document/TSchSourceIds.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/document/TSchXmlAttributes.h"

#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

/// The drawing's element names; each makes one element, whose symbol is fixed or named by `kind`.
struct TKind {
    QLatin1String tag;
    QLatin1String symbol; ///< empty: taken from the attribute `kind`
    bool polyline;
    bool text;
};
// An empty symbol marks the names that need `kind` and must pass `fits()`. The first flag takes
// the geometry from `points` instead of x and y, the second allows text content.
const TKind kinds[] = {
    {QLatin1String("symbol"), QLatin1String(), false, false},
    {QLatin1String("bus"), QLatin1String("busExt"), true, false},
    {QLatin1String("line"), QLatin1String(), true, false},
    {QLatin1String("wire"), QLatin1String("wire"), true, false},
    {QLatin1String("text"), QLatin1String("text"), false, true},
    {QLatin1String("value"), QLatin1String("value"), false, true},
    {QLatin1String("histogram"), QLatin1String("histogram"), false, false},
    {QLatin1String("control"), QLatin1String("control"), false, false},
    {QLatin1String("composite"), QLatin1String(), false, false},
};

/// Elements that the binding reader takes; the drawing reads ids from the first two.
const QLatin1String bindingTags[] = {
    QLatin1String("scheme"), QLatin1String("sdeobject"), QLatin1String("techobject"), QLatin1String("meas"),
    QLatin1String("time"),   QLatin1String("link"),      QLatin1String("script")};

bool isBindingTag(QStringView tag)
{
    return std::find(std::begin(bindingTags), std::end(bindingTags), tag) != std::end(bindingTags);
}

const TKind* kindOf(QStringView tag)
{
    for (const TKind& kind : kinds)
        if (tag == kind.tag)
            return &kind;
    return nullptr;
}

/// Whether a symbol of this name may be drawn by this element name.
bool fits(const TKind& kind, const TSchSymbolInfo& symbol)
{
    using T = TSchItemType;
    // Leaves `air_line`, `cable_line` and `bus_line`; `wire` and `busExt` are conductors of the
    // other kind and have element names of their own.
    if (kind.tag == QLatin1String("line"))
        return symbol.conductor == TSchConductor::Ends;
    if (kind.tag == QLatin1String("composite"))
        return symbol.type == T::Composite || symbol.type == T::CompositeTP;
    // Keeps `symbol` from drawing what has its own element name: `kind="histogram"`, for one, is
    // refused here.
    const T boxes[] = {T::Symbol, T::SwitchingDevice, T::Transformer, T::InstrumentTransformer};
    return std::find(std::begin(boxes), std::end(boxes), symbol.type) != std::end(boxes);
}

/// How far the toolkit's reader has read.
qint64 position(const QXmlStreamReader& xml)
{
    return xml.device()->pos();
}

qint64 position(const TLeanXmlReader& xml)
{
    return xml.position();
}

/// Reads a source through `TXml`, the toolkit's reader or the lean one, which read it alike.
template <class TXml>
class TParser
{
public:
    // Both arguments are kept as references, so they must outlive the parser.
    TParser(TXml& xml, const TSchSourceReader::Progress& progress) : m_xml(xml), m_progress(progress) {}

    TResult<std::unique_ptr<TSchSourceDrawing>> run()
    {
        auto drawing = std::make_unique<TSchSourceDrawing>();
        // False means either a reader error or a document without a root, hence the two messages.
        if (!m_xml.readNextStartElement())
            return fault(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("нет корневого элемента"));
        if (m_xml.name() != QLatin1String("drawing"))
            return fault(QStringLiteral("корневой элемент %1 вместо drawing").arg(m_xml.name()));
        // Each branch must consume its element up to the end tag, or the next call would step into
        // its children. A fault makes `ok()` false and ends the loop.
        while (ok() && m_xml.readNextStartElement()) {
            const QStringView tag = m_xml.name();
            if (tag == QLatin1String("level"))
                readLevel();
            else if (tag == QLatin1String("page"))
                readPage(*drawing);
            else if (isBindingTag(tag))
                m_xml.skipCurrentElement();
            else
                fault(QStringLiteral("неизвестный элемент %1").arg(tag));
        }
        // The loop also ends when the reader itself fails, at any depth; the nested loops simply
        // return, and the error is picked up here.
        if (ok() && m_xml.hasError())
            fault(m_xml.errorString());
        // The root is closed by now; reading on to the end brings out malformed content after it.
        if (ok()) {
            while (!m_xml.atEnd())
                m_xml.readNext();
            if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                fault(m_xml.errorString());
        }
        if (ok() && drawing->document.pages.isEmpty())
            fault(QStringLiteral("в схеме нет ни одной страницы"));
        if (ok())
            finish(*drawing);
        // Tested again because `finish()` can fail too.
        if (!ok())
            return TFailure{m_error};
        return drawing;
    }

private:
    bool ok() const { return m_error.isEmpty(); }

    // Only the first fault is kept, with the line the reader is on at that moment. Later calls
    // return that same first error, so callers may go on for a few statements after a fault
    // without masking its cause.
    TFailure fault(const QString& what)
    {
        if (ok())
            m_error = TSchXmlAttributes::onLine(m_xml.lineNumber(), what);
        return TFailure{m_error};
    }

    void readLevel()
    {
        // The helper is handed `m_error`, so a failed attribute turns `ok()` false just as
        // `fault()` does.
        const TSchXmlAttributes a(m_xml, m_error);
        TSchDetailLevel level;
        level.code = a.text(QStringLiteral("code"), 64).trimmed();
        level.name = a.text(QStringLiteral("name"), 256);
        level.visible = a.flag(QStringLiteral("visible"), true);
        if (level.code.isEmpty())
            a.fail(QStringLiteral("у уровня детализации нет кода"));
        else if (std::any_of(m_levels.cbegin(), m_levels.cend(),
                             [&](const TSchDetailLevel& l) { return l.code == level.code; }))
            a.fail(QStringLiteral("повторный код уровня детализации %1").arg(level.code));
        else if (m_levels.size() >= TSchLimits::levels)
            a.fail(QStringLiteral("больше %1 уровней детализации").arg(TSchLimits::levels));
        // A level that failed the checks is appended too, but `run()` then returns the error and
        // no drawing.
        m_levels.append(level);
        m_xml.skipCurrentElement();
    }

    TSchPage readPageAttributes(const TSchXmlAttributes& a)
    {
        TSchPage page;
        // An absent side comes out as 0, below the permitted minimum of 1, and that makes the size
        // empty for the check that follows.
        page.size = {a.number(QStringLiteral("width"), 0, 1, TSchLimits::size),
                     a.number(QStringLiteral("height"), 0, 1, TSchLimits::size)};
        if (ok() && page.size.isEmpty())
            a.fail(QStringLiteral("у страницы нет размеров width и height"));
        page.background = a.colour(QStringLiteral("background"));
        return page;
    }

    void readPage(TSchSourceDrawing& drawing)
    {
        const TSchXmlAttributes a(m_xml, m_error);
        if (drawing.document.pages.size() >= TSchLimits::pages)
            a.fail(QStringLiteral("больше %1 страниц").arg(TSchLimits::pages));
        drawing.document.pages.append(readPageAttributes(a));
        // Elements refer to their page by index, here that of the page just appended. Depth 0
        // means outside any sub-scheme.
        readElements(drawing, drawing.document.pages.size() - 1, 0);
    }

    /// Reads the drawing elements up to the end of the current element.
    void readElements(TSchSourceDrawing& drawing, int page, int depth)
    {
        while (ok() && m_xml.readNextStartElement()) {
            // Binding elements are skipped directly under the root, but between the elements of a
            // page or a sub-scheme they are a fault.
            if (const TKind* kind = kindOf(m_xml.name()))
                readElement(drawing, *kind, page, depth);
            else if (isBindingTag(m_xml.name()))
                fault(QStringLiteral("%1 вне элемента схемы").arg(m_xml.name()));
            else
                fault(QStringLiteral("неизвестный элемент %1").arg(m_xml.name()));
        }
    }

    int append(TSchSourceDrawing& drawing, TSchElement element)
    {
        // Counts captions and the contents of sub-schemes as well, so the limit holds for the file
        // and not for each drawing. Exactly `TSchLimits::elements` are accepted.
        if (++m_count > TSchLimits::elements) {
            fault(QStringLiteral("больше %1 элементов").arg(TSchLimits::elements));
            return -1;
        }
        if (m_progress && m_count % 1000 == 0)
            m_progress(position(m_xml));
        drawing.document.elements.append(std::move(element));
        // `lines` must grow in step with `elements`: later checks use one index for both.
        drawing.lines.append(m_xml.lineNumber());
        // An index is returned, not a pointer, because later appends may move the elements in
        // memory.
        return drawing.document.elements.size() - 1;
    }

    /// The attributes every element may carry.
    void readCommon(const TSchXmlAttributes& a, TSchElement& e, bool box)
    {
        const double c = TSchLimits::coordinate;
        // Polylines get position and size from their points, and captions from their owner, so
        // both pass false and skip this part.
        if (box) {
            if (!a.has(QStringLiteral("x")) || !a.has(QStringLiteral("y")))
                a.fail(QStringLiteral("у элемента %1 нет x или y").arg(e.symbol));
            e.pos = {a.number(QStringLiteral("x"), 0, -c, c), a.number(QStringLiteral("y"), 0, -c, c)};
            // A missing width or height keeps the size already in `e`, which the caller took from
            // the catalogue.
            e.size = {a.number(QStringLiteral("width"), e.size.width(), 0.01, TSchLimits::size),
                      a.number(QStringLiteral("height"), e.size.height(), 0.01, TSchLimits::size)};
            const int rotation = a.integer(QStringLiteral("rotation"), 0, -3600, 3600);
            if (rotation % 90 != 0)
                a.fail(QStringLiteral("поворот %1 не кратен 90").arg(rotation));
            // Brings the angle into 0 to 270. The remainder of a negative number is negative in
            // C++, hence the added turn: -90 gives -90 + 360 = 270, and 450 gives 90 + 360 = 450,
            // then 90.
            e.rotation = (rotation % 360 + 360) % 360;
            e.mirrored = a.flag(QStringLiteral("mirrored"), false);
        }
        e.name = a.text(QStringLiteral("name"), TSchLimits::textLength);
        e.headings = {a.text(QStringLiteral("heading1"), TSchLimits::textLength),
                      a.text(QStringLiteral("heading2"), TSchLimits::textLength),
                      a.text(QStringLiteral("heading3"), TSchLimits::textLength)};
        e.voltage = a.number(QStringLiteral("voltage"), 0, 0, TSchLimits::voltage);
        e.fontSize = a.number(QStringLiteral("size"), 0, 0.1, TSchLimits::fontSize);
        // Assigned only when present: a caption arrives with its owner's level already set and
        // must keep it.
        if (a.has(QStringLiteral("level")))
            e.level = a.text(QStringLiteral("level"), 64).trimmed();
        e.visible = !a.flag(QStringLiteral("hidden"), false);
    }

    void readElement(TSchSourceDrawing& drawing, const TKind& kind, int page, int depth)
    {
        // The index is -1 after any fault, and then the children are not read.
        const int index = readElementAttributes(drawing, kind, page);
        if (index >= 0)
            readChildren(drawing, index, kind, depth);
    }

    /// The element itself, appended to the drawing; -1 after a fault. Its attributes are let go before
    /// the reader moves on, or the reader would copy them for it.
    int readElementAttributes(TSchSourceDrawing& drawing, const TKind& kind, int page)
    {
        const TSchXmlAttributes a(m_xml, m_error);
        TSchElement e;
        e.page = page;
        QString symbolName = kind.symbol;
        if (symbolName.isEmpty()) {
            const QString given = a.text(QStringLiteral("kind"), 256);
            // The catalogue prefixes these names: `kind="bay"` looks up `composite_bay`.
            symbolName =
                kind.tag == QLatin1String("composite") && !given.isEmpty() ? "composite_" + given : given;
        }
        const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(symbolName);
        // Symbols fixed by the table need no `fits()` check; only a name taken from the file can
        // mismatch its element.
        if (!symbol || (kind.symbol.isEmpty() && !fits(kind, *symbol))) {
            a.fail(QStringLiteral("неизвестный символ %1=\"%2\"")
                       .arg(kind.tag, a.text(QStringLiteral("kind"), 256)));
            return -1;
        }
        e.symbol = symbol->name;
        e.type = symbol->type;
        e.symbolNumber = symbol->number;
        e.typeName = symbol->typeName;
        // Symbols without a box have an invalid size in the catalogue, which is negative in Qt; it
        // becomes 0 x 0 so that no negative size gets into the document.
        e.size = symbol->size.isValid() ? symbol->size : QSizeF(0, 0);
        if (kind.polyline) {
            if (a.has(QStringLiteral("x")) || a.has(QStringLiteral("y")))
                a.fail(QStringLiteral("у %1 вместо x и y задаются points").arg(kind.tag));
            e.points = a.points(QStringLiteral("points"), TSchLimits::points, TSchLimits::coordinate);
            if (ok() && e.points.size() < 2)
                a.fail(QStringLiteral("у %1 меньше двух точек").arg(kind.tag));
            // `value(0)` yields a zero point when the list is empty, which can happen after a
            // fault in `points`; indexing would read out of range.
            QPointF low = e.points.value(0);
            QPointF high = low;
            for (const QPointF& p : std::as_const(e.points)) {
                low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
                high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
            }
            const QRectF box(low, high);
            // The position is the centre of the bounding box. Points (0, 0), (100, 0) and (100,
            // 40) give position (50, 20) and size 100 x 40.
            e.pos = box.center();
            e.size = box.size();
            // The converted scheme keeps it as a box, whose size has the bound of any element's.
            if (ok() && (e.size.width() > TSchLimits::size || e.size.height() > TSchLimits::size))
                a.fail(
                    QStringLiteral("%1 больше %2 в ширину или высоту").arg(kind.tag).arg(TSchLimits::size));
        }
        readCommon(a, e, !kind.polyline);
        if (!ok())
            return -1;
        return append(drawing, std::move(e));
    }

    /// Binding ids, captions, text and a sub-scheme inside one element.
    void readChildren(TSchSourceDrawing& drawing, int index, const TKind& kind, int depth)
    {
        bool bound = false;
        bool equipped = false;
        QString text;
        // Text and child elements may be mixed, so tokens are taken one at a time. Each branch
        // below consumes its child whole, which is why an end tag seen here is the element's own.
        while (ok() && !m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            // The blanks before the first text would be trimmed off it anyway.
            if (token == QXmlStreamReader::Characters && !(text.isEmpty() && m_xml.isWhitespace()))
                text += m_xml.text();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView tag = m_xml.name();
            // Fetched anew on each turn: `readCaption()` appends to the same vector and may
            // invalidate an earlier reference.
            TSchElement& e = drawing.document.elements[index];
            // Each child's attributes are let go before the reader moves past it.
            if (tag == QLatin1String("sdeobject")) {
                readElementId(e, bound);
                bound = true;
                m_xml.skipCurrentElement();
            } else if (tag == QLatin1String("techobject")) {
                // The flags make the order matter: `sdeobject` has to come before `techobject`.
                readEquipmentId(e, bound, equipped);
                equipped = true;
                m_xml.skipCurrentElement();
            } else if (isBindingTag(tag)) {
                m_xml.skipCurrentElement();
            } else if (tag == QLatin1String("caption")) {
                // The caption lands after its element with only other captions of that element
                // between them, since a sub-scheme fills a separate drawing. `TSchSourceIds` finds
                // the owner by this order.
                readCaption(drawing, index);
            } else if (tag == QLatin1String("subscheme") && kind.tag == QLatin1String("composite")) {
                // Under any element but `composite` the tag falls through to the fault below.
                const TSchXmlAttributes a(m_xml, m_error);
                if (drawing.subSchemes.count(index))
                    a.fail(QStringLiteral("второй subscheme у одного элемента"));
                else if (depth + 1 > TSchLimits::depth)
                    a.fail(QStringLiteral("вложенность subscheme больше %1").arg(TSchLimits::depth));
                else
                    readSubScheme(drawing, index, a, depth + 1);
            } else {
                fault(QStringLiteral("элемент %1 не может содержать %2").arg(kind.tag, tag));
            }
        }
        // Trimmed only now, since the text may have come in several pieces around the children.
        text = text.trimmed();
        if (!text.isEmpty() && !kind.text)
            fault(QStringLiteral("у элемента %1 не бывает текста").arg(kind.tag));
        if (text.size() > TSchLimits::textLength)
            fault(QStringLiteral("текст длиннее %1 знаков").arg(TSchLimits::textLength));
        if (ok())
            drawing.document.elements[index].text = text;
    }

    // `m_ids` spans pages and sub-schemes, so an id may occur once in the whole file. Equipment
    // ids are not entered there; their repeats are judged in `TSchSourceIds`, drawing by drawing.
    void readElementId(TSchElement& e, bool bound)
    {
        const TSchXmlAttributes a(m_xml, m_error);
        if (bound)
            a.fail(QStringLiteral("второй sdeobject у одного элемента"));
        // The upper bound matches the counter in `TSchSourceIds`, which also stops at `SchMaxId -
        // 1`. An absent `rtid` comes out as 0.
        e.id = a.integer(QStringLiteral("rtid"), 0, 1, SchMaxId - 1);
        if (ok() && e.id == 0)
            a.fail(QStringLiteral("у sdeobject нет rtid"));
        if (ok() && m_ids.contains(e.id))
            a.fail(QStringLiteral("повторный id %1").arg(e.id));
        m_ids.insert(e.id);
        m_largest = std::max(m_largest, e.id);
    }

    void readEquipmentId(TSchElement& e, bool bound, bool equipped)
    {
        const TSchXmlAttributes a(m_xml, m_error);
        // The binding ties equipment to the last element; without one here it would be another's.
        if (!bound)
            a.fail(QStringLiteral("techobject без sdeobject в том же элементе"));
        const int id = a.integer(QStringLiteral("rtid"), 0, 1, SchMaxId - 1);
        if (ok() && id == 0)
            a.fail(QStringLiteral("у techobject нет rtid"));
        // With several `techobject` children the first one names the equipment. The others still
        // raise `m_largest` below, so that no new id collides with them.
        if (!equipped)
            e.equipmentId = id;
        m_largest = std::max(m_largest, id);
    }

    void readCaption(TSchSourceDrawing& drawing, int ownerIndex)
    {
        TSchElement caption = readCaptionAttributes(drawing.document.elements[ownerIndex]);
        // A child element inside a caption is a reader error, not skipped content. The call leaves
        // the reader on the caption's end tag, as the loop in `readChildren()` expects.
        caption.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (m_xml.hasError())
            fault(m_xml.errorString());
        if (caption.text.size() > TSchLimits::textLength)
            fault(QStringLiteral("текст длиннее %1 знаков").arg(TSchLimits::textLength));
        if (!ok())
            return;
        // Still without an owner, and with no id read for it; `TSchSourceIds` fills in both.
        append(drawing, std::move(caption));
    }

    /// A caption but for its text; its attributes are let go before the text is read.
    TSchElement readCaptionAttributes(const TSchElement& owner)
    {
        const TSchXmlAttributes a(m_xml, m_error);
        TSchElement caption;
        caption.type = TSchItemType::Caption;
        caption.symbol = QStringLiteral("caption");
        // Used without a null check, so the catalogue must keep its `caption` entry.
        const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(caption.symbol);
        caption.symbolNumber = symbol->number;
        caption.typeName = symbol->typeName;
        caption.page = owner.page;
        caption.level = owner.level;
        readCommon(a, caption, false);
        const double c = TSchLimits::coordinate;
        // Unless placed, a caption sits under its element, clear of its turned box.
        const QSizeF box = owner.rotation % 180 ? owner.size.transposed() : owner.size;
        // For an owner at (100, 100), 20 x 40 and turned by 90, the box becomes 40 x 20 and the
        // caption goes to (100, 100 + 10 + 10) = (100, 120).
        const QPointF below = owner.pos + QPointF(0, box.height() / 2 + 10);
        // The axes are independent: `x` is absolute and makes `dx` irrelevant, while without it
        // `dx` shifts the default place; the same goes for `y` and `dy`.
        caption.pos = {a.has(QStringLiteral("x")) ? a.number(QStringLiteral("x"), 0, -c, c)
                                                  : below.x() + a.number(QStringLiteral("dx"), 0, -c, c),
                       a.has(QStringLiteral("y")) ? a.number(QStringLiteral("y"), 0, -c, c)
                                                  : below.y() + a.number(QStringLiteral("dy"), 0, -c, c)};
        // Each number is within its range, but the sum of the owner's position and an offset may
        // not be.
        if (ok() && (std::abs(caption.pos.x()) > c || std::abs(caption.pos.y()) > c))
            a.fail(QStringLiteral("подпись уходит за ±%1").arg(c));
        caption.size = {a.number(QStringLiteral("width"), 0, 0, TSchLimits::size),
                        a.number(QStringLiteral("height"), 0, 0, TSchLimits::size)};
        return caption;
    }

    void readSubScheme(TSchSourceDrawing& drawing, int index, const TSchXmlAttributes& a, int depth)
    {
        auto sub = std::make_unique<TSchSourceDrawing>();
        sub->document.pages.append(readPageAttributes(a));
        // Taken before the move: the pointer changes hands while the drawing stays where it is, so
        // the reference remains valid.
        TSchSourceDrawing& inner = *sub;
        drawing.subSchemes[index] = std::move(sub);
        // A sub-scheme has one page, so its elements carry page 0.
        readElements(inner, 0, depth);
    }

    // Runs after the whole file is read, because a `level` may stand after the pages that use it,
    // and new ids must start above the largest one found anywhere.
    void finish(TSchSourceDrawing& drawing)
    {
        // Level "0" is always there and first: it cannot be switched off.
        const auto zero = std::find_if(m_levels.begin(), m_levels.end(),
                                       [](const TSchDetailLevel& l) { return l.code == QLatin1String("0"); });
        if (zero == m_levels.end())
            m_levels.prepend({QStringLiteral("Основной"), QStringLiteral("0"), true});
        else
            std::rotate(m_levels.begin(), zero, zero + 1);
        m_levels.first().visible = true;
        checkLevels(drawing);
        if (ok())
            if (auto done = TSchSourceIds::complete(drawing, m_largest); !done)
                m_error = done.error();
    }

    /// Every drawing of the file shares its detail levels.
    void checkLevels(TSchSourceDrawing& drawing)
    {
        // Each nested drawing gets its own copy of the list, and its elements are checked against
        // the same codes.
        drawing.document.levels = m_levels;
        QSet<QString> codes;
        for (const TSchDetailLevel& level : std::as_const(m_levels))
            codes.insert(level.code);
        for (int i = 0; ok() && i < drawing.document.elements.size(); ++i) {
            const QString& code = drawing.document.elements[i].level;
            if (!codes.contains(code))
                m_error = TSchXmlAttributes::onLine(
                    drawing.lines[i], QStringLiteral("неизвестный уровень детализации %1").arg(code));
        }
        // After a fault the recursion still visits the sub-schemes, but the `ok()` test in their
        // loops keeps the first error.
        for (auto& [index, sub] : drawing.subSchemes)
            checkLevels(*sub);
    }

    TXml& m_xml;
    const TSchSourceReader::Progress& m_progress;
    QString m_error;
    QVector<TSchDetailLevel> m_levels;
    QSet<int> m_ids;
    // The largest of element and equipment ids alike, as new ids of both sorts come from one
    // counter.
    int m_largest = 0;
    int m_count = 0;
};

} // namespace

TResult<std::unique_ptr<TSchSourceDrawing>> TSchSourceReader::read(QIODevice& device,
                                                                   const Progress& progress)
{
    // A source that the lean pass takes on and that has no fault is read by it, many times faster; the
    // toolkit's reader reads any other, and names the fault.
    if (!device.isSequential()) {
        // The caller may hand over a device that is not at its beginning.
        const qint64 start = device.pos();
        const QByteArray bytes = device.readAll();
        TLeanXml lean(bytes);
        if (lean.scan()) {
            TLeanXmlReader xml(lean);
            // An error from this run is dropped on purpose: the toolkit's reader goes over the
            // source again and reports it. `progress` can therefore start over from a smaller
            // position.
            if (auto drawing = TParser(xml, progress).run())
                return drawing;
        }
        if (!device.seek(start))
            return TFailure{device.errorString()};
    }
    return readWithToolkit(device, progress);
}

TResult<std::unique_ptr<TSchSourceDrawing>> TSchSourceReader::readWithToolkit(QIODevice& device,
                                                                              const Progress& progress)
{
    // Reads from the device's current position, so `read()` must have sought back before calling
    // this.
    QXmlStreamReader xml(&device);
    return TParser(xml, progress).run();
}
