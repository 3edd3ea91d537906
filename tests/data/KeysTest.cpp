/*
 * Generates a thousand keys and checks that each is a letter followed by 31 letters or digits, and
 * that no two are alike.
 */
#include "data/Keys.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(Keys, newKeyIsAnIdentifierOf32LettersAndDigits)
{
    const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9]{31}$");
    QSet<QByteArray> keys;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray key = GenGuid32();
        ASSERT_TRUE(identifier.match(QString::fromLatin1(key)).hasMatch()) << key.constData();
        // Folding to upper case makes keys that differ only in letter case collide, so the final
        // count also proves them distinct without regard to case.
        keys.insert(key.toUpper());
    }
    EXPECT_EQ(keys.size(), 1000);
}
