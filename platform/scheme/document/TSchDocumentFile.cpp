#include "scheme/document/TSchDocumentFile.h"

#include "scheme/document/TSchXmlAttributes.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString rootTag = QStringLiteral("Ziron_Document");
const QString terminalsTag = QStringLiteral("Ziron_ConvertTerminals");
const QString pageTag = QStringLiteral("Page");
const QString levelTag = QStringLiteral("Level");
const QString elementTag = QStringLiteral("Element");
const QString subSchemeTag = QStringLiteral("SubScheme");

const QString headingNames[] = {QStringLiteral("heading1"), QStringLiteral("heading2"),
                                QStringLiteral("heading3")};

bool knownType(int code)
{
    static const QSet<int> codes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 26, 29, 31, 34};
    return codes.contains(code);
}

/// Halves, quarters, eighths and sixteenths below ten million, which a drawing on a grid is full of: the
/// decimals of each are exact and at most twelve, so that 'g' with 12 digits writes them all, and the text
/// reads back as the very number.
bool sixteenths(double value)
{
    const double scaled = value * 16;
    return scaled == std::trunc(scaled) && std::abs(value) < 1e7;
}

QString numberText(double value)
{
    // Whole numbers, most of any scheme, print as 'g' with 12 digits prints them, only quicker; so do
    // sixteenths, most of the rest.
    if (value == std::trunc(value) && std::abs(value) < 1e12)
        return QString::number(qint64(value));
    if (sixteenths(value)) {
        const qint64 scaled = qint64(std::abs(value) * 16);
        // A sixteenth is 625 ten-thousandths; the zeros at the end are not written.
        int fraction = int(scaled % 16) * 625;
        int digits = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(scaled / 16) + QLatin1Char('.')
               + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    }
    return QString::number(value, 'g', 12);
}

/// The number that reading `numberText(value)` gives back.
double settled(double value)
{
    // Whole numbers are written whole, and read back as such; a negative zero is written "0".
    if (value == std::trunc(value) && std::abs(value) < 1e12)
        return value == 0 ? 0.0 : value;
    if (sixteenths(value))
        return value;
    return numberText(value).toDouble();
}

QPointF settled(const QPointF& point)
{
    return {settled(point.x()), settled(point.y())};
}

QString pointsText(const QVector<QPointF>& points)
{
    QStringList pairs;
    pairs.reserve(points.size());
    for (const QPointF& point : points)
        pairs.append(numberText(point.x()) + QLatin1Char(',') + numberText(point.y()));
    return pairs.join(QLatin1Char(' '));
}

QString integersText(const QVector<int>& numbers)
{
    QStringList items;
    items.reserve(numbers.size());
    for (const int number : numbers)
        items.append(QString::number(number));
    return items.join(QLatin1Char(','));
}

