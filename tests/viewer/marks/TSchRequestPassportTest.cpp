/*
 * Checks how the XML of a repair request becomes captioned rows for display.
 * TSchRequestPassport::read turns known elements into rows, putting codes into words and day
 * counts into dates, and reports through complete whether the XML was read to its proper end. The
 * helpers date and workContent are also tested directly, since their edge cases are easier to see
 * without a document around them.
 */
#include "viewer/marks/TSchRequestPassport.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of the printed type. Row belongs to a global
// class, so this stands outside the unnamed namespace; inside it, failures would not print the
// rows as text.
static void PrintTo(const TSchRequestPassport::Row& row, std::ostream* out)
{
    *out << '{' << row.caption.toStdString() << ", " << row.value.toStdString() << '}';
}

namespace {

using Row = TSchRequestPassport::Row;

TEST(TSchRequestPassportTest, ReadsTheKnownElementsInTheirOrderAndInWords)
{
    // SelfNum is found although it is nested in Head, and Unknown gives no row. An unlisted code
    // such as dsMaybe passes through unchanged, while a date that is zero or no number shows as "
    // - ".
    const QString request = QStringLiteral(R"(<?xml version="1.0"?>
<Request>
  <Head><SelfNum>П-118</SelfNum><Unknown>x</Unknown></Head>
  <WorkState>wsOpened</WorkState>
  <UserState>usAllowed</UserState>
  <CatId>50</CatId>
  <RepTypeId>43</RepTypeId>
  <DevState>dsMaybe</DevState>
  <CrDate>45000.5</CrDate>
  <PlanDBeg>0</PlanDBeg>
  <PlanDEnd>скоро</PlanDEnd>
  <DevName>В-110 Т1</DevName>
  <AlienNum/>
  <PermRepDBeg></PermRepDBeg>
</Request>)");
    const auto passport = TSchRequestPassport::read(request, QStringLiteral("Выключатель 110 кВ Т1"));
    EXPECT_TRUE(passport.complete);
    const std::vector<Row> expected = {
        {"Свой номер", "П-118"},
        {"Состояние работ", "Открытая"},
        {"Состояние заявки", "Разрешена"},
        {"Категория заявки", "Неотложная"},
        {"Вид ремонта", "Текущий ремонт"},
        {"Состояние оборудования", "dsMaybe"},
        {"Дата создания", "2023.03.15 12:00:00"},
        {"Плановое время начало", " - "},
        {"Плановое время конец", " - "},
        {"Оборудование", "В-110 Т1 (Выключатель 110 кВ Т1)"},
        // An empty element takes the blanks that follow it, up to the next tag.
        {"Чужой номер", "\n  "},
        {"Разрешенное время начало", " - "},
    };
    EXPECT_EQ(passport.rows, expected);
}

TEST(TSchRequestPassportTest, NamesTheEquipmentOnlyWhenItSaysMore)
{
    const QString request = QStringLiteral("<r><DevName>В-110 Т1</DevName><RepTypeId>999</RepTypeId></r>");
    // Neither a name equal to DevName nor a null one may add the bracketed part.
    for (const QString& name : {QStringLiteral("В-110 Т1"), QString()}) {
        const auto passport = TSchRequestPassport::read(request, name);
        ASSERT_EQ(passport.rows.size(), 2u);
        EXPECT_EQ(passport.rows[0].value, "В-110 Т1");
        EXPECT_EQ(passport.rows[1].value, "999") << "an unknown repair code stays as it is";
    }
}

TEST(TSchRequestPassportTest, MalformedXmlKeepsTheRowsBeforeTheFaultAndIsIncomplete)
{
    const auto broken = TSchRequestPassport::read(QStringLiteral("<r><SelfNum>7</SelfNum><CrDate>1</r>"), {});
    EXPECT_FALSE(broken.complete);
    ASSERT_EQ(broken.rows.size(), 2u);
    EXPECT_EQ(broken.rows[0].value, "7");
    // The wrong closing tag comes after the text "1" was read, so its row is kept. Day 0 is
    // 1899.12.30, which makes day 1 the 31st.
    EXPECT_EQ(broken.rows[1].value, "1899.12.31 00:00:00");
    EXPECT_FALSE(TSchRequestPassport::read(QStringLiteral("not xml at all"), {}).complete);
    EXPECT_FALSE(TSchRequestPassport::read(QStringLiteral("<r><SelfNum>7</SelfNum>"), {}).complete);
}

TEST(TSchRequestPassportTest, DatesCountDaysAndRoundToTheSecond)
{
    EXPECT_EQ(TSchRequestPassport::date("45000.5"), "2023.03.15 12:00:00");
    // A day has 86400 seconds: 0.0000057 of it is 0.492 s and rounds down, 0.0000058 is 0.501 s
    // and rounds up.
    EXPECT_EQ(TSchRequestPassport::date("45000.0000057"), "2023.03.15 00:00:00");
    EXPECT_EQ(TSchRequestPassport::date("45000.0000058"), "2023.03.15 00:00:01");
    // The fraction of a negative number also counts backwards: 1.25 days before 1899.12.30 00:00
    // is 18:00 on the 28th.
    EXPECT_EQ(TSchRequestPassport::date("-1.25"), "1899.12.28 18:00:00");
    EXPECT_EQ(TSchRequestPassport::date("0"), " - ");
    EXPECT_EQ(TSchRequestPassport::date(""), " - ");
    EXPECT_EQ(TSchRequestPassport::date("inf"), " - ");
    EXPECT_EQ(TSchRequestPassport::date("2958465.5"), "9999.12.31 12:00:00");
    EXPECT_EQ(TSchRequestPassport::date("-657434"), "0100.01.01 00:00:00");
    // The first two are one day past either end of the accepted range, years 100 to 9999. The huge
    // ones must be refused as well, not overflow into some date.
    for (const char* beyond : {"2958466", "-657435", "8.88889e+79", "-1e300"})
        EXPECT_EQ(TSchRequestPassport::date(beyond), " - ") << beyond;
}

TEST(TSchRequestPassportTest, TheWorkContentIsAPairOfTheComment)
{
    EXPECT_EQ(TSchRequestPassport::workContent("Author=Иванов;NotesWorkContent=Замена привода;x=1").value,
              "Замена привода");
    // Text without the NotesWorkContent name gives an empty value and is not taken as the content
    // itself.
    EXPECT_EQ(TSchRequestPassport::workContent("Замена привода").value, "");
    EXPECT_EQ(TSchRequestPassport::workContent("").caption, "Содержание работ");
}

} // namespace
