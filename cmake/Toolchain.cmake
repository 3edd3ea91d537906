# How everything is compiled and where it lands.

set(VOR_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fno-semantic-interposition)
add_compile_definitions(QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x050F00)

if(VOR_SANITIZERS)
    add_compile_options(-fsanitize=${VOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # GCC's check of the dynamic type misreads the object of a call through a member pointer taken from
    # a table, and reports a fault in sound code; the address sanitizer catches a call on a dead object.
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND VOR_SANITIZERS MATCHES undefined)
        add_compile_options(-fno-sanitize=vptr)
    endif()
    add_link_options(-fsanitize=${VOR_SANITIZERS})
else()
    # A library may call only what it links; this is what keeps the layers apart.
    add_link_options(LINKER:--no-undefined)
endif()

find_program(VOR_MOLD mold)
if(VOR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(VOR_CCACHE ccache)
if(VOR_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VOR_CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()
