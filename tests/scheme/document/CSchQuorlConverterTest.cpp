/*
 * Runs the converter on hand-written drawing sources and checks the Ziron_Document file it writes,
 * mostly by reading that file back with TSchDocumentFile. The tests follow ids, nodes, captions
 * and nested sub-schemes through the conversion, and compare the document the converter keeps in
 * memory with the one its file gives. Others cover the format version, progress signals, and
 * failures, which must name the source line and leave the target as it was. The fixture gives each
 * test a directory and a target path of its own.
 */
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "support/SameDocument.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A hand-written scheme with each kind of element: a bay on a bus, a line out, texts and a composite.
const char* const sample = R"(<?xml version="1.0" encoding="UTF-8"?>
<drawing>
  <scheme caption="ПС Северная" onload="init"/>
  <script><![CDATA[init() { var a = "<symbol kind='nothing'/>"; }]]></script>
  <level code="1" name="Подписи" visible="false"/>
  <level code="0" name="Оборудование"/>
  <page width="800" height="600" background="#102030">
    <bus points="100,100 500,100" voltage="110">
      <sdeobject rtid="10" visible="True"/>
      <techobject rtid="1010" equip="AAAA"/>
      <caption dx="-180" dy="-30">1 СШ 110 кВ</caption>
    </bus>
    <symbol kind="breaker" x="300" y="120" voltage="110" name="В-110 Т1" heading1="Т1" rotation="-180" mirrored="true">
      <sdeobject rtid="11" visible="true"/>
      <techobject rtid="1011" equip="BBBB"/>
      <meas id="5011" prop="положение"/>
      <link text="Паспорт" type="module" resource="passport"/>
      <caption level="1">В-110 &lt;Т1&gt;</caption>
    </symbol>
    <line kind="air_line" points="300,140 300,400" voltage="110"/>
    <text x="600" y="40" size="14">Подстанция &quot;Северная&quot;</text>
    <value x="350" y="120" hidden="true">
      <sdeobject rtid="12" visible="True"/>
      <techobject rtid="1011"/>
      <meas id="5012" prop="значение"/>
    </value>
  </page>
  <page width="400" height="300">
    <composite kind="bay" x="200" y="150" name="Ячейка 1">
      <sdeobject rtid="20" visible="True"/>
      <subscheme width="200" height="200">
        <bus points="0,20 200,20"/>
        <symbol kind="disconnector" x="100" y="40">
          <sdeobject rtid="21" visible="True"/>
          <techobject rtid="1021"/>
        </symbol>
        <text x="100" y="150">&lt;/Ziron_Document&gt;</text>
      </subscheme>
    </composite>
    <composite kind="substation" x="350" y="150" width="60" height="60"/>
  </page>
</drawing>
)";

class CSchQuorlConverterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Returns the full path, with the file already closed so that the converter can open it.
    // Writing "x.xml" fills the same file that target names, which some tests use to plant or
    // alter a converted file.
    QString write(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // Must stay declared before target, whose initializer calls dir.filePath(): members are
    // initialized in the order of declaration.
    QTemporaryDir dir;
    QString target = dir.filePath("x.xml");
};

// A missing id is recorded as a failure, but the caller gets an empty element instead of a null
// pointer, so the remaining checks still run. The reference points into the document, which has to
// outlive it.
const TSchElement& at(const TSchDocument& document, int id)
{
    const TSchElement* element = document.element(id);
    EXPECT_NE(element, nullptr) << id;
    static const TSchElement none;
    return element ? *element : none;
}

} // namespace

