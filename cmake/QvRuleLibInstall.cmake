# SPDX-License-Identifier: MIT
# Installation, in the places of GNUInstallDirs:
# - what a host uses: the shared library (the DLL in bin/, its import
#   library in lib/), the public headers under include/QvZjQd2YsRuleLib/, a
#   CMake package with version file and a pkg-config file;
# - the documentation in share/doc/QvZjQd2YsRuleLib/, laid out as in the
#   source tree so that its links hold: README.md and CHANGELOG.md at the
#   top, the pages and the host example under docs/, and the sample rule
#   files under examples/rules/ (what the examples in the pages run on).
# rulelib, its manual page and its completion are installed by
# tools/rulelib.
include(CMakePackageConfigHelpers)

set(QV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QvZjQd2YsRuleLib)
set(QV_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

file(GLOB QV_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/QvZjQd2YsRuleLib/*.h)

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

# The pkg-config file finds the prefix from its own place, so that an
# unpacked package or a tree installed with --prefix works where it lies.
file(RELATIVE_PATH QV_PKGCONFIG_TO_PREFIX /${QV_PKGCONFIG_DIR} /)
string(REGEX REPLACE "/$" "" QV_PKGCONFIG_TO_PREFIX "${QV_PKGCONFIG_TO_PREFIX}")
# mingw-w64's import library is QvZjQd2YsRuleLib.dll.a, which a plain -l finds
# only while linking dynamically: under -static (how a host gets MinGW's
# runtime linked in) ld looks for libQvZjQd2YsRuleLib.a alone. -l: names the
# file, found either way.
if(MINGW)
    set(QV_PKGCONFIG_LIB :QvZjQd2YsRuleLib${CMAKE_IMPORT_LIBRARY_SUFFIX})
else()
    set(QV_PKGCONFIG_LIB QvZjQd2YsRuleLib)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/QvZjQd2YsRuleLib.pc.in
    ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLib.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLib.pc
    DESTINATION ${QV_PKGCONFIG_DIR}
    COMPONENT Development)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT Documentation)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
    COMPONENT Documentation)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/rules/
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/rules
    COMPONENT Documentation)

# A mingw-w64 build follows GCC's C++ ABI: the note says for which hosts it
# is, and for which it is not.
if(MINGW)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/README-mingw-w64.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Documentation)
endif()
