/*
 * Pins the stored XML form of a scheme document from both sides: what the writer produces and what
 * the two readers accept. The writer is held byte for byte to a reference built with
 * QXmlStreamWriter, and the quick reader is held to readWithToolkit() for values, null texts and
 * error messages alike. The helpers share one sample document, which several tests change by
 * element position before writing it. Other tests go straight at numbers, integers, lists, error
 * lines, piecewise writing and reading on several threads, where a shortcut could drift from the
 * general path.
 */
#include "scheme/document/TSchDocumentFile.h"
#include "data/TLeanXml.h"
#include "support/SameDocument.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <bit>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// No single element sets everything; the three together do, so a new field needs a value in one of
// them. Their order matters: tests change elements[0], the composite, elements[1], the caption,
// and elements[2], the wire, by index. The index is not built here.
TSchDocument everyField()
{
    TSchDocument document;
    document.pages = {{{800, 600}, QColor("#102030")}, {{100, 50}, QColor()}};
    document.levels = {{"Основной", "0", true}, {"Подписи & номера", "A", false}};
    TSchElement e;
    e.id = 7;
    e.equipmentId = 8;
    e.type = TSchItemType::Transformer;
    e.symbol = "transformer_power";
    e.symbolNumber = 201;
    e.typeName = "Силовой трансформатор";
    e.name = "Т-1 \"<110>\"";
    // The empty middle heading is left out of the file, and the third must still come back as the
    // third.
    e.headings = {"a", "", "c"};
    e.pos = {10.25, -3};
    e.size = {40, 70};
    e.rotation = 270;
    e.mirrored = true;
    // Zeros inside the list are written, as "1,0,0,0", unlike a plain numeric field, which is
    // dropped when it is zero.
    e.nodes = {1, 0, 0, 0};
    e.voltage = 110;
    e.page = 1;
    e.level = "A";
    e.visible = false;
    e.innerEquipment = {30, 31};
    // The text holds a root closing tag of its own, so a writer that failed to escape it would end
    // the outer document early.
    e.subScheme = "<?xml version=\"1.0\"?>\n<Ziron_Document version=\"1\"/>\n</Ziron_Document>";
    TSchElement caption;
    caption.id = 9;
    caption.type = TSchItemType::Caption;
    caption.text = "Т-1\nрезерв";
    caption.fontSize = 9.5;
    caption.owner = 7;
    TSchElement wire;
    wire.id = 10;
    wire.equipmentId = 11;
    wire.type = TSchItemType::Line;
    wire.points = {{0, 0}, {0.5, 1e6}};
    wire.nodes = {1, 1};
    document.elements = {e, caption, wire};
    return document;
}

// A field missing from this list would be lost in a round trip unnoticed, so extend it together
// with TSchElement. QString's == takes null and empty for equal and QPointF's == is approximate;
// the null text and the exact bits are checked by other tests.
bool same(const TSchElement& a, const TSchElement& b)
{
    return a.id == b.id && a.equipmentId == b.equipmentId && a.type == b.type && a.symbol == b.symbol
           && a.symbolNumber == b.symbolNumber && a.typeName == b.typeName && a.name == b.name
           && a.headings == b.headings && a.pos == b.pos && a.size == b.size && a.rotation == b.rotation
           && a.mirrored == b.mirrored && a.points == b.points && a.nodes == b.nodes && a.voltage == b.voltage
           && a.text == b.text && a.fontSize == b.fontSize && a.owner == b.owner && a.page == b.page
           && a.level == b.level && a.visible == b.visible && a.subScheme == b.subScheme
           && a.innerEquipment == b.innerEquipment;
}

