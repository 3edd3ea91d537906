/*
 * Checks how an arch view built from three tables turns raw value bytes into a text with a colour,
 * and a flag number into the same pair. Both tests build the view from one small set of rows and
 * run a list of cases against it. Group names go in through toServerText(), the value itself as
 * bytes laid out for its kind. Before each call the outputs hold junk, so an output left unwritten
 * fails the case.
 */
#include "client/TToolArchView.h"
#include "data/ServerText.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

// Kind 1 fills one byte, kind 2 a little-endian 32-bit integer, and other kinds an eight-byte
// double. The buffer is eight zeroed bytes whatever the kind, so a read of any of these widths
// stays inside it.
QByteArray valueBytes(int kind, double number)
{
    QByteArray bytes(8, '\0');
    if (kind == 1)
        bytes[0] = char(number != 0);
    else if (kind == 2)
        qToLittleEndian(qint32(number), bytes.data());
    else
        qToLittleEndian(number, bytes.data());
    return bytes;
}

/// A site's tables as the server sends them: a group of positions, a group of modes with a flag of its
/// own, and the site's flags.
TToolArchView view()
{
    CNUArray groups{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
    groups.append({NURVar("g-pos"), NURVar(QStringLiteral("Положение"))});
    groups.append({NURVar("g-mode"), NURVar(QStringLiteral("Режим"))});
    CNUArray texts{{"KeyLink", F::Char, 32},
                   {"GroupKey", F::Char, 32},
                   {"value", F::Double},
                   {"text_", F::Memo},
                   {"color", F::Int32}};
    texts.append(
        {NURVar("t1"), NURVar("g-pos"), NURVar(0.0), NURVar(QStringLiteral("Отключено")), NURVar(0x00A000)});
    texts.append(
        {NURVar("t2"), NURVar("g-pos"), NURVar(1.0), NURVar(QStringLiteral("Включено")), NURVar(0xE00000)});
    // This row has a null colour and the next one a zero colour. The cases expect -1 for the null
    // and 0 for the zero, so the two must not be merged.
    texts.append({NURVar("t3"), NURVar("g-mode"), NURVar(2.5), NURVar(QStringLiteral("Половина")),
                  NURVar::null(F::Int32)});
    texts.append({NURVar("t4"), NURVar("g-mode"), NURVar(7.0), NURVar(QStringLiteral("Ремонт")), NURVar(0)});
    CNUArray flags{{"KeyLink", F::Char, 32},
                   {"GroupKey", F::Char, 32},
                   {"flag", F::Int32},
                   {"color", F::Int32},
                   {"text_", F::Memo}};
    flags.append(
        {NURVar("f1"), NURVar::null(F::Char), NURVar(14), NURVar(0xFFC000), NURVar(QStringLiteral("Ниже"))});
    flags.append({NURVar("f2"), NURVar::null(F::Char), NURVar(16), NURVar(0xFF0000),
                  NURVar(QStringLiteral("Авария"))});
    // Flag 16 is listed twice, here for g-mode and above with a null GroupKey, so that the two
    // rows compete for one number.
    flags.append(
        {NURVar("f3"), NURVar("g-mode"), NURVar(16), NURVar(0x0000FF), NURVar(QStringLiteral("Своя"))});
    return TToolArchView(std::move(groups), std::move(texts), std::move(flags));
}

} // namespace

TEST(ArchView, ValuesReadAsTheirGroupNamesThem)
{
    const auto archView = view();
    // A value with no row in its group comes back as its own number with colour -1: 5 reads "5".
    // Kinds 0 and 4 give an empty text even though 1 is listed.
    const struct {
        const char* group;
        int kind;
        double value;
        const char* text;
        int colour;
    } cases[] = {
        {"Положение", 1, 1, "Включено", 0xE00000},
        {"Положение", 1, 0, "Отключено", 0x00A000},
        {"Положение", 2, 1, "Включено", 0xE00000},
        {"Положение", 0x21, 1, "Включено", 0xE00000}, // the high bits of the kind byte say nothing
        {"Положение", 3, 0.0, "Отключено", 0x00A000},
        {"Положение", 2, 5, "5", -1},
        {"Режим", 3, 2.5, "Половина", -1},
        {"Режим", 2, 7, "Ремонт", 0}, // black is a colour
        {"Режим", 3, 2.25, "2.25", -1},
        {"Нет такой", 2, 1, "1", -1},
        {"", 1, 1, "1", -1},
        {"Положение", 0, 1, "", -1},
        {"Положение", 4, 1, "", -1},
    };
    for (const auto& c : cases) {
        int colour = 12345;
        // 0x21 & 0x0F is 1, so the bytes are laid out as kind 1 while the view still receives the
        // whole 0x21.
        const auto bytes = valueBytes(c.kind & 0x0F, c.value);
        const auto text = archView.GetValueText(toServerText(QString::fromUtf8(c.group)), c.kind,
                                                bytes.constData(), colour);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.group << ' ' << c.kind << ' ' << c.value;
        EXPECT_EQ(colour, c.colour) << c.group << ' ' << c.kind << ' ' << c.value;
    }
}

TEST(ArchView, AFlagOfTheGroupComesBeforeTheSites)
{
    const auto archView = view();
    const struct {
        const char* group;
        int flag;
        int colour;
        const char* text;
    } cases[] = {
        {"Положение", 14, 0xFFC000, "Ниже"},   {"Положение", 16, 0xFF0000, "Авария"},
        {"Режим", 16, 0x0000FF, "Своя"},       {"Режим", 14, 0xFFC000, "Ниже"},
        {"Нет такой", 16, 0xFF0000, "Авария"}, {"Положение", 15, -1, ""},
    };
    for (const auto& c : cases) {
        // The last case expects this text to be emptied for an unlisted flag, not left as it was.
        QString text = "old";
        EXPECT_EQ(archView.GetFlagParams(toServerText(QString::fromUtf8(c.group)), c.flag, &text), c.colour)
            << c.group << ' ' << c.flag;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.group << ' ' << c.flag;
    }
    EXPECT_EQ(archView.groups().size(), 2);
    EXPECT_EQ(archView.texts().size(), 4);
    EXPECT_EQ(archView.flags().size(), 3);
}
