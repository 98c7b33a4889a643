# SPDX-License-Identifier: BSD-3-Clause
# The API reference from the installed headers, with the guide as its main
# page: the target docs, when Doxygen is found; once built, it is installed.
find_package(Doxygen QUIET)
find_program(AWK_EXECUTABLE NAMES awk mawk gawk)
if(NOT DOXYGEN_FOUND OR NOT AWK_EXECUTABLE)
    return()
endif()

set(KELVANE_DOCS_DIR ${CMAKE_CURRENT_BINARY_DIR}/docs)
# Every public member has its line: a warning, printed on the build's
# output, fails the build once the whole reference is written.
set(KELVANE_DOCS_WARN_AS_ERROR FAIL_ON_WARNINGS)
set(KELVANE_DOCS_INPUT "\"${PROJECT_SOURCE_DIR}/docs/guide.md\"")
foreach(header IN LISTS installed_headers)
    string(APPEND KELVANE_DOCS_INPUT " \"${PROJECT_SOURCE_DIR}/${header}\"")
endforeach()
configure_file(docs/Doxyfile.in ${KELVANE_DOCS_DIR}/Doxyfile @ONLY)

file(GLOB docs_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/*)
list(TRANSFORM installed_headers PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE docs_headers)
add_custom_command(OUTPUT ${KELVANE_DOCS_DIR}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${KELVANE_DOCS_DIR}/html
    COMMAND Doxygen::doxygen ${KELVANE_DOCS_DIR}/Doxyfile
    DEPENDS ${docs_headers} ${docs_images} docs/guide.md docs/doc-comments.awk ${KELVANE_DOCS_DIR}/Doxyfile
    WORKING_DIRECTORY ${KELVANE_DOCS_DIR}
    COMMENT "API reference"
    VERBATIM)
add_custom_target(docs DEPENDS ${KELVANE_DOCS_DIR}/html/index.html)
# Installed when built: a package build runs the target first.
install(DIRECTORY ${KELVANE_DOCS_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane/html OPTIONAL)
