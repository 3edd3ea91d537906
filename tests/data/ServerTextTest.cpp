#include "data/ServerText.h"

#include <gtest/gtest.h>

TEST(ServerText, textsTravelInWindows1251)
{
    const QString text = "Ошибка при загрузке схемы";
    const QByteArray bytes = toServerText(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes.left(2).toHex(), "cef8");
    EXPECT_EQ(fromServerText(bytes), text);
}

// Names of networks from elsewhere: Greek, Chinese, a sign outside the basic plane, and a text that
// looks like a reference itself. Each comes back whole; Windows-1251 texts travel as they always have.
TEST(ServerText, whatWindows1251LacksTravelsAsReferencesAndComesBackWhole)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"Υποσταθμός 7", "&#933;&#960;&#959;&#963;&#964;&#945;&#952;&#956;&#972;&#962; 7"},
        {"变电站 — ПС", "&#21464;&#30005;&#31449; \x97 \xcf\xd1"},
        {QString::fromUtf8("\xf0\x9f\x94\x8c"), "&#128268;"},
        {"R&D &#65; &#", "R&D &#38;#65; &#38;#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toServerText(c.text), c.bytes) << c.text.toStdString();
        const QByteArray utf8 = c.text.toUtf8();
        EXPECT_EQ(toServerText(utf8.constData(), utf8.size()), c.bytes) << c.text.toStdString();
        EXPECT_EQ(fromServerText(c.bytes), c.text) << c.text.toStdString();
    }
    // Bytes that are not plain UTF-8 mean what the toolkit decodes them to.
    for (const QByteArray bytes :
         {"\xd0\x9f\xd0", "\xc0\x80", "\xed\xa0\x80", "\xef\xbb\xbf\xd0\x9f", "\xef\xbf\xbe", "\xff"})
        EXPECT_EQ(toServerText(bytes.constData(), bytes.size()), toServerText(QString::fromUtf8(bytes)))
            << bytes.toHex().constData();
    for (const QString& plain : {QString("K0001A"), QString("R&D #1"), QString()}) {
        const QByteArray utf8 = plain.toUtf8();
        EXPECT_EQ(toServerText(utf8.constData(), utf8.size()), toServerText(plain)) << plain.toStdString();
        EXPECT_EQ(fromServerText(utf8), plain) << plain.toStdString();
    }
    // What no writer of ours makes stays as it came.
    for (const QByteArray bytes : {"&#;", "&#12", "&#55296;", "&#99999999;", "a&#b;"})
        EXPECT_EQ(fromServerText(bytes), QString::fromLatin1(bytes)) << bytes.constData();
}
