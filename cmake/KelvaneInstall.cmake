# SPDX-License-Identifier: BSD-3-Clause
# What a host meets once Kelvane is installed: the core libraries, the Qt
# layer when it is built, the public headers, a CMake package in which the
# Qt layer is a component of its own, pkg-config files for the core and the
# Qt layer, and the tool's manual page.
include(CMakePackageConfigHelpers)

# Public headers are these and every project header they include, so a
# helper that a public header needs is installed with it and no other is.
# The platform stand-in is the host's vocabulary and goes whole.
set(KELVANE_PUBLIC_HEADERS
    platform/*.h containers/*.h
    molecule/CMolecule.h molecule/CMolFile.h molecule/Atom.h molecule/Bond.h molecule/SdRecords.h
    chemistry/PeriodicTable.h storage/CompressedString.h molecule/CAtomGroup.h
    groups/FunctionalGroupCatalogue.h)
if(TARGET kelvane)
    list(APPEND KELVANE_PUBLIC_HEADERS
        qt/*.h dialogs/CDialogMolGroup.h dialogs/CDialogGroupAndNumber.h
        dialogs/CPageFuncGroup.h dialogs/CPageNumberAtoms.h dialogs/KelvaneResources.h module/*.h)
endif()

# kelvane_header_closure(out pattern...): sets out to the headers the
# patterns name (relative to the source tree) and every project header they
# include, directly or not.
function(kelvane_header_closure out)
    set(pending)
    foreach(pattern IN LISTS ARGN)
        file(GLOB matches RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
        list(APPEND pending ${matches})
    endforeach()
    set(closure)
    while(pending)
        list(POP_FRONT pending header)
        if(header IN_LIST closure)
            continue()
        endif()
        list(APPEND closure ${header})
        # A changed include list changes what is installed.
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
        file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
            if(EXISTS ${PROJECT_SOURCE_DIR}/${included})
                list(APPEND pending ${included})
            endif()
        endforeach()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

kelvane_header_closure(installed_headers ${KELVANE_PUBLIC_HEADERS})
# Widgets of the stand-in that only its own sources use.
list(REMOVE_ITEM installed_headers qt/ReportList.h)
foreach(header IN LISTS installed_headers)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvane/${folder})
endforeach()

set(KELVANE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvane)
install(TARGETS kelvane_core kelvane_core_shared
    EXPORT KelvaneCoreTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT KelvaneCoreTargets NAMESPACE Kelvane:: DESTINATION ${KELVANE_CONFIG_DIR})
# The Qt 6 modules a host of the Qt layer needs are those it links publicly.
set(KELVANE_QT_COMPONENTS)
if(TARGET kelvane)
    get_target_property(qt_links kelvane INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS qt_links)
        if(link MATCHES "Qt6::([A-Za-z0-9]+)")
            list(APPEND KELVANE_QT_COMPONENTS ${CMAKE_MATCH_1})
        endif()
    endforeach()
    install(TARGETS kelvane
        EXPORT KelvaneQtTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(EXPORT KelvaneQtTargets NAMESPACE Kelvane:: DESTINATION ${KELVANE_CONFIG_DIR})
endif()

configure_package_config_file(cmake/KelvaneConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfig.cmake
    INSTALL_DESTINATION ${KELVANE_CONFIG_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfigVersion.cmake
    DESTINATION ${KELVANE_CONFIG_DIR})

# The prefix is found from the file's own place, so the installed tree can move.
set(KELVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH KELVANE_PREFIX_FROM_PKGCONFIG
    ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" KELVANE_PREFIX_FROM_PKGCONFIG "${KELVANE_PREFIX_FROM_PKGCONFIG}")
configure_file(cmake/kelvane-core.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kelvane-core.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kelvane-core.pc DESTINATION ${KELVANE_PKGCONFIG_DIR})
if(TARGET kelvane)
    # The public headers of the Qt layer include Qt's, so its modules are
    # required, not private.
    list(TRANSFORM KELVANE_QT_COMPONENTS PREPEND Qt6 OUTPUT_VARIABLE KELVANE_QT_PKGCONFIG_MODULES)
    list(JOIN KELVANE_QT_PKGCONFIG_MODULES " " KELVANE_QT_PKGCONFIG_MODULES)
    configure_file(cmake/kelvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kelvane.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kelvane.pc DESTINATION ${KELVANE_PKGCONFIG_DIR})
endif()

if(TARGET kelvane_tool)
    # The build's copy, for the test that holds the page to the tool's help.
    configure_file(app/kelvane.1.in ${CMAKE_CURRENT_BINARY_DIR}/kelvane.1 @ONLY)
    # The installed copy names the files where they are installed, and
    # `cmake --install --prefix` chooses that place only at install time.
    install(CODE "
        set(PROJECT_VERSION ${PROJECT_VERSION})
        if(IS_ABSOLUTE \"${CMAKE_INSTALL_LIBDIR}\")
            set(CMAKE_INSTALL_FULL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
        else()
            set(CMAKE_INSTALL_FULL_LIBDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
        endif()
        set(page \"${CMAKE_CURRENT_BINARY_DIR}/installed/kelvane.1\")
        configure_file(\"${PROJECT_SOURCE_DIR}/app/kelvane.1.in\" \"\${page}\" @ONLY)
        # Compressed without name or time, as Debian keeps manual pages.
        execute_process(COMMAND gzip -9nf \"\${page}\" COMMAND_ERROR_IS_FATAL ANY)
        file(INSTALL \"\${page}.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    ")
endif()
