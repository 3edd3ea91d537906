/*
 * Compares two readers of scheme files, the binding's own and the one built on the toolkit, by
 * giving both the same bytes. What each hands on is written down as a list of lines, and the lists
 * must be equal, so the toolkit's result is the expected value and none is spelled out here. The
 * inputs go from fragments inside a drawing through whole documents to stored schemes cut short.
 */
#include "binding/TSchBindFile.h"
#include "binding/BindAttributes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

/// What a reader hands on, element by element: name, attributes in order, and the text it took.
QStringList handed(void (*read)(const QByteArray&, const SchBindFile::TTake&), const QByteArray& bytes)
{
    // Both readers have the same signature, so either can be passed. An element with one attribute
    // is noted as "sdeobject [rtid=1]"; the brackets make blanks at the ends of a value visible.
    QStringList taken;
    read(bytes, [&](const TBindElement& element) {
        QString line = element.name.toString();
        for (const auto& [name, value] : element.attributes)
            line += QStringLiteral(" [%1=%2]").arg(name.toString(), value.toString());
        // Tests for null, not for empty: a script with an empty text is noted with " {}" and so
        // differs from an element that took no text.
        if (!element.text.isNull())
            line += QStringLiteral(" {%1}").arg(element.text.toString());
        taken << line;
    });
    return taken;
}

// A damaged input is no failure in itself. The readers have to stop at the same place, having
// handed on the same elements before it.
void expectBothAlike(const QByteArray& bytes, const QString& what)
{
    EXPECT_EQ(handed(SchBindFile::read, bytes), handed(SchBindFile::readWithToolkit, bytes))
        << qPrintable(what);
}

} // namespace

