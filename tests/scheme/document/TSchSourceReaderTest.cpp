/*
 * Holds two readers of the same drawing format to one behaviour: TSchSourceReader::read and
 * readWithToolkit must give equal drawings or equal errors. Every text goes through readBy once
 * for each reader, and expectBothAlike compares the outcomes. The texts are short fragments set
 * into a common frame, then whole stored files, then those files cut short at many places.
 * Agreement alone would also be met by two equal failures, so the stored files are first required
 * to be readable.
 */
#include "scheme/document/TSchSourceReader.h"
#include "data/TLeanXml.h"
#include "support/SameDocument.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using TRead = TResult<std::unique_ptr<TSchSourceDrawing>> (*)(QIODevice&, const TSchSourceReader::Progress&);

// The text is taken by value because QBuffer works on the array it is given, without owning it.
// Default arguments are not available through a function pointer, so an empty progress callback is
// passed.
TResult<std::unique_ptr<TSchSourceDrawing>> readBy(TRead read, QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, {});
}

/// Both readers give one drawing, to the bit and to the line, or one error.
void expectBothAlike(const QByteArray& text, const QString& what)
{
    const auto lean = readBy(TSchSourceReader::read, text);
    const auto toolkit = readBy(TSchSourceReader::readWithToolkit, text);
    // If just one reader failed, the message shows the error of that one. The assertion leaves
    // only this helper, so a caller's loop goes on to its next text.
    ASSERT_EQ(bool(lean), bool(toolkit))
        << qPrintable(what) << ": " << qPrintable(lean ? toolkit.error() : lean.error());
    if (!lean)
        EXPECT_EQ(lean.error(), toolkit.error()) << qPrintable(what);
    else
        EXPECT_EQ(sourceDifference(**lean, **toolkit), "") << qPrintable(what);
}

} // namespace

// A fragment passes when the readers agree; whether it is accepted or refused is not stated here.
// A change that makes both readers accept a damaged fragment would therefore go unnoticed by this
// test.
TEST(TSchSourceReader, bothReadersGiveOneDrawingOrOneError)
{
    // Each stands in a drawing of its own; the damaged ones break the file where they stand.
    const char* const cases[] = {
        // Texts and lines as a reader gives them.
        "<text x='1' y='2' name='a&amp;b&lt;c&gt;d&quot;e&apos;f'>&#65;&#x42;\r\nc\rd</text>",
        "<text\n x\n=\n'1'\ty = \"2\"\r\n name='a\tb\nc\r\nd\re'>  x  <!-- c\n -->\n y <![CDATA[<z>\r\n]]> "
        "</text>",
        "<value x='1' y='2' name='Значение ≥ 😀'><sdeobject rtid='5'\n/>\n текст \n<meas id='1'/></value>",
        "<symbol kind='breaker' x='1' y='2'><caption dx='1'>В-1 <!-- c --> <![CDATA[&]]></caption></symbol>",
        "<symbol kind='breaker' x='1' y='2'><caption></caption><caption/></symbol>",
        "<symbol kind='breaker' x='1' y='2'><sdeobject rtid='5'><x><y/></x>t</sdeobject><link a='1'>"
        "<b/></link><techobject rtid='6'/></symbol>",
        "<composite kind='bay' x='1' y='2'><subscheme width='9' height='9'>text<!-- c --><bus "
        "points='0,0 9,0'/>\n<composite kind='bay' x='1' y='2'><subscheme width='5' height='5'/></composite>"
        "</subscheme></composite>",
        "<wire points='0,0 0,10'></wire>\n\n\n<wire\n\npoints='0,10 0,20'\n\n/>",
        // What is left to the toolkit: it reads these its own way.
        "<text x='1' y='2' xmlns:x='urn:x' x:y='1'/>",
        "<?pi data?><text x='1' y='2'/>",
        "<text x='1' y='2' name='&#xFDD0;\xc2\x85'/>",
        // Faults of the XML.
        "<text x='1' y='2' y='3'/>",
        "<text x='1' y='<'/>",
        "<text x='1' y='2'>&foo;</text>",
        "<text x='1' y='2'>]]></text>",
        "<text x='1' y='2'>\xc3\x28</text>",
        "<text x='1' y='2'></value>",
        "<text x='1' y='2'>",
        // Faults of the drawing.
        "<symbol kind='breaker' x='1' y='2'><caption>a<b/>c</caption></symbol>",
        "<symbol kind='breaker' x='1' y='2'>text</symbol>",
        "<symbol kind='breaker' x='1' y='2'><sdeobject rtid='5'/><sdeobject rtid='6'/></symbol>",
        "<symbol kind='load' x='1' y='2'><sdeobject rtid='5'/></symbol>\n<symbol kind='load' x='1' "
        "y='9'>\n<sdeobject rtid='5'/></symbol>",
        "<symbol kind='load' x='1' y='2'><sdeobject rtid='5'/><techobject rtid='6'/></symbol>\n<symbol "
        "kind='load' x='1' y='9'><sdeobject rtid='7'/><techobject rtid='6'/></symbol>",
        "<symbol kind='breaker' x='1' y='2' level='7'/>",
        "<symbl kind='breaker' x='1' y='2'/>",
        "<sdeobject rtid='3'/>",
        "<composite kind='bay' x='1' y='2'><subscheme width='9' height='9'><meas "
        "id='1'/></subscheme></composite>",
    };
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<drawing>\n <scheme caption='С'/>\n <level "
        "code='0' name='Основной'/>\n <page width='100' height='100'>\n  ";
    // The closing tags come after every fragment, so a fragment that leaves its element open meets
    // a closing tag of another name.
    for (const char* fragment : cases)
        expectBothAlike(head + fragment + "\n </page>\n</drawing>\n", QString::fromUtf8(fragment));
}

TEST(TSchSourceReader, aStoredSourceIsReadByTheLeanPassAndCutAnywhereFailsAlike)
{
    for (const QString& name : {QStringLiteral("demo/schemes/ps-severnaya.xsde"),
                                QStringLiteral("tests/fuzz/corpus/scheme/district-composite.xsde")}) {
        QFile file(QStringLiteral(VOR_SOURCE_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray source = file.readAll();
        TLeanXml lean(source);
        // A scan that succeeds shows that the lean pass copes with the file itself. Without this
        // check the comparison below would say little about the lean pass if the file were left to
        // the toolkit.
        EXPECT_TRUE(lean.scan()) << qPrintable(name);
        // Rules out two equal errors, which the comparison would accept.
        ASSERT_TRUE(readBy(TSchSourceReader::read, source)) << qPrintable(name);
        expectBothAlike(source, name);
        // The step allows at most 200 cuts whatever the size: 50000 bytes give a step of 251 and
        // cuts at 1, 252, 503 and so on. The added 1 keeps the step from being 0 for files under
        // 200 bytes. Cuts are counted in bytes, so one may fall inside a tag or a multibyte
        // character.
        for (int cut = 1; cut < source.size(); cut += source.size() / 200 + 1)
            expectBothAlike(source.left(cut), QStringLiteral("%1 cut at %2").arg(name).arg(cut));
    }
}
