#include "scheme/document/TSchDocumentFile.h"

#include "scheme/document/TSchDocumentWriter.h"
#include "scheme/document/TSchXmlAttributes.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>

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

/// Symbol and type names and level codes repeat over thousands of elements, whose items keep them for as
/// long as the scheme is open: one copy of each.
class TWords
{
public:
    QString shared(QString text)
    {
        if (const auto known = m_words.constFind(text); known != m_words.constEnd())
            return *known;
        m_words.insert(text);
        return text;
    }

private:
    QSet<QString> m_words;
};

/// An element's own attributes: all of it but its sub-scheme, and but the checks against the others.
TSchElement elementOf(const TSchXmlAttributes& a, TWords& words)
{
    TSchElement e;
    e.id = a.integer(QStringLiteral("id"), 0, 0, SchMaxId - 1);
    e.equipmentId = a.integer(QStringLiteral("equipment"), 0, 0, SchMaxId - 1);
    const int type = a.integer(QStringLiteral("type"), 0, 0, 1000);
    if (!knownType(type))
        a.fail(QStringLiteral("неизвестный тип элемента %1").arg(type));
    e.type = TSchItemType(type);
    e.symbol = words.shared(a.text(QStringLiteral("symbol"), 256));
    e.symbolNumber = a.integer(QStringLiteral("number"), 0, 0, 1'000'000);
    e.typeName = words.shared(a.text(QStringLiteral("typeName"), 256));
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
        e.level = words.shared(a.text(QStringLiteral("level"), 64));
    e.visible = a.flag(QStringLiteral("visible"), true);
    e.innerEquipment = a.integers(QStringLiteral("inner"), TSchLimits::elements, 1, SchMaxId - 1);
    return e;
}

/// What a converted file says, whichever reader walks it: every check of its content, and the document
/// built of what passes them. The attributes keep the first fault.
class TContent
{
public:
    void root(const TSchXmlAttributes& a) const
    {
        const int version = a.integer(QStringLiteral("version"), 0, 0, 1'000'000);
        if (version != TSchDocument::currentVersion)
            a.fail(QStringLiteral("версия формата %1, ожидается %2")
                       .arg(version)
                       .arg(TSchDocument::currentVersion));
    }

    void page(const TSchXmlAttributes& a)
    {
        if (m_document.pages.size() >= TSchLimits::pages)
            return a.fail(QStringLiteral("больше %1 страниц").arg(TSchLimits::pages));
        TSchPage page;
        page.size = {a.number(QStringLiteral("width"), 0, 1, TSchLimits::size),
                     a.number(QStringLiteral("height"), 0, 1, TSchLimits::size)};
        // The converter writes both, so a page without them is damaged, and would be written unreadable.
        if (page.size.isEmpty())
            a.fail(QStringLiteral("у страницы нет размеров width и height"));
        page.background = a.colour(QStringLiteral("background"));
        m_document.pages.append(page);
    }

    void level(const TSchXmlAttributes& a)
    {
        if (m_document.levels.size() >= TSchLimits::levels)
            return a.fail(QStringLiteral("больше %1 уровней детализации").arg(TSchLimits::levels));
        TSchDetailLevel level;
        level.code = a.text(QStringLiteral("code"), 64);
        level.name = a.text(QStringLiteral("name"), 256);
        level.visible = a.flag(QStringLiteral("visible"), true);
        if (m_document.levels.isEmpty() && level.code != QLatin1String("0"))
            a.fail(QStringLiteral("первым идёт уровень с кодом 0"));
        m_document.levels.append(level);
    }

    /// An element but for its sub-scheme, which its reader adds before it hands the element to `add`.
    TSchElement element(const TSchXmlAttributes& a)
    {
        if (m_document.elements.size() >= TSchLimits::elements) {
            a.fail(QStringLiteral("больше %1 элементов").arg(TSchLimits::elements));
            return {};
        }
        TSchElement e = elementOf(a, m_words);
        if (e.id != 0 && m_ids.contains(e.id))
            a.fail(QStringLiteral("повторный id %1").arg(e.id));
        m_ids.insert(e.id);
        return e;
    }

    void add(TSchElement&& e) { m_document.elements.append(std::move(e)); }