/// The converted file as Qt's XML stream writer made it before the file had its own writer: the
/// format is stored, so the text must not change by a byte.
QByteArray streamWritten(const TSchDocument& document)
{
    // No line break is put here: auto formatting starts the root on a new line, which gives the
    // "?>" and newline that writesAndReadsEveryField expects.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement("Ziron_Document");
    xml.writeAttribute("version", "1");
    // Levels come before pages and pages before elements; this order is part of the stored bytes,
    // whatever the order of the fields in the document.
    for (const TSchDetailLevel& level : document.levels) {
        xml.writeEmptyElement("Level");
        xml.writeAttribute("code", level.code);
        xml.writeAttribute("name", level.name);
        xml.writeAttribute("visible", level.visible ? "1" : "0");
    }
    for (const TSchPage& page : document.pages) {
        xml.writeEmptyElement("Page");
        xml.writeAttribute("width", QString::number(page.size.width(), 'g', 12));
        xml.writeAttribute("height", QString::number(page.size.height(), 'g', 12));
        // An invalid colour leaves no attribute, and the reader gives an invalid colour back for
        // its absence.
        if (page.background.isValid())
            xml.writeAttribute("background", page.background.name(QColor::HexArgb));
    }
    // Twelve significant digits: 123456789012 stays whole, 1e12 needs thirteen and becomes 1e+12,
    // and 0.1 + 0.2 becomes 0.3.
    const auto number = [](double value) { return QString::number(value, 'g', 12); };
    for (const TSchElement& e : document.elements) {
        xml.writeStartElement("Element");
        // An empty text leaves no attribute at all, so a reader has to take a missing one as the
        // default.
        const auto put = [&](const char* name, const QString& value) {
            if (!value.isEmpty())
                xml.writeAttribute(name, value);
        };
        // Zero is dropped before it is formatted; passing it on to put() would write "0", which is
        // not empty.
        const auto putNumber = [&](const char* name, double value) {
            if (value != 0)
                put(name, number(value));
        };
        // The two kinds of list are joined differently: the sample wire gives points="0,0
        // 0.5,1000000" and nodes="1,1". The comma is already taken inside a point, so points are
        // parted by a space.
        QStringList points, nodes, inner;
        for (const QPointF& p : e.points)
            points << number(p.x()) + ',' + number(p.y());
        for (const int node : e.nodes)
            nodes << QString::number(node);
        for (const int id : e.innerEquipment)
            inner << QString::number(id);
        putNumber("id", e.id);
        putNumber("equipment", e.equipmentId);
        // The type goes through put() and not putNumber(), so it is written whatever its value;
        // the reader refuses an element without one.
        put("type", QString::number(int(e.type)));
        put("symbol", e.symbol);
        putNumber("number", e.symbolNumber);
        put("typeName", e.typeName);
        put("name", e.name);
        put("heading1", e.headings[0]);
        put("heading2", e.headings[1]);
        put("heading3", e.headings[2]);
        // Coordinates are formatted first and so are written even at zero, while width, height and
        // rotation vanish at zero.
        put("x", number(e.pos.x()));
        put("y", number(e.pos.y()));
        putNumber("width", e.size.width());
        putNumber("height", e.size.height());
        putNumber("rotation", e.rotation);
        // A flag is written only when it differs from the default: mirrored appears as "1" or not
        // at all, and visible below as "0" or not at all.
        put("mirrored", e.mirrored ? "1" : "");
        put("points", points.join(' '));
        put("nodes", nodes.join(','));
        putNumber("voltage", e.voltage);
        put("text", e.text);
        putNumber("fontSize", e.fontSize);
        putNumber("owner", e.owner);
        putNumber("page", e.page);
        // The level does not go through put(), because here the value left out is "0" and not the
        // empty text. An empty level must appear as level="" or it could not be told from "0".
        if (e.level != "0")
            xml.writeAttribute("level", e.level);
        put("visible", e.visible ? "" : "0");
        put("inner", inner.join(','));
        // Without a sub-scheme nothing is written inside the element, and the stream writer then
        // closes it as an empty tag.
        if (!e.subScheme.isEmpty())
            xml.writeTextElement("SubScheme", e.subScheme);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return text.toUtf8();
}

/// Both readers give one document, to the bit and to the null text, or one error.
void expectBothAlike(const QByteArray& text, const QString& what)
{
    // An ASSERT in here leaves only this function, so the caller's loop goes on with its next text
    // after a mismatch.
    const auto lean = TSchDocumentFile::read(text);
    const auto toolkit = TSchDocumentFile::readWithToolkit(text);
    // The message quotes the reader that failed: if the quick one succeeded, the error is the
    // toolkit's, and the other way round.
    ASSERT_EQ(bool(lean), bool(toolkit))
        << qPrintable(what) << ": " << qPrintable(lean ? toolkit.error() : lean.error());
    // When both refuse, the whole messages must match, the line number in them included.
    if (!lean) {
        EXPECT_EQ(lean.error(), toolkit.error()) << qPrintable(what);
        return;
    }
    EXPECT_EQ(documentDifference(*lean, *toolkit), "") << qPrintable(what);
    // Writing both documents back is a second check that does not depend on what
    // documentDifference() looks at.
    EXPECT_EQ(TSchDocumentFile::write(*lean), TSchDocumentFile::write(*toolkit)) << qPrintable(what);
    // Comparing texts cannot tell an absent sub-scheme from an empty one, since a null QString
    // equals an empty one, so nullness is compared on its own.
    for (int i = 0; i < lean->elements.size(); ++i)
        EXPECT_EQ(lean->elements[i].subScheme.isNull(), toolkit->elements[i].subScheme.isNull())
            << qPrintable(what) << ", element " << i;
}

} // namespace