TEST_F(CSchQuorlConverterTest, roundTripKeepsTheDrawing)
{
    CSchQuorlConverter converter;
    ASSERT_TRUE(converter.convertFile(write("x.xsde", sample), target))
        << converter.lastError().toStdString();
    auto read = TSchDocumentFile::readFile(target);
    ASSERT_TRUE(read) << read.error().toStdString();
    const TSchDocument& document = *read;

    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.pages[0].size, QSizeF(800, 600));
    EXPECT_EQ(document.pages[0].background, QColor("#102030"));
    ASSERT_EQ(document.levels.size(), 2);
    // The source lists level 1 before level 0, so the order in the document is not that of the
    // file.
    EXPECT_EQ(document.levels[0].code, "0");
    EXPECT_EQ(document.levels[1].name, "Подписи");
    EXPECT_FALSE(document.levels[1].visible);

    const TSchElement& bus = at(document, 10);
    EXPECT_EQ(bus.type, TSchItemType::Bus);
    EXPECT_EQ(bus.equipmentId, 1010);
    EXPECT_EQ(bus.voltage, 110);
    EXPECT_EQ(bus.points, (QVector<QPointF>{{100, 100}, {500, 100}}));

    const TSchElement& breaker = at(document, 11);
    EXPECT_EQ(breaker.equipmentId, 1011);
    EXPECT_EQ(breaker.symbol, "breaker");
    // The source gives neither this number nor the type name; both follow from the kind "breaker".
    EXPECT_EQ(breaker.symbolNumber, 102);
    EXPECT_EQ(breaker.typeName, "Выключатель");
    EXPECT_EQ(breaker.name, "В-110 Т1");
    EXPECT_EQ(breaker.headings[0], "Т1");
    // The source says -180, which is stored as the equal turn of 180.
    EXPECT_EQ(breaker.rotation, 180);
    EXPECT_TRUE(breaker.mirrored);
    // Nodes come from touching geometry. The breaker stands between the bus at y = 100 (node 1)
    // and the line that starts at y = 140 (node 2). Unturned, its first terminal would be the
    // upper one; turned by 180 degrees it is the lower one, which gives 2, 1.
    EXPECT_EQ(breaker.nodes, (QVector<int>{2, 1})) << "turned over, its first terminal meets the line";
    EXPECT_EQ(bus.nodes, QVector<int>{1});

    const auto captions = document.captionsOf(11);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->text, "В-110 <Т1>");
    EXPECT_EQ(captions[0]->level, "1");
    EXPECT_EQ(captions[0]->pos, QPointF(300, 150));
    ASSERT_EQ(document.captionsOf(10).size(), 1);
    // The offsets count from the caption's default place, not from the centre of the element. The
    // bus is centred on (300, 100), so dx = -180 gives x = 120, while dy = -30 gives 80 because
    // the default lies 10 below the bus.
    EXPECT_EQ(document.captionsOf(10)[0]->pos, QPointF(120, 80));

    const TSchElement& value = at(document, 12);
    EXPECT_EQ(value.type, TSchItemType::Digital);
    // The source has hidden="true" on the value and visible="True" on its binding; hidden wins.
    EXPECT_FALSE(value.visible);
    // A value may share equipment with the breaker. Two load symbols with one equipment id are
    // refused, as the bad sources further down show.
    EXPECT_EQ(value.equipmentId, 1011);
    EXPECT_EQ(document.equipment(1011), &breaker) << "the element with nodes answers for its equipment";

    // Unbound elements get ids above every id in the file, and those with nodes equipment ids too.
    const TSchElement* line = nullptr;
    const TSchElement* text = nullptr;
    for (const TSchElement& e : document.elements) {
        if (e.symbol == "air_line")
            line = &e;
        if (e.type == TSchItemType::Text)
            text = &e;
    }
    ASSERT_TRUE(line && text);
    // 1021 is the largest rtid in the sample and belongs to the disconnector inside the
    // sub-scheme, so nested ids count too when new ones are given out.
    EXPECT_GT(line->id, 1021);
    EXPECT_GT(line->equipmentId, 1021);
    EXPECT_NE(line->id, line->equipmentId);
    // The line starts at the breaker's node 2, and its free end has node 0.
    EXPECT_EQ(line->nodes, (QVector<int>{2, 0}));
    EXPECT_EQ(text->text, "Подстанция \"Северная\"");
    EXPECT_EQ(text->fontSize, 14);
    EXPECT_EQ(text->equipmentId, 0);

    const TSchElement& composite = at(document, 20);
    EXPECT_EQ(composite.type, TSchItemType::Composite);
    EXPECT_EQ(composite.page, 1);
    // The unbound inner bus gets an equipment id of its own and joins 1021. The inner text has no
    // nodes and adds nothing.
    EXPECT_EQ(composite.innerEquipment.size(), 2);
    EXPECT_TRUE(composite.innerEquipment.contains(1021));
    EXPECT_EQ(document.elements.last().type, TSchItemType::CompositeTP);
    auto sub = TSchDocumentFile::read(composite.subScheme.toUtf8());
    ASSERT_TRUE(sub) << sub.error().toStdString();
    EXPECT_EQ(sub->pages[0].size, QSizeF(200, 200));
    // The outer drawing used nodes 1 and 2, so the inner bus is node 3. The disconnector touches
    // it with its first terminal, and the second is free.
    EXPECT_EQ(at(*sub, 21).nodes, (QVector<int>{3, 0})) << "sub-schemes number on from their parent";

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The sub-scheme is a whole document with its own closing tag, and its text even spells that
    // tag out. Both must be escaped, so that a search for the raw tag finds only the real end of
    // the file.
    EXPECT_EQ(file.readAll().count("</Ziron_Document>"), 1);
    EXPECT_EQ(converter.warnings().size(), 2) << converter.warnings().join('\n').toStdString();
}