    TSchDocument finish()
    {
        // The elements grew one by one; the items are built while the document is kept, so it keeps no
        // room beyond them.
        m_document.elements.squeeze();
        m_document.buildIndex();
        return std::move(m_document);
    }

    /// The document as far as it is read, for a reader that fills in its elements itself.
    TSchDocument& document() { return m_document; }

private:
    TWords m_words;
    TSchDocument m_document;
    QSet<int> m_ids;
};

/// Reads one `Ziron_Document` through the toolkit's reader, which reads any file and names the line of
/// every fault.
class TToolkitReader
{
public:
    explicit TToolkitReader(const QByteArray& text) : m_xml(text) {}

    TResult<TSchDocument> run()
    {
        if (!m_xml.readNextStartElement())
            return fault(QStringLiteral("нет корневого элемента"));
        if (m_xml.name() != rootTag)
            return fault(QStringLiteral("корневой элемент %1 вместо %2").arg(m_xml.name(), rootTag));
        m_content.root(TSchXmlAttributes(m_xml, m_error));
        if (!m_error.isEmpty())
            return TFailure{m_error};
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
        return m_content.finish();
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
        if (name == terminalsTag) {
            m_xml.skipCurrentElement();
        } else if (name == pageTag) {
            m_content.page(TSchXmlAttributes(m_xml, m_error));
            m_xml.skipCurrentElement();
        } else if (name == levelTag) {
            m_content.level(TSchXmlAttributes(m_xml, m_error));
            m_xml.skipCurrentElement();
        } else if (name == elementTag) {
            readElement();
        } else {
            fault(QStringLiteral("неизвестный элемент %1").arg(name));
        }
    }

    void readElement()
    {
        // Its attributes are let go before the reader moves on, or the reader would copy them.
        TSchElement e = m_content.element(TSchXmlAttributes(m_xml, m_error));
        while (m_error.isEmpty() && m_xml.readNextStartElement()) {
            if (m_xml.name() == subSchemeTag)
                e.subScheme = m_xml.readElementText();
            else
                fault(QStringLiteral("неизвестный элемент %1").arg(m_xml.name()));
        }
        m_content.add(std::move(e));
    }

    QXmlStreamReader m_xml;
    QString m_error;
    TContent m_content;
};

/// The text of the sub-scheme whose start tag is `start`, as the toolkit's reader reads an element's
/// text: its texts and character sections, its comments passed over; false when an element stands in it.
bool subScheme(const TLeanXml& lean, const TLeanXml::TStart& start, QString& into)
{
    QString scratch;
    TLeanXml::TTag tag;
    lean.read(lean.at(start), scratch, tag);
    QString text;
    for (const char* p = tag.content; !tag.empty;) {
        p = lean.appendText(text, p);
        if (p[1] == '/')
            break;
        if (const char* comment = lean.pastComment(p))
            p = comment;
        else if (const char* section = lean.appendSection(text, p))
            p = section;
        else
            return false;
    }
    // Where it found no character, the toolkit's reader gives a null text.
    into = text.isEmpty() ? QString() : text;
    return true;
}

