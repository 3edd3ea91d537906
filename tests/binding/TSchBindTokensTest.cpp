/*
 * Reads scheme text into a binding and checks what the elements become: which fields their
 * attributes fill, which elements are refused, and which object they are attached to. Elements
 * arrive one after another, and the binding keeps a current drawing element and a current
 * equipment object to which later ones attach, so file order decides and nesting does not. Prepare
 * is not called here, so the lists stay in the order of reading and the tests can address them by
 * position.
 */
#include "BindingReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Binding elements at several depths among drawing elements, as a scheme file carries them.
const QString schemeFile = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Ziron_Document>
  <scheme caption="ПС Северная" align="+week" step="01.00.00 00:00:00" onload="OnLoad" ontimer="OnTimer"
          onclick="OnClick" substation="0123456789abcdef0123456789abcdef" compiled="TRUE"/>
  <page name="Главная">
    <group>
      <sdeobject rtid="12" onhint="Hint" onclick="Click" visible="true">
        <techobject rtid="120" equip="keyBreaker">
          <meas id="7" prop="Текст" decimalPlaces="2" align="" shift="01.00.00 00:00:00" ondata="OnData"
                keyLink="keyMeas7"/>
          <meas id="8" prop="ГРУППА1" align="-DAY"/>
          <time prop="Время" align="hour" shift="x" ondata="OnTime" format="DD.MM.YYYY hh:mm"/>
        </techobject>
        <link text="Паспорт" type="file" resource="docs/passport.pdf" param="page=2"/>
      </sdeobject>
    </group>
    <sdeobject rtid="13"/>
    <techobject rtid="130" equip=""/>
  </page>
  <script><![CDATA[function OnLoad() { return a < b; }]]></script>
</Ziron_Document>
)");

} // namespace

