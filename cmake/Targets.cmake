# A folder is a target: every source below it belongs to it.

set(VOR_CORE_HEADERS
    <algorithm> <functional> <map> <memory> <optional> <unordered_map> <vector>
    <QDateTime> <QDir> <QHash> <QMap> <QObject> <QSet> <QStringList> <QThread> <QVariant>)
set(VOR_WIDGET_HEADERS ${VOR_CORE_HEADERS}
    <QAction> <QApplication> <QBoxLayout> <QGraphicsItem> <QGraphicsScene> <QGraphicsView> <QLabel>
    <QMainWindow> <QMenu> <QPointer> <QPushButton> <QTimer> <QTreeWidget> <QtEvents>)

function(vor_add_folder_sources target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    target_sources(${target} PRIVATE ${sources})
    set_target_properties(${target} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    # Ninja runs moc again only when a header that moc has already seen changes; a header that the glob
    # has just found would be left out until the build folder is made anew.
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(before "")
    if(EXISTS ${listed})
        file(READ ${listed} before)
    endif()
    if(NOT before STREQUAL "${sources}")
        file(WRITE ${listed} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# vor_add_library(<name> [WIDGETS] [INCLUDE <dir>] [PUBLIC <library>...] [PRIVATE <library>...])
# Headers are included from the parent folder ("data/NUArray.h") unless INCLUDE names another root.
function(vor_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg WIDGETS INCLUDE "PUBLIC;PRIVATE")
    if(NOT arg_INCLUDE)
        cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH arg_INCLUDE)
    endif()
    add_library(${name} SHARED)
    vor_add_folder_sources(${name})
    target_include_directories(${name} PUBLIC ${arg_INCLUDE})
    target_link_libraries(${name} PUBLIC Qt5::Core ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt5::Widgets)
        target_precompile_headers(${name} PRIVATE ${VOR_WIDGET_HEADERS})
    else()
        target_precompile_headers(${name} PRIVATE ${VOR_CORE_HEADERS})
    endif()
endfunction()

# vor_add_tests(<name> <library>...)
function(vor_add_tests name)
    add_executable(${name})
    vor_add_folder_sources(${name})
    target_link_libraries(${name} PRIVATE VorTestMain ${ARGN})
    target_precompile_headers(${name} PRIVATE ${VOR_WIDGET_HEADERS} <QTest> <gmock/gmock.h>
        [["support/Printers.h"]] [["support/QtWaits.h"]])
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        TEST_PREFIX ${name}. PROPERTIES TIMEOUT 240)
endfunction()