// No expected result is listed: the toolkit's reader is the measure. A new case therefore needs
// only its text, but it shows agreement and not that the text is accepted or refused.
TEST(TSchDocumentFile, bothReadersGiveOneDocumentOrOneError)
{
    // Each stands in a document of its own; the damaged ones break the file where they stand.
    const char* const cases[] = {
        // Texts as a reader gives them.
        R"(<Element type="11" text="a&amp;b&lt;c&gt;d&quot;e&apos;f"/>)",
        R"(<Element type="11" text="&#65;&#x42;&#0067;&#x1F600;&#10;&#13;&#9;"/>)",
        "<Element type='11' text='a\tb\nc\r\nd\re'/>",
        "<Element\n type\n=\n'11'\tx = \"1.5\" />",
        R"(<Element type="11" name="Значение" text="ключ ≥ 😀"/>)",
        R"(<Element type='11' name='"' text="'" symbol='a>b]]c'/>)",
        R"(<Element type="11" text="" name=""/>)",
        // Sub-schemes: the element's text, however it is written.
        "<Element type='7'><SubScheme>a &amp;&amp; b\r\nc\rd</SubScheme></Element>",
        "<Element type='7'><SubScheme><![CDATA[a < b && c\r\nd]]></SubScheme></Element>",
        "<Element type='7'><SubScheme>x<!-- c -->y<![CDATA[z]]>w<![CDATA[]]></SubScheme></Element>",
        "<Element type='7'><SubScheme><![CDATA[]]></SubScheme></Element>",
        "<Element type='7'><SubScheme><!-- c --></SubScheme></Element>",
        "<Element type='7'><SubScheme></SubScheme></Element>",
        "<Element type='7'><SubScheme a='1'/></Element>",
        "<Element type='7'><SubScheme>a</SubScheme>\n <SubScheme>b</SubScheme></Element>",
        "<Element type='7'>text <!-- c --><SubScheme>a</SubScheme> more</Element>",
        // Markup that a reader passes over.
        "<!-- a comment -->text<Element type='1'/>\n<Element id='2' type='1'></Element >",
        "<Ziron_ConvertTerminals a='1'><t x='1'><Element type='1'/></t></Ziron_ConvertTerminals>",
        "<Page width='1' height='1'><x/><Element type='1'/></Page><Level code='0'><y>z</y></Level>",
        // What is left to the toolkit: it reads these its own way.
        "<Element type='1' xmlns:x='urn:x' x:y='1'/>",
        "<x:Element xmlns:x='urn:x' type='1'/>",
        "<Element xmlns='urn:x' type='1'/>",
        "<Element type='1' xml:lang='ru'/>",
        "<?pi data?><Element type='1'/>",
        "<!----><!--->x--><Element type='1'/>",
        "<Element type='11' text='&#xFDD0;&#x1FFFE;\xef\xb7\x90\xf0\x9f\xbf\xbe\xc2\x85'/>",
        // Faults of the XML.
        "<Element type='1' type='2'/>",
        "<Element type='1'x='1'/>",
        "<Element type='11' text='<'/>",
        "<Element type='11' text='&foo;'/>",
        "<Element type='11' text='&#0;'/>",
        "<Element type='11' text='&#xD800;'/>",
        "<Element type='11' text='&#65'/>",
        "<Element type='11' text='\x01'/>",
        "<Element type='11'>]]></Element>",
        "<Element type='11' text='\xc3\x28'/>",
        "<Element type='11' text='\xed\xa0\x80'/>",
        "<Element type='11' text='\xef\xbf\xbe'/>",
        "<Element type='11' text='\xe0\x80\xaf'/>",
        "<Element type='1'></Page>",
        "<Element type='1'><!-- a--b --></Element>",
        "<Element type=1/>",
        "<Element type/>",
        "<Element type='1'/ >",
        "< Element type='1'/>",
        "<1a/>",
        "<Element type='1'>",
        "<Element type='1",
        // Faults of the scheme.
        "<Element type='7'><SubScheme><x/></SubScheme></Element>",
        "<Element type='7'><SubScheme>a<![CDATA[b]]><x>c</x></SubScheme></Element>",
        "<Element type='7'><Other/></Element>",
        "<Element type='7'><SubScheme>a</SubScheme><Other><SubScheme/></Other></Element>",
        "<Element type='1'/><Shape/>",
        "<Element type='10'/>",
        "<Element type='1' id='5'/><Element type='1' id='5'/>",
        "<Element type='1' x='1e8'/>",
        "<Element type='1' x='-'/>",
        "<Element type='1' rotation='45'/>",
        "<Element type='1' visible='yes'/>",
        "<Element type='1' points='1,2 3'/>",
        "<Element type='1' nodes='1,,2'/>",
        "<Level code='1' name='a'/>",
        "<Page width='2400'/>",
        "<Page width='1' height='1' background='nocolour'/>",
    };
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ziron_Document version=\"1\">\n ";
    // The readers get the raw bytes, malformed UTF-8 included; the decoded QString serves only as
    // the label in messages.
    for (const char* fragment : cases)
        expectBothAlike(head + fragment + "\n</Ziron_Document>\n", QString::fromUtf8(fragment));

    // These go in without the common head, since they vary what it fixes: the declaration, the
    // byte order mark, the root and its version, and what stands before or after the root.
    const char* const documents[] = {
        "<Ziron_Document version='1'><Element type='1'/></Ziron_Document>",
        "\xef\xbb\xbf<Ziron_Document version='1'/>",
        "<?xml version='1.0'?>\n<!-- c --><Ziron_Document version='1'/><!-- d -->\n",
        "<?xml  version = '1.0'  encoding = 'utf-8'  ?><Ziron_Document version='1'/>",
        "<?xml version=\"1.0\" standalone=\"yes\"?><Ziron_Document version='1'/>",
        "<?xml version=\"1.1\"?><Ziron_Document version='1'/>",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><Ziron_Document version='1' a='\xc0'/>",
        " <?xml version=\"1.0\"?><Ziron_Document version='1'/>",
        "<!DOCTYPE d [<!ENTITY e '1'>]><Ziron_Document version='&e;'/>",
        "<Ziron_Document version='1'/><Ziron_Document version='1'/>",
        "<Ziron_Document version='1'/>text",
        "text<Ziron_Document version='1'/>",
        "<![CDATA[x]]><Ziron_Document version='1'/>",
        "<Ziron_Document version='1'>",
        "<Ziron_Document version='2'/>",
        "<Ziron_Document version='x'/>",
        "<Ziron_Document/>",
        "<Document version='1'/>",
        "",
        "<",
    };
    for (const char* document : documents)
        expectBothAlike(document, QString::fromUtf8(document));
}