void writeElement(QXmlStreamWriter& xml, const TSchElement& e)
{
    xml.writeStartElement(elementTag);
    // Defaults are left out: a scheme of fifty thousand elements should stay quick to read.
    const auto put = [&xml](const QString& name, const QString& value) {
        if (!value.isEmpty())
            xml.writeAttribute(name, value);
    };
    const auto putNumber = [&](const QString& name, double value) {
        if (value != 0)
            put(name, numberText(value));
    };
    putNumber(QStringLiteral("id"), e.id);
    putNumber(QStringLiteral("equipment"), e.equipmentId);
    put(QStringLiteral("type"), QString::number(int(e.type)));
    put(QStringLiteral("symbol"), e.symbol);
    putNumber(QStringLiteral("number"), e.symbolNumber);
    put(QStringLiteral("typeName"), e.typeName);
    put(QStringLiteral("name"), e.name);
    for (int i = 0; i < 3; ++i)
        put(headingNames[i], e.headings[i]);
    put(QStringLiteral("x"), numberText(e.pos.x()));
    put(QStringLiteral("y"), numberText(e.pos.y()));
    putNumber(QStringLiteral("width"), e.size.width());
    putNumber(QStringLiteral("height"), e.size.height());
    putNumber(QStringLiteral("rotation"), e.rotation);
    if (e.mirrored)
        put(QStringLiteral("mirrored"), QStringLiteral("1"));
    put(QStringLiteral("points"), pointsText(e.points));
    put(QStringLiteral("nodes"), integersText(e.nodes));
    putNumber(QStringLiteral("voltage"), e.voltage);
    put(QStringLiteral("text"), e.text);
    putNumber(QStringLiteral("fontSize"), e.fontSize);
    putNumber(QStringLiteral("owner"), e.owner);
    putNumber(QStringLiteral("page"), e.page);
    if (e.level != QLatin1String("0"))
        xml.writeAttribute(QStringLiteral("level"), e.level);
    if (!e.visible)
        put(QStringLiteral("visible"), QStringLiteral("0"));
    put(QStringLiteral("inner"), integersText(e.innerEquipment));
    // Character data is escaped, so a sub-scheme's own closing root tag never appears as such.
    if (!e.subScheme.isEmpty())
        xml.writeTextElement(subSchemeTag, e.subScheme);
    xml.writeEndElement();
}

/// Reads one `Ziron_Document` into a document, or keeps the first fault in `error`.
class TReader
{
public:
    TReader(const QByteArray& text) : m_xml(text) {}

    TResult<TSchDocument> run()
    {
        if (!m_xml.readNextStartElement())
            return fault(QStringLiteral("нет корневого элемента"));
        if (m_xml.name() != rootTag)
            return fault(QStringLiteral("корневой элемент %1 вместо %2").arg(m_xml.name(), rootTag));
        const TSchXmlAttributes root(m_xml, m_error);
        const int version = root.integer(QStringLiteral("version"), 0, 0, 1'000'000);
        if (!m_error.isEmpty())
            return TFailure{m_error};
        if (version != TSchDocument::currentVersion)
            return fault(QStringLiteral("версия формата %1, ожидается %2")
                             .arg(version)
                             .arg(TSchDocument::currentVersion));
        while (m_error.isEmpty() && m_xml.readNextStartElement())
            readChild();
        if (m_error.isEmpty() && m_xml.hasError())
            fault(m_xml.errorString());
        if (!m_error.isEmpty())
            return TFailure{m_error};
        // Anything after the root is a fault of the file too, such as a second root.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fault(m_xml.errorString());
        // The elements grew one by one; the items are built while the document is kept, so it keeps no
        // room beyond them.
        m_document.elements.squeeze();
        m_document.buildIndex();
        return std::move(m_document);
    }

private:
    TFailure fault(const QString& what)
    {
        if (m_error.isEmpty())
            m_error = TSchXmlAttributes::onLine(m_xml.lineNumber(), what);
        return TFailure{m_error};
    }

    void readChild()
    {
        const QStringView name = m_xml.name();
        if (name == terminalsTag)
            m_xml.skipCurrentElement();
        else if (name == pageTag)
            readPage();
        else if (name == levelTag)
            readLevel();
        else if (name == elementTag)
            readElement();
        else
            fault(QStringLiteral("неизвестный элемент %1").arg(name));
    }

    void readPage()
    {
        if (m_document.pages.size() >= TSchLimits::pages)
            return void(fault(QStringLiteral("больше %1 страниц").arg(TSchLimits::pages)));
        const TSchXmlAttributes a(m_xml, m_error);
        TSchPage page;
        page.size = {a.number(QStringLiteral("width"), 0, 1, TSchLimits::size),
                     a.number(QStringLiteral("height"), 0, 1, TSchLimits::size)};
        // The converter writes both, so a page without them is damaged, and would be written unreadable.
        if (page.size.isEmpty())
            a.fail(QStringLiteral("у страницы нет размеров width и height"));
        page.background = a.colour(QStringLiteral("background"));
        m_document.pages.append(page);
        m_xml.skipCurrentElement();
    }

