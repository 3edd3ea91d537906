/*
 * Gives argument lists to parseHostOptions() and checks either the options it returns or the
 * Russian message it fails with, then checks the help text.
 */
#include "host/THostOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptions, ReadsEveryOptionInBothSpellings)
{
    // Two options take their value from the next argument and two after an equals sign, with
    // Cyrillic in both forms.
    const auto options = parseHostOptions({"--site", "/srv/площадка", "--scheme=ПС 110.xsde_",
                                           "--workstations", "3", "--screenshot=/tmp/окно.png"});
    ASSERT_TRUE(options) << options.error().toStdString();
    EXPECT_EQ(options->site, "/srv/площадка");
    EXPECT_EQ(options->scheme, "ПС 110.xsde_");
    EXPECT_EQ(options->workstations, 3);
    EXPECT_EQ(options->screenshot, "/tmp/окно.png");
    EXPECT_FALSE(options->help);

    const auto defaults = parseHostOptions({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->workstations, 1);
    EXPECT_TRUE(defaults->site.isEmpty() && defaults->scheme.isEmpty() && defaults->screenshot.isEmpty());
    EXPECT_TRUE(parseHostOptions({"--help"})->help);
}

TEST(HostOptions, MistakesAreNamedInRussian)
{
    const struct {
        QStringList arguments;
        // Only a part of the message, matched with contains(). The numbers 0 and 17 lie just
        // outside the accepted range of 1 to 16, and an empty value after the equals sign counts
        // as none given.
        QString said;
    } cases[] = {
        {{"--site"}, "Для --site не задано значение."},
        {{"--scheme="}, "Для --scheme не задано значение."},
        {{"--workstations", "0"}, "от 1 до 16, а не «0»"},
        {{"--workstations", "17"}, "от 1 до 16, а не «17»"},
        {{"--workstations=два"}, "а не «два»"},
        {{"--help=yes"}, "Параметр --help не принимает значения."},
        {{"--colour", "red"}, "Неизвестный параметр «--colour»"},
        {{"scheme.xsde_"}, "Непонятный аргумент «scheme.xsde_»"},
    };
    for (const auto& [arguments, said] : cases) {
        const auto options = parseHostOptions(arguments);
        ASSERT_FALSE(options) << arguments.join(' ').toStdString();
        EXPECT_TRUE(options.error().contains(said)) << options.error().toStdString();
    }
}

TEST(HostOptions, HelpNamesEveryOptionWithinEightyColumns)
{
    const QString help = hostHelp();
    for (const char* option : {"--site", "--scheme", "--workstations", "--screenshot", "--help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.contains("Рабочее место диспетчера"));
    // QString::size() counts UTF-16 units, not bytes, so a Cyrillic letter takes one column of the
    // eighty, not two.
    for (const QString& line : help.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

} // namespace
