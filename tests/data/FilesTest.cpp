/*
 * Checks that pathInside keeps names below a folder even through symbolic links, and that files
 * can be written, read back and time stamped. SetUp builds a fresh temporary tree for each test,
 * with one link that stays within site, one that leads out of it and one whose target is missing.
 * The tests then work on real paths below site.
 */
#include "data/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class Files : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        site = root.filePath("site");
        ASSERT_TRUE(QDir().mkpath(site + "/forms"));
        ASSERT_TRUE(QDir().mkpath(root.filePath("outside")));
        ASSERT_TRUE(QFile::link(root.filePath("outside"), site + "/away"));
        ASSERT_TRUE(QFile::link(site + "/forms", site + "/near"));
        // The target is never created, so the link exists while nothing stands behind it. Both the
        // link itself and a path through it must be refused.
        ASSERT_TRUE(QFile::link(root.filePath("nowhere"), site + "/dangling"));
    }

    QTemporaryDir root;
    QString site;
};

TEST_F(Files, nameFromOutsideNeverLeavesItsFolder)
{
    struct Case {
        const char* name;
        const char* inside; ///< Null: refused.
    };
    const Case cases[] = {
        {"forms/a.xsde", "forms/a.xsde"},
        {"forms/./b/../a.xsde", "forms/a.xsde"},
        {"new/deeper/c.txt", "new/deeper/c.txt"},
        {"near/a.xsde", "near/a.xsde"},
        {"", nullptr},
        {".", nullptr},
        {"/etc/passwd", nullptr},
        {"../site2/x", nullptr},
        {"forms/../../x", nullptr},
        {"away/x", nullptr},
        {"away", nullptr},
        {"dangling", nullptr},
        {"dangling/x", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> path = pathInside(site, c.name);
        // The expected path is cleaned but not resolved: near/a.xsde stays under near, although
        // the link leads to forms.
        if (c.inside)
            EXPECT_EQ(path, QDir::cleanPath(site + '/' + c.inside)) << c.name;
        else
            EXPECT_EQ(path, std::nullopt) << c.name;
    }
    // Built as a QString because a plain C string in the table would end at the zero character and
    // pass as "a".
    EXPECT_EQ(pathInside(site, QString("a") + QChar(0) + "b"), std::nullopt);
}

TEST_F(Files, writtenFileIsReadBackAndItsFoldersAreMade)
{
    // SetUp makes forms but not .xsde_, so the first write has to create that folder. The second
    // must replace the content, not append to it.
    const QString path = site + "/forms/.xsde_/one.xsde_";
    ASSERT_TRUE(writeFile(path, "first"));
    ASSERT_TRUE(writeFile(path, "second"));
    EXPECT_EQ(readFile(path), QByteArray("second"));
    EXPECT_EQ(readFile(site + "/forms/none"), std::nullopt);
    EXPECT_EQ(readFile(site + "/forms"), std::nullopt);
}

TEST_F(Files, modificationTimeReadsBackEqual)
{
    const QString path = site + "/forms/a.xsde";
    ASSERT_TRUE(writeFile(path, "x"));
    // The 345 milliseconds make the comparison fail if the time is kept in whole seconds only.
    const QDateTime time(QDate(2024, 3, 1), QTime(10, 11, 12, 345), Qt::UTC);
    ASSERT_TRUE(QSetFileTime(path, time));
    EXPECT_EQ(QFileInfo(path).lastModified(), time);
    EXPECT_FALSE(QSetFileTime(site + "/forms/none", time));
}