    void readLevel()
    {
        if (m_document.levels.size() >= TSchLimits::levels)
            return void(fault(QStringLiteral("больше %1 уровней детализации").arg(TSchLimits::levels)));
        const TSchXmlAttributes a(m_xml, m_error);
        TSchDetailLevel level;
        level.code = a.text(QStringLiteral("code"), 64);
        level.name = a.text(QStringLiteral("name"), 256);
        level.visible = a.flag(QStringLiteral("visible"), true);
        if (m_document.levels.isEmpty() && level.code != QLatin1String("0"))
            a.fail(QStringLiteral("первым идёт уровень с кодом 0"));
        m_document.levels.append(level);
        m_xml.skipCurrentElement();
    }

    void readElement()
    {
        if (m_document.elements.size() >= TSchLimits::elements)
            return void(fault(QStringLiteral("больше %1 элементов").arg(TSchLimits::elements)));
        const TSchXmlAttributes a(m_xml, m_error);
        TSchElement e;
        e.id = a.integer(QStringLiteral("id"), 0, 0, SchMaxId - 1);
        e.equipmentId = a.integer(QStringLiteral("equipment"), 0, 0, SchMaxId - 1);
        const int type = a.integer(QStringLiteral("type"), 0, 0, 1000);
        if (!knownType(type))
            a.fail(QStringLiteral("неизвестный тип элемента %1").arg(type));
        e.type = TSchItemType(type);
        e.symbol = shared(a.text(QStringLiteral("symbol"), 256));
        e.symbolNumber = a.integer(QStringLiteral("number"), 0, 0, 1'000'000);
        e.typeName = shared(a.text(QStringLiteral("typeName"), 256));
        e.name = a.text(QStringLiteral("name"), TSchLimits::textLength);
        for (int i = 0; i < 3; ++i)
            e.headings[i] = a.text(headingNames[i], TSchLimits::textLength);
        e.pos = {a.number(QStringLiteral("x"), 0, -TSchLimits::coordinate, TSchLimits::coordinate),
                 a.number(QStringLiteral("y"), 0, -TSchLimits::coordinate, TSchLimits::coordinate)};
        e.size = {a.number(QStringLiteral("width"), 0, 0, TSchLimits::size),
                  a.number(QStringLiteral("height"), 0, 0, TSchLimits::size)};
        e.rotation = a.integer(QStringLiteral("rotation"), 0, 0, 270);
        if (e.rotation % 90 != 0)
            a.fail(QStringLiteral("поворот %1 не кратен 90").arg(e.rotation));
        e.mirrored = a.flag(QStringLiteral("mirrored"), false);
        e.points = a.points(QStringLiteral("points"), TSchLimits::points, TSchLimits::coordinate);
        e.nodes = a.integers(QStringLiteral("nodes"), TSchLimits::points, 0, SchMaxId - 1);
        e.voltage = a.number(QStringLiteral("voltage"), 0, 0, TSchLimits::voltage);
        e.text = a.text(QStringLiteral("text"), TSchLimits::textLength);
        e.fontSize = a.number(QStringLiteral("fontSize"), 0, 0, TSchLimits::fontSize);
        e.owner = a.integer(QStringLiteral("owner"), 0, 0, SchMaxId - 1);
        e.page = a.integer(QStringLiteral("page"), 0, 0, TSchLimits::pages - 1);
        if (a.has(QStringLiteral("level")))
            e.level = shared(a.text(QStringLiteral("level"), 64));
        e.visible = a.flag(QStringLiteral("visible"), true);
        e.innerEquipment = a.integers(QStringLiteral("inner"), TSchLimits::elements, 1, SchMaxId - 1);
        if (e.id != 0 && m_ids.contains(e.id))
            a.fail(QStringLiteral("повторный id %1").arg(e.id));
        m_ids.insert(e.id);
        while (m_error.isEmpty() && m_xml.readNextStartElement()) {
            if (m_xml.name() == subSchemeTag)
                e.subScheme = m_xml.readElementText();
            else
                fault(QStringLiteral("неизвестный элемент %1").arg(m_xml.name()));
        }
        m_document.elements.append(std::move(e));
    }

