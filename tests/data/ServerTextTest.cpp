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
