# SPDX-License-Identifier: BSD-3-Clause
# The Qt side: the drawing and windowing stand-in on Qt (qt/), the
# dialogs and the module start-up, as the shared library Kelvane::Kelvane on
# top of Kelvane::core. Sources are globbed per folder, so a new file in one
# of them needs no edit here.
set(KELVANE_QT_DIRS qt dialogs module)
set(KELVANE_QT_SOURCES)
set(KELVANE_QT_HEADERS)
foreach(dir IN LISTS KELVANE_QT_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.qrc)
    file(GLOB dir_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND KELVANE_QT_SOURCES ${dir_sources})
    list(APPEND KELVANE_QT_HEADERS ${dir_headers})
endforeach()

add_library(kelvane SHARED ${KELVANE_QT_SOURCES} ${KELVANE_QT_HEADERS})
add_library(Kelvane::Kelvane ALIAS kelvane)
set_target_properties(kelvane PROPERTIES
    OUTPUT_NAME Kelvane
    EXPORT_NAME Kelvane
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    AUTOMOC ON
    AUTORCC ON
    # Only what the public headers mark KELVANE_API is exported.
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
# On the shared core, so that a program using both layers holds one copy of
# the core's process-wide state (message handlers, tables).
target_link_libraries(kelvane PUBLIC Kelvane::core_shared Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg)
# PNG pictures are deflated by ISA-L.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ISAL REQUIRED IMPORTED_TARGET libisal)
target_link_libraries(kelvane PRIVATE PkgConfig::ISAL)
kelvane_warnings(kelvane)