TEST(TSchDocumentFile, aFileOfOurWriterIsReadByTheLeanPassAndCutAnywhereFailsAlike)
{
    // Every character that may stand in the file as it is, in a value and in a sub-scheme's text, where
    // the writer makes references of the markup and the blanks.
    QString every = QStringLiteral("\t\n\r");
    for (int u = 0x20; u < 0x7f; ++u)
        every += QChar(u);
    // The surrogates, U+FDD0 to U+FDEF and the two last codes of the plane are left out, as are
    // U+007F to U+009F between the loops. Some of them stand among the cases left to the toolkit
    // above, while here scan() has to succeed.
    for (int u = 0xa0; u < 0xfffe; ++u)
        if (!QChar::isSurrogate(u) && (u < 0xfdd0 || u > 0xfdef))
            every += QChar(u);
    // One character beyond the first plane: two UTF-16 units and four bytes of UTF-8, which the
    // loops over single units cannot make.
    every += QStringLiteral("😀");
    TSchDocument document = everyField();
    document.elements[0].name = every;
    document.elements[0].subScheme = every;
    QFile composite(QStringLiteral(VOR_SOURCE_DIR "/tests/fuzz/corpus/document/district-composite.xsde_"));
    ASSERT_TRUE(composite.open(QIODevice::ReadOnly));
    for (const QByteArray& text : {TSchDocumentFile::write(document), composite.readAll()}) {
        // Scanning directly proves that the quick pass takes the text. If it were left to the
        // toolkit, the comparison below would set that reader against itself and pass.
        TLeanXml lean(text);
        EXPECT_TRUE(lean.scan()) << "the toolkit's reader is left the files of no other writer";
        expectBothAlike(text, QStringLiteral("as written"));
        // The step keeps a large text to fewer than 300 cuts: 90,000 bytes give a step of 301 and
        // 299 cuts. A text shorter than 300 bytes is cut at each byte. A cut may fall inside a
        // tag, a reference or a multi-byte character.
        for (int cut = 1; cut < text.size(); cut += text.size() / 300 + 1)
            expectBothAlike(text.left(cut), QStringLiteral("cut at %1").arg(cut));
    }
}