TEST_F(CSchQuorlConverterTest, theSchemeAtHandIsTheOneItsFileReads)
{
    // Numbers and colours that their text does not keep to the last bit, and characters that the file
    // must escape.
    const QByteArray awkward = R"(<drawing>
  <level code=" 2 " name="&#9;Уровень&#10;"/>
  <page width="800.123456789012345" height="600" background="#123456789abc">
    <bus points="0.1,0.2 1000.333333333333,-0" voltage="6.3"/>
    <symbol kind="breaker" x="-0" y="33.3333333333333333" width="12.5" voltage="0.4" level="2"
            name=" &quot;В&quot; &lt;1&gt; &amp;&#13;&#10;">
      <caption size="10.00000000001" dx="0.1">  Подпись&#9;&#x1F50C;  </caption>
    </symbol>
    <text x="1e3" y="2E-3" size="7.5">a]]&gt;b</text>
  </page>
  <page width="10" height="10" background="transparent"/>
</drawing>
)";
    // The level code " 2 " must match level="2" on the symbol, or the conversion would fail as it
    // does for an unknown level. Tabs and line breaks are a risk when written raw, since an XML
    // reader turns them into spaces in attributes and a carriage return into a line feed.
    for (const QByteArray& text : {QByteArray(sample), awkward}) {
        CSchQuorlConverter converter;
        ASSERT_TRUE(converter.convertFile(write("x.xsde", text), target))
            << converter.lastError().toStdString();
        ASSERT_TRUE(converter.document());
        const auto read = TSchDocumentFile::readFile(target);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(documentDifference(*converter.document(), *read), "");
    }
}

TEST_F(CSchQuorlConverterTest, readsPastTheTerminalElementsThePlugInAppends)
{
    CSchQuorlConverter converter;
    ASSERT_TRUE(converter.convertFile(write("x.xsde", sample), target));
    const int count = TSchDocumentFile::readFile(target)->elements.size();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The closing tag is cut off so that the appended blocks land inside the root element; it is
    // put back when the file is rewritten.
    QByteArray text = file.readAll().replace("</Ziron_Document>", "");
    file.close();
    // Two rounds, since the block may be in the file more than once.
    for (int run = 0; run < 2; ++run)
        text +=
            "<Ziron_ConvertTerminals>\n    <ConvertTerminal RTID=\"11\" terminalNumber=\"2\" nodes=\"2,1\" "
            "terminalsNum=\"2,1\" terminalsKey=\",\" errors=\"1,1\"/>\n</Ziron_ConvertTerminals>\n";
    write("x.xml", text + "</Ziron_Document>");
    const auto read = TSchDocumentFile::readFile(target);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->elements.size(), count);
    EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(target), CSchQuorlConverter::getCurrentVersion());
}

TEST_F(CSchQuorlConverterTest, versionTellsAConvertedFileOfThisFormat)
{
    const QString source = write("x.xsde", sample);
    EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(source), 0) << "a source is no converted file";
    EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(dir.filePath("none.xml")), 0);
    write("x.xml", "<?xml version=\"1.0\"?>\n<Ziron_Document version=\"0\">\n</Ziron_Document>\n");
    EXPECT_EQ(CSchQuorlConverter::getSchemeVersion(target), 0);
    EXPECT_FALSE(TSchDocumentFile::readFile(target)) << "an older format is converted again, not read";

    // The cache test runs on the loading tool's thread, and so may the conversion.
    bool converted = false;
    int version = 0;
    // The converter is created inside the lambda, so it belongs to the worker thread. The results
    // are captured by reference and read only after wait() has reported the thread finished.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        CSchQuorlConverter converter;
        converted = converter.convertFile(source, target);
        version = CSchQuorlConverter::getSchemeVersion(target);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(60'000));
    EXPECT_TRUE(converted);
    EXPECT_EQ(version, CSchQuorlConverter::getCurrentVersion());
    // Zero is the answer for a file that is not a converted scheme, so a real version has to be
    // above it.
    EXPECT_GT(CSchQuorlConverter::getCurrentVersion(), 0);
}

TEST_F(CSchQuorlConverterTest, reportsProgressInPercentUpToTheEnd)
{
    CSchQuorlConverter converter;
    QSignalSpy spy(&converter, &CSchQuorlConverter::signalConvertSchemeProgress);
    ASSERT_TRUE(converter.convertFile(write("x.xsde", sample), target));
    ASSERT_GE(spy.size(), 2);
    int last = -1;
    for (const QList<QVariant>& call : spy) {
        // Strictly greater: a percentage is not reported twice. Starting from -1 lets the first
        // report be 0.
        EXPECT_GT(call[0].toInt(), last);
        last = call[0].toInt();
    }
    EXPECT_EQ(spy.first()[0].toInt(), 0);
    EXPECT_EQ(last, 100);
}