TEST(TSchBindFile, handsOnWhatTheToolkitsReaderFinds)
{
    // Each is wrapped in a drawing; the damaged ones break the file where they stand.
    const char* const cases[] = {
        // Texts as a reader gives them.
        R"(<sdeobject rtid="1" onhint="a&amp;b&lt;c&gt;d&quot;e&apos;f"/>)",
        R"(<sdeobject rtid="1" onhint="&#65;&#x42;&#0067;&#x1F600;&#10;&#13;&#9;"/>)",
        "<sdeobject rtid='1' onhint='a\tb\nc\r\nd\re'/>",
        "<sdeobject\n rtid\n=\n'1'\tvisible = \"True\" />",
        R"(<meas id="1" prop="Значение" keyLink="ключ ≥ 😀"/>)",
        R"(<sdeobject rtid='1' onhint='"' onclick="'" /><techobject rtid='2' equip='a>b]]c'/>)",
        // Scripts: the one token after the start tag.
        "<script>a &amp;&amp; b\r\nc\rd</script>",
        "<script><![CDATA[a < b && c\r\nd]]></script>",
        "<script><![CDATA[]]></script>",
        "<script>  <![CDATA[x]]></script>",
        "<script><sdeobject rtid='5'/></script><sdeobject rtid='6'/>",
        "<script><!-- c --><sdeobject rtid='5'/></script>",
        "<script/><sdeobject rtid='5'/>",
        "<script></script>",
        // Markup that a reader passes over.
        "<!-- a comment --><x><![CDATA[<sdeobject rtid='9'/>]]></x><sdeobject rtid='1'></sdeobject >",
        "<other a='1' b.c='2' _d='3'><Meas id='1'/></other>",
        // What is left to the toolkit: it reads these its own way.
        "<x:sdeobject rtid='1' xmlns:x='urn:x'/>",
        "<sdeobject xmlns='urn:x' rtid='1'/>",
        "<sdeobject rtid='1' xml:lang='ru'/>",
        "<?pi data?><sdeobject rtid='1'/>",
        "<!----><!--->x--><sdeobject rtid='1'/>",
        "<sdeobject rtid='&#xFDD0;&#x1FFFE;\xef\xb7\x90\xf0\x9f\xbf\xbe\xc2\x85'/>",
        // Faults: whatever stands before them is kept.
        "<sdeobject rtid='1' rtid='2'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='2'x='1'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='<'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='&foo;'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='&#0;'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='&#xD800;'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='&#65'/>",
        "<sdeobject rtid='1'/><sdeobject rtid='\x01'/>",
        "<sdeobject rtid='1'/><x>]]></x><sdeobject rtid='2'/>",
        "<sdeobject rtid='1'/><x>\xc3\x28</x><sdeobject rtid='2'/>",
        "<sdeobject rtid='1'/><x>\xed\xa0\x80</x>",
        "<sdeobject rtid='1'/><x>\xef\xbf\xbe</x>",
        "<sdeobject rtid='1'/><x>\xe0\x80\xaf</x>",
        "<sdeobject rtid='1'/><x></y><sdeobject rtid='2'/>",
        "<sdeobject rtid='1'/><x><!-- a--b --></x><sdeobject rtid='2'/>",
        "<sdeobject rtid='1'/><sdeobject rtid=2/>",
        "<sdeobject rtid='1'/><sdeobject rtid/>",
        "<sdeobject rtid='1'/ >",
        "<sdeobject rtid='1'/>< sdeobject/>",
        "<sdeobject rtid='1'/><1a/>",
        "<sdeobject rtid='1'/><script>",
        "<sdeobject rtid='1'/><sdeobject rtid='2",
    };
    // The wrapper supplies the declaration and a single root, so a fragment may hold several
    // elements side by side. With the unfinished fragments the closing tag becomes part of the
    // damage: after "rtid='2" it falls into the open attribute value.
    for (const char* fragment : cases)
        expectBothAlike(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<drawing>") + fragment
                            + "</drawing>\n",
                        QString::fromUtf8(fragment));

    // These go in unwrapped, because they are about what stands at the very start or end of a file
    // or outside its root: a byte order mark, the declaration, a document type, a second root,
    // loose text or nothing at all. Inside the wrapper two elements in a row would be well-formed.
    const char* const documents[] = {
        "<sdeobject rtid='1'/>",
        "\xef\xbb\xbf<sdeobject rtid='1'/>",
        "<?xml version='1.0'?>\n<!-- c --><sdeobject rtid='1'/><!-- d -->\n",
        "<?xml  version = '1.0'  encoding = 'utf-8'  ?><sdeobject rtid='1'/>",
        "<?xml version=\"1.0\" standalone=\"yes\"?><sdeobject rtid='1'/>",
        "<?xml version=\"1.1\"?><sdeobject rtid='1'/>",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><sdeobject rtid='\xc0'/>",
        " <?xml version=\"1.0\"?><sdeobject rtid='1'/>",
        "<!DOCTYPE d [<!ENTITY e 'x'>]><d><sdeobject rtid='&e;'/></d>",
        "<sdeobject rtid='1'/><sdeobject rtid='2'/>",
        "<sdeobject rtid='1'/>text",
        "text<sdeobject rtid='1'/>",
        "<![CDATA[x]]><sdeobject rtid='1'/>",
        "",
        "<",
    };
    for (const char* document : documents)
        expectBothAlike(document, QString::fromUtf8(document));
}

TEST(TSchBindFile, aStoredSchemeCutAnywhereKeepsWhatStandsBeforeTheCut)
{
    for (const QString& name : {QStringLiteral("demo/schemes/ps-severnaya.xsde"),
                                QStringLiteral("tests/fuzz/corpus/scheme/district-composite.xsde")}) {
        // The macro has to expand to a string literal, since it is joined with "/" at compile
        // time.
        QFile file(QStringLiteral(VOR_SOURCE_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray scheme = file.readAll();
        // If a reader found nothing in the whole file, the comparisons below could agree on empty
        // lists and prove nothing.
        ASSERT_FALSE(handed(SchBindFile::read, scheme).isEmpty()) << qPrintable(name);
        expectBothAlike(scheme, name);
        // Cuts fall at bytes 1, 62, 123 and so on, hence also inside tags, values and characters
        // of several bytes. Both readers go through the whole prefix for each cut, so a step of 1
        // would take about 61 times as long.
        for (int cut = 1; cut < scheme.size(); cut += 61)
            expectBothAlike(scheme.left(cut), QStringLiteral("%1 cut at %2").arg(name).arg(cut));
    }
}
