#include "viewer/operator/TSchServerMenu.h"

#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

CNUArray menuTable(const std::vector<std::vector<NURVar>>& rows)
{
    return recordsOf({{"id", F::Int32},
                      {"parent_id", F::Int32},
                      {"begin_group", F::Bool},
                      {"caption", F::Memo},
                      {"action", F::Int32},
                      {"enabled", F::Bool}},
                     rows);
}

QStringList shape(const std::vector<TSchServerMenuEntry>& entries)
{
    QStringList lines;
    for (const auto& e : entries)
        lines << QStringLiteral("%1<%2%3%4%5 %6")
                     .arg(e.id)
                     .arg(e.parentId)
                     .arg(e.separatorBefore ? "|" : "")
                     .arg(e.command ? "!" : "")
                     .arg(e.enabled ? "" : "-")
                     .arg(e.caption);
    return lines;
}

TEST(ServerMenu, ParentsComeFirstAndBrokenRecordsLeaveTheirSubtreesOut)
{
    const NURVar none = NURVar::null(F::Int32);
    const CNUArray table = menuTable({
        {5, 2, false, QString("под-пункт"), 1, true}, // its parent is listed later
        {2, 0, true, QString("Меню"), 0, true},
        {3, 0, false, "", 4},                            // no "enabled" value: a null bool disables
        {7, 3, false, QString("под командой"), 1, true}, // a command holds nothing
        {8, none, false, QString("без родителя"), 1, true},
        {9, 42, false, QString("родителя нет"), 1, true},
        {10, 11, false, QString("цикл"), 1, true}, // 10 and 11 are each other's parent
        {11, 10, false, QString("цикл"), 1, true},
        {12, 12, false, QString("сам себе"), 0, true},
        {13, 2, false, QString("пустое"), 0, true},
    });
    EXPECT_EQ(shape(serverMenuEntries(table)),
              QStringList({"2<0| Меню", "5<2! под-пункт", "3<0!-  ", "13<2 пустое"}));
}

TEST(ServerMenu, AnEntryWithoutAnEnabledFieldShowsEnabled)
{
    const CNUArray table =
        recordsOf({{"id", F::Int32}, {"parent_id", F::Int32}, {"action", F::Int32}}, {{1, 0, 6}});
    const auto entries = serverMenuEntries(table);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_TRUE(entries[0].command);
    EXPECT_EQ(entries[0].caption, QStringLiteral(" "));
}

TEST(ServerMenu, ParametersBecomeTypedArgumentsOrOneRawText)
{
    EXPECT_TRUE(serverMenuArguments(NURVar::null(F::Memo)).empty());
    const CVar::Array raw = serverMenuArguments(NURVar(toServerText("просто текст")));
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].toString(), QStringLiteral("просто текст"));

    const CVar::Array typed = serverMenuArguments(
        NURVar(toServerText("INT=12,dbl=2.5,STR=Фидер,TIM=2026-12-29T10:00:00Z,DAT=x,XYZ=1")));
    ASSERT_EQ(typed.size(), 6u);
    EXPECT_EQ(typed[0].type(), CVarType::Int);
    EXPECT_EQ(typed[0].toInt(), 12);
    EXPECT_DOUBLE_EQ(typed[1].toDouble(), 2.5);
    EXPECT_EQ(typed[2].toString(), QStringLiteral("Фидер"));
    EXPECT_DOUBLE_EQ(typed[3].toDouble(), 1798538400.0);
    EXPECT_EQ(typed[4].type(), CVarType::Empty) << "an unparsable time";
    EXPECT_EQ(typed[5].type(), CVarType::Empty) << "an unknown key";
}

TEST(ServerMenu, EveryFieldOfAResultRowHasAText)
{
    const CNUArray table =
        recordsOf({{"b", F::Bool},
                   {"bin", F::Binary},
                   {"i", F::Int32},
                   {"t", F::Double},
                   {"s", F::Memo},
                   {"n", F::Int32}},
                  {{true, NURVar::binary("\x01\x02"), 7, 1798538400.25, QString("текст")}});
    EXPECT_EQ(serverMenuRowTexts(*table.at(0), table.fieldCount()),
              QStringList({"Да", "", "7", "1.79854e+09", "текст", ""}));
}

} // namespace