TEST_F(CSchQuorlConverterTest, badSourceFailsWithItsLineAndWritesNothing)
{
    const QByteArray head = "<drawing>\n<page width='100' height='100'>\n"; // lines 1 and 2
    const QByteArray tail = "\n</page>\n</drawing>\n";
    // The loop makes 100001 points, one more than the limit named in the message. The coordinates
    // stay within 0 to 99, so only the count can be at fault.
    QByteArray manyPoints = "<wire points='";
    for (int i = 0; i <= 100'000; ++i)
        manyPoints += QByteArray::number(i % 100) + ",0 ";
    const QByteArray sampleText(sample);
    struct Case {
        const char* what;
        QByteArray text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"malformed XML", head + "<symbol kind='breaker' x='1' y='2'>\n</page>", 4, "mismatch"},
        {"a cut file", sampleText.left(sampleText.indexOf("<line")), 20, ""},
        {"an empty file", "", 1, ""},
        {"another root", "<Ziron_Document version='1'/>", 1, "drawing"},
        {"a duplicate id",
         head
             + "<symbol kind='load' x='1' y='2'><sdeobject rtid='5'/></symbol>\n"
               "<symbol kind='load' x='1' y='9'>\n<sdeobject rtid='5'/></symbol>"
             + tail,
         5, "5"},
        {"equipment drawn twice",
         head
             + "<symbol kind='load' x='1' y='2'><sdeobject rtid='5'/><techobject rtid='6'/></symbol>\n"
               "<symbol kind='load' x='1' y='9'><sdeobject rtid='7'/><techobject rtid='6'/></symbol>"
             + tail,
         4, "6"},
        {"an id too large",
         head + "<symbol kind='load' x='1' y='2'>\n<sdeobject rtid='268435456'/></symbol>" + tail, 4,
         "268435456"},
        {"an id of 0", head + "<symbol kind='load' x='1' y='2'>\n<sdeobject rtid='0'/></symbol>" + tail, 4,
         "rtid"},
        {"equipment without its element",
         head + "<symbol kind='load' x='1' y='2'>\n<techobject rtid='3'/></symbol>" + tail, 4, "techobject"},
        {"an unknown symbol", head + "<symbol kind='breakerr' x='1' y='2'/>" + tail, 3, "breakerr"},
        {"a line named as a symbol", head + "<symbol kind='air_line' x='1' y='2'/>" + tail, 3, "air_line"},
        {"an unknown element", head + "<symbl kind='breaker' x='1' y='2'/>" + tail, 3, "symbl"},
        {"an absurd size", head + "<symbol kind='breaker' x='1' y='2' width='1e9'/>" + tail, 3, "width"},
        {"an absurd coordinate", head + "<wire points='0,0 1e300,0'/>" + tail, 3, "points"},
        {"not a number", head + "<symbol kind='breaker' x='1' y='nan'/>" + tail, 3, "y"},
        {"an absurd count of points", head + manyPoints + "'/>" + tail, 3, "100000"},
        {"a turn that is no right angle", head + "<symbol kind='breaker' x='1' y='2' rotation='45'/>" + tail,
         3, "45"},
        {"a wire of one point", head + "<wire points='1,1'/>" + tail, 3, "wire"},
        {"an unknown detail level", head + "\n<symbol kind='breaker' x='1' y='2' level='7'/>" + tail, 4, "7"},
        {"a page without a size", "<drawing>\n<page width='100'/>\n</drawing>", 2, "height"},
        {"no page at all", "<drawing>\n</drawing>", 2, ""},
        {"binding outside any element", head + "<sdeobject rtid='3'/>" + tail, 3, "sdeobject"},
        // The converted scheme could not be read back.
        {"a wire longer than any element", head + "<wire points='0,0 2000000,0'/>" + tail, 3, "wire"},
        {"a caption pushed off the scheme",
         head + "<symbol kind='load' x='1' y='9999990'>\n<caption dy='50'>Н</caption></symbol>" + tail, 4,
         "подпись"},
    };
    for (const Case& c : cases) {
        const QString source = write("bad.xsde", c.text);
        CSchQuorlConverter converter;
        EXPECT_FALSE(converter.convertFile(source, target)) << c.what;
        const std::string error = converter.lastError().toStdString();
        EXPECT_NE(error.find(QStringLiteral("строка %1:").arg(c.line).toStdString()), std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(QFile::exists(target)) << c.what;
    }
}

TEST_F(CSchQuorlConverterTest, aFailureLeavesTheOldTargetWhole)
{
    write("x.xml", "old");
    CSchQuorlConverter converter;
    EXPECT_FALSE(converter.convertFile(dir.filePath("missing.xsde"), target));
    EXPECT_NE(converter.lastError().indexOf("missing.xsde"), -1);
    // The first 900 bytes leave the drawing unclosed, so this failure comes after valid content
    // has been read, while the one before it comes with no source at all. In both cases the old
    // target must survive.
    EXPECT_FALSE(converter.convertFile(write("x.xsde", QByteArray(sample).left(900)), target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
}