TEST(TSchBindTokens, aSchemeFileFillsEveryFieldItNames)
{
    TSchBind bind(nullptr);
    readBinding(bind, schemeFile);

    EXPECT_EQ(bind.caption, "ПС Северная");
    // The plus sign is accepted and leaves `negative` false.
    EXPECT_EQ(bind.align.value, TSchBindTimeAligns::Week);
    EXPECT_FALSE(bind.align.negative);
    // The step is present in the file, yet the shift stays empty, as it does for the measurement
    // and the time below.
    EXPECT_TRUE(bind.step.empty);
    EXPECT_EQ(bind.onload, "OnLoad");
    EXPECT_EQ(bind.ontimer, "OnTimer");
    EXPECT_EQ(bind.onclick, "OnClick");
    EXPECT_EQ(bind.substation, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(bind.compiled);

    ASSERT_EQ(bind.sdes.size(), 2u);
    const TSchBindSde& sde = *bind.sdes[0];
    EXPECT_EQ(sde.rtid, 12);
    EXPECT_EQ(sde.onhint, "Hint");
    EXPECT_EQ(sde.onclick, "Click");
    EXPECT_TRUE(sde.visible);
    // Set through measurement 8, whose property names a group: the mark passes from the
    // measurement over its equipment to the drawing element.
    EXPECT_TRUE(sde.hasGroup);
    EXPECT_FALSE(bind.sdes[1]->visible);

    ASSERT_EQ(bind.techs.size(), 2u);
    TSchBindTech& tech = *bind.techs[0];
    EXPECT_EQ(tech.rtid, 120);
    EXPECT_EQ(tech.equip, "keyBreaker");
    EXPECT_EQ(tech.sde, &sde);
    // The links run both ways: the equipment points to its element and is listed there, while
    // `bind.techs` owns it.
    EXPECT_EQ(sde.techs, QVector<TSchBindTech*>{&tech});
    EXPECT_TRUE(tech.normalPosEditable);
    // Equipment 130 is a sibling of element 13 in the file, not its child, and is attached because
    // 13 was read last.
    EXPECT_EQ(bind.techs[1]->sde, bind.sdes[1].get());
    EXPECT_EQ(bind.techs[1]->stateMeas, nullptr) << "no equipment, no state";

    // The state measurement comes first, as its equipment object precedes the measurements in the file.
    ASSERT_EQ(bind.meas.size(), 2u);
    // The live list holds the state measurement and measurement 7. Measurement 8 is aligned to a
    // day and goes to `measAligned` instead.
    ASSERT_NE(tech.stateMeas, nullptr);
    EXPECT_EQ(bind.meas[0].get(), tech.stateMeas);
    EXPECT_EQ(tech.stateMeas->id, 0);
    EXPECT_EQ(tech.stateMeas->tech, &tech);
    const TSchBindMeas& text = *bind.meas[1];
    EXPECT_EQ(text.id, 7);
    // The property name is stored in small letters, so later comparisons need not care how the
    // file writes it.
    EXPECT_EQ(text.prop, "текст");
    EXPECT_TRUE(text.isText);
    EXPECT_FALSE(text.isGroup);
    EXPECT_EQ(text.decimalPlaces, 2);
    // An empty alignment counts as the default, which keeps the measurement in the live list.
    EXPECT_EQ(text.align.value, TSchBindTimeAligns::Default);
    EXPECT_TRUE(text.shift.empty);
    EXPECT_EQ(text.ondata, "OnData");
    EXPECT_EQ(text.keyLink, "keyMeas7");
    // The file says nothing of this field or the next, so these are their starting values.
    EXPECT_EQ(text.controlState, -1);
    EXPECT_EQ(text.valueKind, MeasValueKind::None);

    ASSERT_EQ(bind.measAligned.size(), 1u);
    const TSchBindMeas& group = *bind.measAligned[0];
    EXPECT_EQ(group.prop, "группа1");
    EXPECT_TRUE(group.isGroup);
    EXPECT_EQ(group.align.value, TSchBindTimeAligns::Day);
    EXPECT_TRUE(group.align.negative);
    // Measurement 8 gives no decimal places, and 3 is what it starts with.
    EXPECT_EQ(group.decimalPlaces, 3);
    // The equipment lists its live and aligned measurements together in file order; its state
    // measurement is reached through `stateMeas` alone.
    EXPECT_EQ(tech.meas, (QVector<TSchBindMeas*>{bind.meas[1].get(), bind.measAligned[0].get()}));

    ASSERT_EQ(bind.times.size(), 1u);
    const TSchBindTime& time = *bind.times[0];
    EXPECT_EQ(time.prop, "время");
    EXPECT_EQ(time.align.value, TSchBindTimeAligns::Default) << "no name gives an hour";
    EXPECT_TRUE(time.shift.empty);
    EXPECT_EQ(time.ondata, "OnTime");
    // Day and year letters become small, as Qt date formats expect. The capital MM stays, because
    // small mm means minutes.
    EXPECT_EQ(time.format, "dd.MM.yyyy hh:mm");
    EXPECT_EQ(time.tech, &tech);
    EXPECT_EQ(tech.times, QVector<TSchBindTime*>{bind.times[0].get()});

    ASSERT_EQ(bind.links.size(), 1u);
    const TSchBindLink& link = *bind.links[0];
    EXPECT_EQ(link.text, "Паспорт");
    EXPECT_EQ(link.type, "file");
    EXPECT_EQ(link.resource, "docs/passport.pdf");
    EXPECT_EQ(link.param, "page=2");
    // The link follows an equipment object, yet belongs to the drawing element.
    EXPECT_EQ(link.sde, &sde);
    EXPECT_EQ(sde.links, QVector<TSchBindLink*>{bind.links[0].get()});

    ASSERT_EQ(bind.scripts.size(), 1u);
    // The "<" survives because the script stands in a CDATA section.
    EXPECT_EQ(bind.scripts[0]->source, "function OnLoad() { return a < b; }");

    // Reading leaves the cursors on the last elements kept, so a further element would attach to
    // them.
    EXPECT_EQ(bind.currentSde, bind.sdes[1].get());
    EXPECT_EQ(bind.currentTech, bind.techs[1].get());
}

TEST(TSchBindTokens, attributesReadByTheirOwnRules)
{
    using Check = std::function<bool(const TSchBind&)>;
    // The helper answers null for an empty list, so a case that expects an element must be one
    // where the element is kept.
    const auto firstSde = [](const TSchBind& bind) {
        return bind.sdes.empty() ? nullptr : bind.sdes[0].get();
    };
    // This looks at the live list, so it suits cases without an alignment.
    const auto lastMeas = [](const TSchBind& bind) {
        return bind.meas.empty() ? nullptr : bind.meas.back().get();
    };
    // The equipment has no key and so brings no state measurement, which makes the tested
    // measurement the first in the list.
    const QString element = QStringLiteral(R"(<sdeobject rtid="1"/><techobject rtid="2"/>)");
    // A case gives the text, how many objects its last element should add, and a look at the
    // result. An rtid is cut to 32 bits before use: 4294967308 is 2^32 + 12 and reads as 12. A
    // missing, zero or unreadable rtid or id refuses the element. Decimal places keep 3 when
    // empty, become 0 when unreadable, and are capped at 20.
    const struct Case {
        const char* what;
        QString xml;
        int taken; ///< By the last start element.
        Check check;
    } cases[] = {
        {"visible in capitals", R"(<sdeobject rtid="12" visible="TRUE"/>)", 1,
         [&](const TSchBind& b) { return firstSde(b)->visible; }},
        {"visible in small letters", R"(<sdeobject rtid="12" visible="true"/>)", 1,
         [&](const TSchBind& b) { return firstSde(b)->visible; }},
        {"no visible hides", R"(<sdeobject rtid="12"/>)", 1,
         [&](const TSchBind& b) { return !firstSde(b)->visible; }},
        {"visible of 1 hides", R"(<sdeobject rtid="12" visible="1"/>)", 1,
         [&](const TSchBind& b) { return !firstSde(b)->visible; }},
        {"element of rtid 0", R"(<sdeobject rtid="0" visible="true"/>)", 0,
         [](const TSchBind& b) { return b.sdes.empty(); }},
        {"element without rtid", R"(<sdeobject visible="true"/>)", 0,
         [](const TSchBind& b) { return b.sdes.empty(); }},
        {"element of rtid not a number", R"(<sdeobject rtid="12a"/>)", 0,
         [](const TSchBind& b) { return b.sdes.empty(); }},
        {"rtid keeps its low 32 bits", R"(<sdeobject rtid="4294967308"/>)", 1,
         [&](const TSchBind& b) { return firstSde(b)->rtid == 12; }},
        {"negative rtid", R"(<sdeobject rtid="-5"/>)", 1,
         [&](const TSchBind& b) { return firstSde(b)->rtid == -5; }},
        {"equipment of rtid 0", R"(<sdeobject rtid="1"/><techobject rtid="0" equip="k"/>)", 0,
         [](const TSchBind& b) { return b.techs.empty() && b.meas.empty(); }},
        {"equipment with a key and no measurements",
         R"(<sdeobject rtid="1"/><techobject rtid="2" equip="k"/>)", 1,
         [](const TSchBind& b) {
             // A key alone creates the state measurement of id 0. It enters the binding's list but
             // not the equipment's own.
             return b.meas.size() == 1 && b.meas[0].get() == b.techs[0]->stateMeas && b.meas[0]->id == 0
                    && b.techs[0]->meas.isEmpty();
         }},
        {"measurement of id 0", element + R"(<meas id="0" prop="p"/>)", 0,
         [](const TSchBind& b) { return b.meas.empty() && b.techs[0]->meas.isEmpty(); }},
        {"measurement without id", element + R"(<meas prop="p"/>)", 0,
         [](const TSchBind& b) { return b.meas.empty(); }},
        {"empty decimal places keep 3", element + R"(<meas id="1" decimalPlaces=""/>)", 1,
         [&](const TSchBind& b) { return lastMeas(b)->decimalPlaces == 3; }},
        {"decimal places not a number", element + R"(<meas id="1" decimalPlaces="x"/>)", 1,
         [&](const TSchBind& b) { return lastMeas(b)->decimalPlaces == 0; }},
        {"decimal places of 5", element + R"(<meas id="1" decimalPlaces="5"/>)", 1,
         [&](const TSchBind& b) { return lastMeas(b)->decimalPlaces == 5; }},
        {"decimal places past what a double shows", element + R"(<meas id="1" decimalPlaces="2000000000"/>)",
         1, [&](const TSchBind& b) { return lastMeas(b)->decimalPlaces == 20; }},
        {"a group in small letters", element + R"(<meas id="1" prop="группа1"/>)", 1,
         [](const TSchBind& b) { return b.meas[0]->isGroup && b.sdes[0]->hasGroup; }},
        {"no group", element + R"(<meas id="1" prop="Значение"/>)", 1,
         [](const TSchBind& b) { return !b.meas[0]->isGroup && !b.sdes[0]->hasGroup; }},
        {"a shift keeps it live", element + R"(<meas id="1" shift="-1 day"/>)", 1,
         [](const TSchBind& b) { return b.meas.size() == 1 && b.measAligned.empty(); }},
        {"an alignment to a period reads it once", element + R"(<meas id="1" align="1min"/>)", 1,
         [](const TSchBind& b) {
             // A measurement aligned to a period leaves the live list. The next case shows that
             // "none" does so too, as it differs from the default.
             return b.meas.empty() && b.measAligned[0]->align.value == TSchBindTimeAligns::Min1;
         }},
        {"no alignment is not the default either", element + R"(<meas id="1" align="none"/>)", 1,
         [](const TSchBind& b) { return b.meas.empty() && b.measAligned.size() == 1; }},
        {"an empty format stays empty", element + R"(<time prop="t" format=""/>)", 1,
         [](const TSchBind& b) { return b.times[0]->format.isEmpty(); }},
        {"a second scheme replaces the first", R"(<scheme caption="A" onload="L"/><scheme compiled="yes"/>)",
         1, [](const TSchBind& b) { return b.caption.isEmpty() && b.onload.isEmpty() && !b.compiled; }},
        {"an unknown element", R"(<Meas id="1"/>)", 0, [](const TSchBind& b) { return b.meas.empty(); }},
    };
    for (const Case& c : cases) {
        TSchBind bind(nullptr);
        // The text is split before its last element: what precedes it is read as a document, and
        // the last one is added alone so that its count can be checked. The last element must
        // therefore close itself, or the split would fall on its end tag.
        const int last = c.xml.lastIndexOf(QLatin1Char('<'));
        readBinding(bind, QStringLiteral("<x>%1</x>").arg(c.xml.left(last)));
        // This call must run before the check, which looks at the binding with the last element
        // included. The cursors left by the reading above give that element its owner.
        EXPECT_EQ(addOne(bind, c.xml.mid(last)), c.taken) << c.what;
        EXPECT_TRUE(c.check(bind)) << c.what;
    }
}

TEST(TSchBindTokens, elementsAttachByFileOrderToTheLastKeptOnes)
{
    using Check = std::function<bool(const TSchBind&)>;
    // Refused or misplaced elements are dropped without moving a cursor, so what follows attaches
    // to the last kept object. Several cases set a refused element between two good ones to show
    // this.
    const struct Case {
        const char* what;
        QString xml;
        Check check;
    } cases[] = {
        {"a measurement before any equipment", R"(<sdeobject rtid="1"/><meas id="5"/><time prop="t"/>)",
         [](const TSchBind& b) { return b.meas.empty() && b.times.empty(); }},
        {"equipment before any element", R"(<techobject rtid="2" equip="k"/><link text="a"/>)",
         [](const TSchBind& b) { return b.techs.empty() && b.meas.empty() && b.links.empty(); }},
        {"nesting is not looked at",
         R"(<sdeobject rtid="1"><techobject rtid="2"/></sdeobject><meas id="5"/>)",
         [](const TSchBind& b) { return b.techs[0]->meas.size() == 1; }},
        {"a rejected equipment object leaves the measurement with the one before",
         R"(<sdeobject rtid="1"/><techobject rtid="2"/><techobject rtid="0"/><meas id="5"/>)",
         [](const TSchBind& b) { return b.techs.size() == 1 && b.meas[0]->tech == b.techs[0].get(); }},
        {"a new element keeps the equipment of the one before",
         R"(<sdeobject rtid="1"/><techobject rtid="2"/><sdeobject rtid="3"/><meas id="5" prop="группа"/><time/>)",
         [](const TSchBind& b) {
             // Element 3 is current when the measurement arrives, but equipment 2 is still the
             // current equipment and belongs to element 1. The group mark therefore lands on
             // element 1.
             return b.techs[0]->meas.size() == 1 && b.techs[0]->times.size() == 1
                    && b.sdes[1]->techs.isEmpty() && b.sdes[0]->hasGroup && !b.sdes[1]->hasGroup;
         }},
        {"a link goes to the last element",
         R"(<sdeobject rtid="1"/><techobject rtid="2"/><sdeobject rtid="3"/><link text="a"/>)",
         [](const TSchBind& b) { return b.sdes[0]->links.isEmpty() && b.links[0]->sde == b.sdes[1].get(); }},
        {"a rejected element leaves both cursors",
         R"(<sdeobject rtid="1"/><techobject rtid="2"/><sdeobject rtid="0"/><link text="a"/><techobject rtid="4"/>)",
         [](const TSchBind& b) {
             // The element of rtid 0 is refused, so both the link and equipment 4 go to element 1,
             // which ends with equipment 2 and 4.
             return b.sdes.size() == 1 && b.sdes[0]->links.size() == 1 && b.sdes[0]->techs.size() == 2;
         }},
        {"binding names deep inside the drawing",
         R"(<a><b><sdeobject rtid="1"/></b><c><d><techobject rtid="2"/></d></c></a><e><meas id="3"/></e>)",
         [](const TSchBind& b) { return b.meas.size() == 1 && b.meas[0]->tech->sde == b.sdes[0].get(); }},
    };
    for (const Case& c : cases) {
        TSchBind bind(nullptr);
        // The added root makes one well-formed document of several elements; its name means
        // nothing to the binding.
        readBinding(bind, QStringLiteral("<x>%1</x>").arg(c.xml));
        EXPECT_TRUE(c.check(bind)) << c.what;
    }
}

TEST(TSchBindTokens, aScriptIsTheOneTokenAfterItsStart)
{
    // The source is the single text token that follows the start tag. Text before a child element
    // is one token and the text after it another, so "second" is lost. White space before a CDATA
    // section is a token of its own, which leaves a line break as the source.
    const struct {
        const char* what;
        const char* xml;
        const char* source;
    } cases[] = {
        {"a CDATA section", "<script><![CDATA[if (a < b) x = 1;]]></script>", "if (a < b) x = 1;"},
        {"text with entities", "<script>if (a &lt; b &amp;&amp; c) x = 1;</script>",
         "if (a < b && c) x = 1;"},
        {"an empty element", "<script/>", ""},
        {"an element closed at once", "<script></script>", ""},
        {"text up to the next markup", "<script>first<b/>second</script>", "first"},
        {"white space before a CDATA section", "<script>\n<![CDATA[x = 1;]]></script>", "\n"},
    };
    for (const auto& c : cases) {
        TSchBind bind(nullptr);
        readBinding(bind, QString::fromUtf8(c.xml));
        // A script is kept even when its source is empty, and the assertion guards the access to
        // the first one.
        ASSERT_EQ(bind.scripts.size(), 1u) << c.what;
        EXPECT_EQ(bind.scripts[0]->source, QString::fromUtf8(c.source)) << c.what;
    }
}

TEST(TSchBindTokens, anIdReadsAsTheGeneralReadingOfANumberDoes)
{
    // Plain digits are read on their own; whatever else a file holds reads as it always did: blanks and
    // a sign allowed, anything else 0, and of a number past 32 bits the low 32 kept.
    for (const char* text :
         {"0", "7", "000123", "99999999", "999999999", "1000000000", "2147483647", "2147483648", "4294967297",
          "12345678901234567890", " 12", "12 ", "+5", "-7", "12a", "a12", "", "1.5", "٣"}) {
        // Names the text in a failure message, since the comparison below shows numbers alone.
        SCOPED_TRACE(text);
        const QString value = QString::fromUtf8(text);
        TBindElement element;
        element.attributes.append({u"rtid", value});
        // The expected value comes from Qt's own conversion, cut to 32 bits: 2147483648 turns into
        // -2147483648 and 4294967297 into 1. The twenty-digit text overflows 64 bits as well, for
        // which toLongLong gives 0.
        EXPECT_EQ(BindAttributes::id(element, "rtid"), static_cast<qint32>(value.toLongLong()));
    }
}
