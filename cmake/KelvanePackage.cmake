# SPDX-License-Identifier: BSD-3-Clause
# A Debian package of the installed tree: `cpack -G DEB` in a Release build
# configured with -DCMAKE_INSTALL_PREFIX=/usr (scripts/make-deb.sh does both).
# Library dependencies come from dpkg-shlibdeps; the fonts and the Qt
# platform plugins are loaded at run time, where it cannot see them.
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "Kelvane")
set(CPACK_PACKAGE_CONTACT "Kelvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "The Kelvane library reads V2000 molfiles into a molecule model, computes hydrogens, formula, weight, rings and a bond report, draws 2D structure diagrams and stores molfile text in a compressed printable form. This package holds the libraries (the core without Qt, the Qt layer), the kelvane tool with its drawing module, the headers, the CMake package, the pkg-config file and the Python package kelvane.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libbz2-dev, qt6-base-dev, qt6-svg-dev")
# The Python module is built for one interpreter's version.
if(KELVANE_PYTHON_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${KELVANE_PYTHON_DEPENDS}")
    string(APPEND CPACK_DEBIAN_PACKAGE_SUGGESTS ", python3-distributed")
endif()
include(CPack)

# The Debian copyright file, in the machine-readable format, with the
# licence text taken from LICENSE so the two cannot drift apart.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kelvane_licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" kelvane_notice "${kelvane_licence}")
set(kelvane_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" kelvane_terms "${kelvane_licence}")
string(REGEX REPLACE "\n+$" "" kelvane_terms "${kelvane_terms}")
string(REPLACE "\n\n" "\n.\n" kelvane_terms "${kelvane_terms}")
string(REPLACE "\n" "\n " kelvane_terms " ${kelvane_terms}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: kelvane\n\n"
    "Files: *\nCopyright: ${kelvane_holder}\nLicense: BSD-3-Clause\n\n"
    "License: BSD-3-Clause\n${kelvane_terms}\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvane)