TEST(TSchDocumentFile, theTextIsTheOneOfQtsXmlStreamWriterToTheByte)
{
    // Every character of the first plane in a value and in a sub-scheme's text, markup and blanks and
    // those that cannot stand in XML included; negative numbers, sixteenths and the general case.
    QString every;
    // In this sequence 0xDBFF is followed by 0xDC00, so those two form a valid pair, while the
    // other surrogates stand alone. The result is only compared with the reference, not read back.
    for (int u = 1; u < 0x10000; ++u)
        every += QChar(u);
    TSchDocument document = everyField();
    document.elements[0].name = every;
    document.elements[0].subScheme = every;
    // Exercises the one text attribute that is written even when empty.
    document.elements[1].level = "";
    // One coordinate is exactly minus one sixteenth, the other has no finite binary or decimal
    // form and needs the general conversion.
    document.elements[2].pos = {-0.0625, 1.0 / 3};
    // 123456.0009765625 lies 1/1024 above a whole number, so it is no sixteenth and must be
    // rounded to 123456.000977; 9999999.9375 is fifteen sixteenths and fits in eleven digits. The
    // last value must take an exponent, -1e-05.
    document.elements[2].points << QPointF(-7.5, 123456.0009765625) << QPointF(9999999.9375, -1e-5);
    // The second document is freshly constructed, which covers a file with nothing filled in.
    for (const TSchDocument& d : {document, TSchDocument()})
        EXPECT_EQ(TSchDocumentFile::write(d), streamWritten(d));
}

TEST(TSchDocumentFile, writesAndReadsEveryField)
{
    const TSchDocument document = everyField();
    const QByteArray text = TSchDocumentFile::write(document);
    EXPECT_TRUE(
        text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ziron_Document version=\"1\">\n"))
        << text.left(80).toStdString();
    EXPECT_EQ(text.count("</Ziron_Document>"), 1) << "a sub-scheme's closing tag is escaped";
    const auto read = TSchDocumentFile::read(text);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read->pages.size(), 2);
    EXPECT_EQ(read->pages[0].size, document.pages[0].size);
    EXPECT_EQ(read->pages[0].background, document.pages[0].background);
    EXPECT_FALSE(read->pages[1].background.isValid());
    ASSERT_EQ(read->levels.size(), 2);
    EXPECT_EQ(read->levels[1].name, document.levels[1].name);
    EXPECT_FALSE(read->levels[1].visible);
    ASSERT_EQ(read->elements.size(), document.elements.size());
    for (int i = 0; i < document.elements.size(); ++i)
        EXPECT_TRUE(same(read->elements[i], document.elements[i])) << i;
    // The lookups work straight on what read() returned; no buildIndex() is called here, so the
    // reader has to deliver the document with its index ready.
    EXPECT_EQ(read->element(9)->owner, 7);
    EXPECT_EQ(read->equipment(11)->id, 10);
    EXPECT_EQ(read->largestId(), 31) << "the equipment inside a composite counts";
}

TEST(TSchDocumentFile, damageIsReportedWithItsLine)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<Ziron_Document version=\"1\">\n"; // lines 1 and 2
    struct Case {
        const char* what;
        QByteArray text;
        int line;
    };
    const Case cases[] = {
        {"no version", "<Ziron_Document>\n</Ziron_Document>", 1},
        {"another element", head + "<Page width='1' height='1'/>\n<Shape/>\n</Ziron_Document>", 4},
        {"an unknown type", head + "<Element id='1' type='10'/>\n</Ziron_Document>", 3},
        {"no type", head + "<Element id='1'/>\n</Ziron_Document>", 3},
        {"an id too large", head + "<Element id='268435456' type='1'/>\n</Ziron_Document>", 3},
        {"a node too large", head + "\n<Element id='1' type='1' nodes='1,268435456'/>\n</Ziron_Document>", 4},
        {"a duplicate id", head + "<Element id='1' type='1'/>\n<Element id='1' type='2'/>\n</Ziron_Document>",
         4},
        {"a cut file", head + "<Element id='1' type='1'/>\n<Element id='2' ty", 4},
        {"a second root", head + "</Ziron_Document>\n<Ziron_Document version=\"1\"/>", 4},
        {"levels out of order", head + "<Level code='1' name='a'/>\n</Ziron_Document>", 3},
        {"a page without height", head + "<Page width='2400'/>\n</Ziron_Document>", 3},
        {"a page without size", head + "<Page background='#ff10141c'/>\n</Ziron_Document>", 3},
    };
    for (const Case& c : cases) {
        const auto read = TSchDocumentFile::read(c.text);
        ASSERT_FALSE(read) << c.what;
        EXPECT_TRUE(read.error().startsWith(QStringLiteral("строка %1:").arg(c.line)))
            << c.what << ": " << read.error().toStdString();
    }
}

