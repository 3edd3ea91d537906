# The module's own catalogue is compiled from its source and Qt's is taken from the installed toolkit;
# both are built into the plug-in beside the icons, under ":/res/".

qt5_add_translation(vor_catalogue ${CMAKE_CURRENT_LIST_DIR}/translations_VorScheme_ru.ts)

get_target_property(vor_qmake Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${vor_qmake} -query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE vor_qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(vor_qt_catalogue ${vor_qt_translations}/qtbase_ru.qm)
if(NOT EXISTS ${vor_qt_catalogue})
    message(FATAL_ERROR "Qt's Russian catalogue ${vor_qt_catalogue} is missing (package qttranslations5-l10n)")
endif()

set(vor_catalogues_qrc ${CMAKE_CURRENT_BINARY_DIR}/VorSchemeTranslations.qrc)
file(CONFIGURE OUTPUT ${vor_catalogues_qrc} CONTENT [[<RCC>
    <qresource prefix="/res">
        <file alias="translations_VorScheme_ru.qm">${vor_catalogue}</file>
        <file alias="qtbase_ru.qm">${vor_qt_catalogue}</file>
    </qresource>
</RCC>
]])
qt5_add_resources(vor_catalogue_sources ${vor_catalogues_qrc})
target_sources(VorScheme PRIVATE ${vor_catalogue_sources})