    /// Symbol and type names and level codes repeat over thousands of elements, whose items keep them for
    /// as long as the scheme is open: one copy of each.
    QString shared(QString text)
    {
        if (const auto known = m_words.constFind(text); known != m_words.constEnd())
            return *known;
        m_words.insert(text);
        return text;
    }

    QXmlStreamReader m_xml;
    QString m_error;
    QSet<QString> m_words;
    TSchDocument m_document;
    QSet<int> m_ids;
};

} // namespace

TResult<TSchDocument> TSchDocumentFile::read(const QByteArray& text)
{
    return TReader(text).run();
}

TResult<TSchDocument> TSchDocumentFile::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TFailure{QStringLiteral("%1: %2").arg(path, file.errorString())};
    auto document = read(file.readAll());
    if (!document)
        return TFailure{QStringLiteral("%1, %2").arg(path, document.error())};
    return document;
}

QByteArray TSchDocumentFile::write(const TSchDocument& document)
{
    QByteArray text;
    write(document, [&text](const QByteArray& piece) {
        text += piece;
        return true;
    });
    return text;
}

bool TSchDocumentFile::write(const TSchDocument& document, const std::function<bool(const QByteArray&)>& put)
{
    // The text is built as a string and encoded a piece at a time: a writer on bytes encodes every
    // attribute on its own, which is most of the time it takes. A string gets no encoding in its
    // declaration, so the declaration is written here as the byte writer would.
    constexpr int pieceLength = 1 << 19;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QXmlStreamWriter xml(&text);
    // The writer only ever appends to its string, and leaves nothing pending after an element's end, so a
    // piece may be taken from it there.
    const auto pass = [&] {
        const bool taken = put(text.toUtf8());
        text.resize(0);
        return taken;
    };
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement(rootTag);
    xml.writeAttribute(QStringLiteral("version"), QString::number(TSchDocument::currentVersion));
    for (const TSchDetailLevel& level : document.levels) {
        xml.writeEmptyElement(levelTag);
        xml.writeAttribute(QStringLiteral("code"), level.code);
        xml.writeAttribute(QStringLiteral("name"), level.name);
        xml.writeAttribute(QStringLiteral("visible"),
                           level.visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (const TSchPage& page : document.pages) {
        xml.writeEmptyElement(pageTag);
        xml.writeAttribute(QStringLiteral("width"), numberText(page.size.width()));
        xml.writeAttribute(QStringLiteral("height"), numberText(page.size.height()));
        if (page.background.isValid())
            xml.writeAttribute(QStringLiteral("background"), page.background.name(QColor::HexArgb));
    }
    for (const TSchElement& element : document.elements) {
        writeElement(xml, element);
        if (text.size() >= pieceLength && !pass())
            return false;
    }
    xml.writeEndDocument();
    return pass();
}

void TSchDocumentFile::settle(TSchDocument& document)
{
    for (TSchPage& page : document.pages) {
        page.size = {settled(page.size.width()), settled(page.size.height())};
        if (page.background.isValid())
            page.background = QColor(page.background.name(QColor::HexArgb));
    }
    QSet<QString> levels;
    for (TSchElement& e : document.elements) {
        e.pos = settled(e.pos);
        e.size = {settled(e.size.width()), settled(e.size.height())};
        for (QPointF& point : e.points)
            point = settled(point);
        e.voltage = settled(e.voltage);
        e.fontSize = settled(e.fontSize);
        e.level = *levels.insert(e.level);
    }
    document.elements.squeeze();
    document.buildIndex();
}

int TSchDocumentFile::version(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != rootTag)
        return 0;
    return xml.attributes().value(QStringLiteral("version")).toInt();
}