TEST(TSchDocumentFile, numbersKeepTheirWrittenForm)
{
    TSchDocument document;
    TSchElement wire;
    // Besides rounding, these fix the form of the exponent ("1e+12"), a negative zero written as
    // plain "0", and -10000000 and 0.001 written without an exponent.
    wire.points = {{123456789012, -7}, {1e12, -0.0}, {0.1 + 0.2, 2.5}, {-1e7, 1e-3}};
    document.elements = {wire};
    EXPECT_TRUE(TSchDocumentFile::write(document).contains(
        "points=\"123456789012,-7 1e+12,0 0.3,2.5 -10000000,0.001\""))
        << TSchDocumentFile::write(document).toStdString();
}

TEST(TSchDocumentFile, aLargeSchemeIsWrittenInPiecesUntilOneIsRefused)
{
    TSchDocument document = everyField();
    // This has to be a copy: appending below can reallocate the list, and a reference to its first
    // element would then dangle.
    const TSchElement element = document.elements.first();
    // Adds 19,900 copies of the composite; the ids start at 100, clear of the sample's own 7, 9
    // and 10, because a repeated id is refused on reading.
    for (int id = 100; id < 20'000; ++id) {
        document.elements.append(element);
        document.elements.last().id = id;
        document.elements.last().equipmentId = 0;
    }
    // The elements were changed directly, so the index has to be built again before the document
    // is compared with one that read() has completed.
    document.buildIndex();
    QByteArray text;
    int pieces = 0;
    // The callback's result tells the writer whether to go on. The count is at least 1 after the
    // increment, so this one accepts each piece, and joining the pieces in order of arrival must
    // give a readable file.
    ASSERT_TRUE(TSchDocumentFile::write(document, [&](const QByteArray& piece) {
        text += piece;
        return ++pieces > 0;
    }));
    // More than two are needed for the refusal below to mean something: with two in all, the
    // writer would stop there anyway.
    EXPECT_GT(pieces, 2);
    const auto read = TSchDocumentFile::read(text);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(documentDifference(document, *read), "");

    pieces = 0;
    // The first call returns 1 < 2 and is accepted, the second returns 2 < 2 and is refused. The
    // writer must then report false and not call again, which leaves the count at 2.
    EXPECT_FALSE(TSchDocumentFile::write(document, [&](const QByteArray&) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2) << "nothing is made after a refused piece";
}

TEST(TSchDocumentFile, aLargeSchemeReadsOnSeveralThreadsAsOnOne)
{
    // Enough elements for a run on each thread, each of every kind, sub-schemes among them.
    const TSchDocument few = everyField();
    TSchDocument document = few;
    document.elements.clear();
    for (int id = 100; id < 20'000; ++id) {
        // The remainder picks the kinds in turn: id 100 gives the caption, 101 the wire, 102 the
        // composite, and so on.
        TSchElement element = few.elements[id % few.elements.size()];
        element.id = id;
        element.equipmentId = 0;
        // The sample caption belongs to element 7, which is not in this document once the list has
        // been cleared.
        element.owner = 0;
        document.elements.append(element);
    }
    const QByteArray text = TSchDocumentFile::write(document);
    // The second argument asks for three threads; the result is then compared with that of the
    // toolkit's reader.
    const auto read = TSchDocumentFile::read(text, 3);
    ASSERT_TRUE(read) << read.error().toStdString();
    const auto toolkit = TSchDocumentFile::readWithToolkit(text);
    ASSERT_TRUE(toolkit) << toolkit.error().toStdString();
    EXPECT_EQ(documentDifference(*read, *toolkit), "");

    // A fault in any run, and an id that two runs share, give the error of the toolkit's reader.
    QByteArray damaged[] = {text, text, text};
    // The first damage is a malformed number near the end. The other two make ids 150 and 19500
    // collide, once by changing the late element and once the early one. They lie far apart, so a
    // check within one run would not see both.
    damaged[0].replace("id=\"19500\"", "id=\"19500x\"");
    damaged[1].replace("id=\"19500\"", "id=\"150\"");
    damaged[2].replace("id=\"150\"", "id=\"19500\"");
    for (const QByteArray& bad : damaged) {
        const auto refused = TSchDocumentFile::read(bad, 3);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), TSchDocumentFile::readWithToolkit(bad).error());
        // Equal messages alone would also pass if both readers failed for an unrelated reason, so
        // the kind of error is fixed too: not an integer, or a repeated id.
        EXPECT_TRUE(refused.error().contains(u"ожидается целое") || refused.error().contains(u"повторный id"))
            << refused.error().toStdString();
    }
}

