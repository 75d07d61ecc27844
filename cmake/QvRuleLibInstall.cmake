# Installation of what a host uses: the shared library (the DLL in bin/, its
# import library in lib/), the public headers under
# include/QvZjQd2YsRuleLib/, and a CMake package with version file.
include(CMakePackageConfigHelpers)

set(QV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QvZjQd2YsRuleLib)

file(GLOB QV_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)

install(TARGETS QvZjQd2YsRuleLib
    EXPORT QvZjQd2YsRuleLibTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
        NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(FILES ${QV_PUBLIC_HEADERS}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QvZjQd2YsRuleLib
    COMPONENT Development)
install(EXPORT QvZjQd2YsRuleLibTargets
    NAMESPACE QvZjQd2YsRuleLib::
    DESTINATION ${QV_PACKAGE_DIR}
    COMPONENT Development)

configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/QvZjQd2YsRuleLibConfig.cmake.in
    ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLibConfig.cmake
    INSTALL_DESTINATION ${QV_PACKAGE_DIR})
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLibConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLibConfig.cmake
        ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLibConfigVersion.cmake
    DESTINATION ${QV_PACKAGE_DIR}
    COMPONENT Development)