/// The elements of a file that the lean pass took on, each in the row of `document` that its place in
/// `elements`, the starts of their tags, gives it: those of one run on each of `threads` threads, the
/// first on this one. False on any fault.
bool readElements(const TLeanXml& lean, const std::vector<std::size_t>& elements, TSchDocument& document,
                  int threads)
{
    const std::vector<TLeanXml::TStart>& starts = lean.starts();
    const auto count = int(elements.size());
    document.elements.reserve(count);
    document.elements.resize(count);
    // Taken before the threads write to their rows, so that none of them makes the vector its own.
    TSchElement* rows = document.elements.data();
    // A run is long enough to be worth a thread; each keeps its own copy of each word.
    const int runs = std::clamp(threads, 1, std::max(1, count / 4096));
    const auto readRun = [&](int run) {
        QString error;
        QString scratch;
        TLeanXml::TTag tag;
        TWords words;
        for (int row = count * run / runs; row < count * (run + 1) / runs; ++row) {
            std::size_t i = elements[std::size_t(row)];
            scratch.resize(0);
            lean.read(lean.at(starts[i]), scratch, tag);
            // A fault is named by the toolkit's reader, so a line is never asked here.
            TSchElement e = elementOf(TSchXmlAttributes(tag.attributes, 0, error), words);
            for (++i; i < starts.size() && starts[i].depth > 1; ++i)
                if (starts[i].depth > 2 || lean.name(lean.at(starts[i])) != subSchemeTag
                    || !subScheme(lean, starts[i], e.subScheme))
                    return false;
            if (!error.isEmpty())
                return false;
            rows[row] = std::move(e);
        }
        return true;
    };
    std::vector<std::future<bool>> others;
    for (int run = 1; run < runs; ++run)
        others.push_back(std::async(std::launch::async, readRun, run));
    bool read = readRun(0);
    for (auto& other : others)
        read = other.get() && read;
    if (!read)
        return false;
    // What the reader of one element at a time finds as it goes: no id twice.
    std::vector<int> ids;
    ids.reserve(std::size_t(count));
    for (const TSchElement& e : std::as_const(document.elements))
        if (e.id != 0)
            ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

/// Reads one `Ziron_Document` by the lean pass over its bytes, many times faster, its elements on up to
/// `threads` threads. It takes only what it knows to read as the toolkit's reader does, and names no
/// fault: null for any other file and for any fault, which the toolkit's reader then reads again and
/// names.
std::optional<TSchDocument> readLean(const QByteArray& text, int threads)
{
    TLeanXml lean(text);
    if (!lean.scan())
        return std::nullopt;
    const std::vector<TLeanXml::TStart>& starts = lean.starts();
    QString error;
    TContent content;
    QString scratch;
    TLeanXml::TTag tag;
    const auto attributes = [&](const TLeanXml::TStart& start) {
        scratch.resize(0);
        lean.read(lean.at(start), scratch, tag);
        return TSchXmlAttributes(tag.attributes, 0, error);
    };
    if (lean.name(lean.at(starts.front())) != rootTag)
        return std::nullopt;
    content.root(attributes(starts.front()));
    // Pages and levels are read here; each element stands on its own, and they are read after them.
    std::vector<std::size_t> elements;
    for (std::size_t i = 1; i < starts.size() && error.isEmpty(); ++i) {
        // What lies inside an element is read with it; what lies inside a page, a level or the terminals
        // is passed over, as the toolkit's reader skips it.
        if (starts[i].depth != 1)
            continue;
        const QLatin1String name = lean.name(lean.at(starts[i]));
        if (name == elementTag)
            elements.push_back(i);
        else if (name == pageTag)
            content.page(attributes(starts[i]));
        else if (name == levelTag)
            content.level(attributes(starts[i]));
        else if (name != terminalsTag)
            return std::nullopt;
    }
    if (!error.isEmpty() || elements.size() > std::size_t(TSchLimits::elements)
        || !readElements(lean, elements, content.document(), threads))
        return std::nullopt;
    return content.finish();
}

} // namespace

TResult<TSchDocument> TSchDocumentFile::read(const QByteArray& text, int threads)
{
    if (auto document = readLean(text, threads))
        return std::move(*document);
    return TToolkitReader(text).run();
}

TResult<TSchDocument> TSchDocumentFile::readWithToolkit(const QByteArray& text)
{
    return TToolkitReader(text).run();
}

TResult<TSchDocument> TSchDocumentFile::readFile(const QString& path, int threads)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TFailure{QStringLiteral("%1: %2").arg(path, file.errorString())};
    auto document = read(file.readAll(), threads);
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
    return TSchDocumentWriter::write(document, put);
}

void TSchDocumentFile::settle(TSchDocument& document)
{
    const auto settled = [](double value) { return TSchDocumentWriter::settled(value); };
    for (TSchPage& page : document.pages) {
        page.size = {settled(page.size.width()), settled(page.size.height())};
        if (page.background.isValid())
            page.background = QColor(page.background.name(QColor::HexArgb));
    }
    QSet<QString> levels;
    for (TSchElement& e : document.elements) {
        e.pos = {settled(e.pos.x()), settled(e.pos.y())};
        e.size = {settled(e.size.width()), settled(e.size.height())};
        for (QPointF& point : e.points)
            point = {settled(point.x()), settled(point.y())};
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