TEST(TSchDocumentFile, numbersAreWrittenAsTwelveDigitsOfGeneralFormat)
{
    // The quick ways through whole numbers and sixteenths must write what the general conversion writes.
    QVector<double> values = {0.1 + 0.2, 1.0 / 3, 1e-5, 1234567.1, 9999999.9375, 1e7 + 0.5, 0.0625, -0.5};
    // Covers offsets from -2.5 to 2.5 in steps of 1/16 around 1, 1000 and 1000000 and around -7
    // times each. With scale 1 the sums cross zero, where the sign changes. Even 7000002.4375 has
    // only eleven digits, so sixteenths here are written exactly.
    for (int sixteenths = -40; sixteenths <= 40; ++sixteenths)
        for (const double scale : {1.0, 1e3, 1e6})
            values << scale + sixteenths / 16.0 << -scale * 7 + sixteenths / 16.0;
    for (const double value : values) {
        TSchDocument document;
        TSchElement element;
        element.pos = {value, 0};
        document.elements = {element};
        // The closing quote is part of the search, so a longer number that merely begins with the
        // right digits does not match.
        const QByteArray expected = "x=\"" + QByteArray::number(value, 'g', 12) + '"';
        EXPECT_TRUE(TSchDocumentFile::write(document).contains(expected)) << expected.toStdString();
    }
}

TEST(TSchDocumentFile, plainNumbersReadAsTheGeneralConversionReadsThem)
{
    QStringList texts = {"0.1",
                         "-0.30000000000000004",
                         "123456.7890123",
                         "1.000000000000001",
                         "0.0625",
                         "9999999.9999999",
                         "00012.50",
                         "-0.0",
                         "5e-1",
                         "12.",
                         ".5",
                         "1.2.3"};
    // A fixed start value gives the same numbers on each run, so a failure can be repeated; the
    // unsigned multiplication wraps by definition.
    quint64 seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 24 bits, which fit in an int without a sign, and the remainder keeps
        // the whole part at 9999999 or less, inside the accepted range of coordinates.
        const int whole = int(seed >> 40) % 10'000'000;
        const int fraction = int((seed >> 8) % 10'000'000);
        // The width pads the fraction with leading zeros, so 50 at width 7 gives ".0000050"; a
        // longer fraction keeps its digits.
        texts << QStringLiteral("%1%2.%3")
                     .arg(seed & 1 ? "-" : "")
                     .arg(whole)
                     .arg(fraction, int(seed >> 4) % 7 + 1, 10, QLatin1Char('0'));
    }
    for (const QString& text : texts) {
        bool ok = false;
        const double expected = text.toDouble(&ok);
        // The same text stands as an attribute and as the first coordinate of a list, so both ways
        // of reading a number are tested.
        const QByteArray file = "<Ziron_Document version=\"1\"><Element type=\"1\" x=\"" + text.toUtf8()
                                + "\" points=\"" + text.toUtf8() + ",0 0,0\"/></Ziron_Document>";
        const auto read = TSchDocumentFile::read(file);
        // A coordinate is accepted up to 1e7 in size, the limit included; beyond it a well-formed
        // number is refused like a malformed one.
        ASSERT_EQ(bool(read), ok && std::abs(expected) <= 1e7) << text.toStdString();
        if (!read)
            continue;
        // value(0) gives a default element if the list is empty, so a missing element fails the
        // checks below instead of an index going out of range. The reference keeps the returned
        // temporary alive.
        const TSchElement& element = read->elements.value(0);
        // Bits are compared because == would let -0.0 pass for 0.0, and a tolerant comparison
        // would hide an error in the last place.
        EXPECT_EQ(std::bit_cast<quint64>(element.pos.x()), std::bit_cast<quint64>(expected))
            << text.toStdString();
        EXPECT_EQ(std::bit_cast<quint64>(element.points.value(0).x()), std::bit_cast<quint64>(expected))
            << text.toStdString();
    }
}

