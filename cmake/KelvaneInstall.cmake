include(CMakePackageConfigHelpers)

foreach(header IN LISTS KELVANE_CORE_HEADERS KELVANE_QT_HEADERS)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(folder ${relative} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvane/${folder})
endforeach()

install(TARGETS ${KELVANE_INSTALL_TARGETS}
    EXPORT KelvaneTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT KelvaneTargets
    NAMESPACE Kelvane::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvane)

configure_package_config_file(cmake/KelvaneConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvane)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/KelvaneConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kelvane)

configure_file(cmake/kelvane-core.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kelvane-core.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kelvane-core.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
