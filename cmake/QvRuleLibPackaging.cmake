# SPDX-License-Identifier: MIT
# Packages of what cmake --install puts in place (cmake/QvRuleLibInstall.cmake
# and tools/rulelib), made with cpack in the build tree:
# - Linux: a Debian package, qvzjqd2ysrulelib_VERSION_ARCH.deb, with the
#   library, the headers, the CMake and pkg-config files, rulelib with its
#   manual page and completion, the documentation and the sample rules. Its
#   dependencies are those dpkg-shlibdeps finds for the binaries in it.
# - Windows (mingw-w64): a ZIP, QvZjQd2YsRuleLib-VERSION-mingw-w64-ARCH.zip,
#   with the DLL, its import library, the headers, rulelib.exe and the
#   documentation, and a note that it is not for hosts built with the
#   platform vendor's compiler (cmake/README-mingw-w64.txt).
# Each package carries LICENSE (MIT) and, in licenses/, the licence of every
# library of other projects compiled into its binaries, in the documentation
# folder (cmake/QvRuleLibLicenses.cmake).
# Binaries are stripped: the packages are for use, not for debugging.
set(CPACK_PACKAGE_NAME QvZjQd2YsRuleLib)
set(CPACK_PACKAGE_VENDOR QvZjQd2YsRuleLib)
set(CPACK_PACKAGE_CONTACT "QvZjQd2YsRuleLib developers <qvrulelib@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${QVRULELIB_LICENSE_FILE})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # Also the ZIP's one top folder; the package tests unpack it (CPack's own
    # variable names the source package once include(CPack) is done).
    set(QV_ZIP_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-mingw-w64-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_PACKAGE_FILE_NAME ${QV_ZIP_NAME})
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_NAME qvzjqd2ysrulelib)
    set(CPACK_DEBIAN_PACKAGE_SECTION libs)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The shlibs file and the ldconfig trigger of a package that ships a
    # shared library.
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
endif()

include(CPack)
