/*
 * Loads the two Russian catalogues from the built-in resources and looks up sample strings in them
 * directly, without installing a translator in an application.
 */
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(Catalogue, TheModuleAndQtCataloguesLoadFromTheResourcesAndSpeakRussian)
{
    QTranslator module;
    ASSERT_TRUE(module.load(QStringLiteral(":/res/translations_VorScheme_ru.qm"), QStringLiteral(".")));
    // The source text is the lookup key and must match letter for letter, including its spelling
    // and trailing spaces; a changed source string loses its translation.
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"Open Scheme", "Открыть схему"},
        {"Open Scheme File", "Открыть файл схемы"},
        {"Scheme Files (*.xsde_)", "Файлы схем (*.xsde_)"},
        {"Scheme Files (*.xml)", "Файлы схем (*.xml)"},
        {"Images (*.xsde_)", "Файлы схем (*.xsde_)"},
        {"Acknowleage all", "Квитировать все"},
        {"Wheel Down", "Прокрутка вниз"},
        {"Days : ", "Сутки :"},
        {"OK", "ОК"},
        {"Set mark", "Установить пометку"},
        {"List of marks: ", "Список пометок:"},
        {"Comment: ", "Примечание:"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(module.translate("QObject", row.source), QString::fromUtf8(row.shown)) << row.source;
    // A translator returns an empty string when it has no entry, and the caller then shows the
    // source text.
    EXPECT_TRUE(module.translate("CVorSchemeView", "Ctrl+O").isEmpty()) << "key names stay as written";

    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral(":/res/qtbase_ru.qm"), QStringLiteral(".")));
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

} // namespace