TEST(TSchDocumentFile, plainIntegersReadAsTheGeneralConversionReadsThem)
{
    const QStringList texts = {"12",
                               "007",
                               "-0",
                               "+5",
                               " 7",
                               "7 ",
                               "268435455",
                               "268435456",
                               "999999999999999999",
                               "9999999999999999999",
                               "1e3",
                               "0x10",
                               "-"};
    for (const QString& text : texts) {
        bool ok = false;
        // Of the two long rows of nines, the eighteen digits fit in 64 bits and fail only on the
        // id limit, while the nineteen overflow and clear ok.
        const qlonglong expected = text.toLongLong(&ok);
        const QByteArray file = "<Ziron_Document version=\"1\"><Element type=\"1\" id=\"" + text.toUtf8()
                                + "\" nodes=\"" + text.toUtf8() + ",1\"/></Ziron_Document>";
        const auto read = TSchDocumentFile::read(file);
        // SchMaxId itself is already too large, and "-0" passes because it reads as 0. "1e3" is
        // refused here although a coordinate accepts it as 1000.
        ASSERT_EQ(bool(read), ok && expected >= 0 && expected < SchMaxId) << text.toStdString();
        if (read) {
            EXPECT_EQ(read->elements.value(0).id, expected) << text.toStdString();
            EXPECT_EQ(read->elements.value(0).nodes.value(0), expected) << text.toStdString();
        }
    }
}

TEST(TSchDocumentFile, numbersReadAsWritten)
{
    // The expected values are given by hand, so this does not lean on Qt's conversion. The last
    // text is a well-formed number and is refused only for its size.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"-0012", true, -12},
                 {"1e3", true, 1000},
                 {"12.5", true, 12.5},
                 {"9999999", true, 9999999},
                 {"-", false, 0},
                 {"12a", false, 0},
                 {"123456789012345678", false, 0}};
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("<Ziron_Document version=\"1\"><Element type=\"1\" x=\"") + c.text
                                + "\"/></Ziron_Document>";
        const auto read = TSchDocumentFile::read(text);
        ASSERT_EQ(bool(read), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(read->elements.value(0).pos.x(), c.value) << c.text;
        }
    }
}

TEST(TSchDocumentFile, listsReadPartByPart)
{
    // Points are split at runs of blanks, so a blank list is simply empty; nodes are split at
    // commas, so "1," has an empty last part and fails. In the two oversized lists a bad part
    // follows the limit, and the error must still be the one about the count, not about that part.
    const struct {
        QByteArray points;
        QByteArray nodes;
        QVector<QPointF> readPoints;
        QVector<int> readNodes;
        const char* error; ///< a part of it; none when the element reads
    } cases[] = {
        {"1,2 3,4", "1,2", {{1, 2}, {3, 4}}, {1, 2}, nullptr},
        {"  1,2   3.5,-4  ", " 1 , 2 ,3", {{1, 2}, {3.5, -4}}, {1, 2, 3}, nullptr},
        {" ", "7", {}, {7}, nullptr},
        {"1,2 3", "1", {}, {}, "points: точка \"3\""},
        {"1,2 ,4 5,6", "1", {}, {}, "points: точка \",4\""},
        {"1,2", "1,,2", {}, {}, "nodes: \"\" не целое"},
        {"1,2", "1,", {}, {}, "nodes: \"\" не целое"},
        {"1,2", "1,x,", {}, {}, "nodes: \"x\" не целое"},
        {"1,2", ",", {}, {}, "nodes: \"\" не целое"},
        {QByteArray("0,0 ").repeated(TSchLimits::points) + "1,1 x",
         "1",
         {},
         {},
         "points: больше 100000 точек"},
        {"1,2", QByteArray("1,").repeated(TSchLimits::points) + "x", {}, {}, "nodes: больше 100000 чисел"},
    };
    for (const auto& c : cases) {
        const QByteArray text = "<Ziron_Document version='1'><Element type='4' points='" + c.points
                                + "' nodes='" + c.nodes + "'/></Ziron_Document>";
        const auto read = TSchDocumentFile::read(text);
        // The oversized lists run to hundreds of thousands of characters, so the label is cut to
        // its first 40 bytes.
        const std::string what = (c.points + " / " + c.nodes).left(40).toStdString();
        if (c.error) {
            ASSERT_FALSE(read) << what;
            EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.error)))
                << what << ": " << qPrintable(read.error());
            continue;
        }
        ASSERT_TRUE(read) << what << ": " << qPrintable(read.error());
        EXPECT_EQ(read->elements.value(0).points, c.readPoints) << what;
        EXPECT_EQ(read->elements.value(0).nodes, c.readNodes) << what;
    }
}
