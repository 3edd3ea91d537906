/*
 * Checks the file name that pngExportName builds from a scheme's name and a time, with no picture
 * drawn.
 */
#include "viewer/controls/TSchPngExport.h"

#include <gtest/gtest.h>

namespace {

TEST(PngExport, NamesThePictureAfterTheSchemeAndTheMoment)
{
    const QDateTime time(QDate(2024, 2, 1), QTime(10, 5, 9));
    struct Case {
        const char* scheme;
        const char* name;
    };
    // Each ".xsde" is cut out in either case, also in mid-name, while a trailing underscore stays:
    // "PS1_" plus "_01" gives two.
    const Case cases[] = {
        {"PS1.xsde_", "PS1__01_02_2024_10_05_09"},
        {"PS1.XSDE", "PS1_01_02_2024_10_05_09"},
        {"a.xsde.b.Xsde_", "a.b__01_02_2024_10_05_09"},
        {"Подстанция", "Подстанция_01_02_2024_10_05_09"},
        {"", "_01_02_2024_10_05_09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pngExportName(QString::fromUtf8(c.scheme), time), QString::fromUtf8(c.name)) << c.scheme;
}

} // namespace
