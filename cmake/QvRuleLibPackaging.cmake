# SPDX-License-Identifier: MIT
# Packages of what cmake --install puts in place (cmake/QvRuleLibInstall.cmake
# and tools/rulelib), made with cpack in the build tree:
# - Linux: three Debian packages, split as Debian splits a library:
#   - libqvzjqd2ysrulelib0 (named after the SONAME, libQvZjQd2YsRuleLib.so.0):
#     the shared library in the multiarch folder, its shlibs file and the
#     ldconfig trigger (no maintainer scripts);
#   - libqvzjqd2ysrulelib-dev: the headers, the CMake and pkg-config files,
#     the unversioned link, and the documentation with the host example and
#     the sample rules; it depends on exactly this version of the library;
#   - rulelib: the tool with its manual page and bash completion.
#   Each carries /usr/share/doc/PACKAGE/copyright (Debian's machine-readable
#   format) and changelog.gz, files that only the packages install (the
#   install tree has LICENSE and CHANGELOG.md in the documentation). Their
#   dependencies are those dpkg-shlibdeps finds for their binaries.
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
set(CPACK_PACKAGE_CONTACT "QvZjQd2YsRuleLib developers <developers@qvzjqd2ysrulelib.org>")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${QVRULELIB_LICENSE_FILE})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
    set(CPACK_GENERATOR ZIP)
    # Also the ZIP's one top folder; the package tests unpack it (CPack's own
    # variable names the source package once include(CPack) is done).
    set(QV_ZIP_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-mingw-w64-${CMAKE_SYSTEM_PROCESSOR})
    set(CPACK_PACKAGE_FILE_NAME ${QV_ZIP_NAME})
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(CPack)
    return()
endif()

set(QV_DEB_SOURCE qvzjqd2ysrulelib)
set(QV_DEB_LIBRARY libqvzjqd2ysrulelib${PROJECT_VERSION_MAJOR})
set(QV_DEB_DEV libqvzjqd2ysrulelib-dev)
set(QV_DEB_TOOL rulelib)

# Each package's description: its first line is the synopsis. cpack puts
# CPACK_PACKAGE_DESCRIPTION_SUMMARY before every package's description unless
# it is cpack's own default, which it therefore is here.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${QV_DEB_SOURCE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# One package per group: the documentation goes with the development files.
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL Runtime Development Documentation Tool)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${QV_DEB_LIBRARY})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "rule library for bill-of-quantities items (shared library)
The rule library reads folders of rule files that map bill-of-quantities
items to places in a project-division catalogue, and answers a host
application's lookups by item key, with wildcards, code lists and
catch-all rules.

This package holds the shared library that such hosts load.")
# The shlibs file tells dpkg-shlibdeps which package a host's binary needs;
# the trigger has dpkg run ldconfig once after installing or removing it.
set(qv_deb_control ${PROJECT_BINARY_DIR}/debian/control)
file(WRITE ${qv_deb_control}/shlibs
    "libQvZjQd2YsRuleLib ${PROJECT_VERSION_MAJOR} ${QV_DEB_LIBRARY} (>= ${PROJECT_VERSION})\n")
file(WRITE ${qv_deb_control}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${qv_deb_control}/shlibs ${qv_deb_control}/triggers)
# cpack would also have the maintainer scripts call ldconfig: they go.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/DropMaintainerScripts.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${QV_DEB_DEV})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${QV_DEB_LIBRARY} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "rule library for bill-of-quantities items (development files)
The rule library reads folders of rule files that map bill-of-quantities
items to places in a project-division catalogue, and answers a host
application's lookups by item key, with wildcards, code lists and
catch-all rules.

This package holds what a host is built with: the headers, the CMake
package, the pkg-config file and the link to the shared library, and the
documentation with a host example and sample rule files.")

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME ${QV_DEB_TOOL})
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_DESCRIPTION "inspect, check and query folders of bill-of-quantities rule files
rulelib shows what the rule library sees in a folder of rule files: the
rules managers a host gets, the lookup of an item key and why it finds
nothing, each file's lookup order, the differences between two folders,
and a check of the files for the mistakes that cost lookups.

This package holds the tool, its manual page and its bash completion.")

include(CPack)
cpack_add_component_group(library)
cpack_add_component_group(development)
cpack_add_component_group(tool)
cpack_add_component(Runtime GROUP library)
cpack_add_component(Development GROUP development)
cpack_add_component(Documentation GROUP development)
cpack_add_component(Tool GROUP tool)

# The templates in cmake/debian/ are in Debian's formats (no licence line of
# their own: it would land in the packages' files). The copyright file in
# Debian's machine-readable format, with the text of
# LICENSE, and a changelog in Debian's format that points at CHANGELOG.md.
# Both are compressed as policy wants (the changelog with gzip -9n; the
# copyright file never). EXCLUDE_FROM_ALL keeps them out of a plain
# cmake --install: only cpack, installing component by component, puts them
# into the packages.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE qv_license)
if(NOT qv_license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: not the MIT licence with one copyright line")
endif()
set(qv_license_copyright "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" qv_license_body "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " qv_license_body " ${qv_license_body}")
# The changelog's date is the day of configuring (SOURCE_DATE_EPOCH, when
# set, gives it instead), so that the packages of one day are alike.
string(TIMESTAMP qv_deb_date "%a, %d %b %Y 00:00:00 +0000" UTC)
find_program(QV_GZIP gzip REQUIRED)
# qv_debian_package_files(): each package's copyright file and changelog.
# The copyright file names, in its header's Comment, the code of other
# projects its package's binaries have compiled in, with the text of each
# one's Debian copyright file. Call once the installed binaries are defined.
function(qv_debian_package_files)
    set(qv_deb_changelogs)
    foreach(group library development tool)
        string(TOUPPER ${group} upper)
        set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
        set(binaries)
        if(group STREQUAL "library")
            set(component Runtime)
            set(binaries QvZjQd2YsRuleLib)
        elseif(group STREQUAL "development")
            set(component Development)
        else()
            set(component Tool)
            if(TARGET rulelib)
                set(binaries rulelib)
            endif()
        endif()
        set(qv_compiled_in "")
        foreach(binary IN LISTS binaries)
            qv_compiled_into(marked ${binary})
            foreach(library IN LISTS marked)
                get_target_property(name ${library} QV_LICENCE_NAME)
                get_target_property(file ${library} QV_LICENCE_FILE)
                if(NOT file)
                    message(FATAL_ERROR "the licence of ${name}, compiled into ${binary}, is not "
                        "found: install its Debian package (scripts/setup.sh)")
                endif()
                file(READ ${file} text)
                string(STRIP "${text}" text)
                string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
                string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
                string(REPLACE "\n" "\n " text "${text}")
                string(APPEND qv_compiled_in "\n .\n ${binary} has the code of ${name} compiled in, "
                    "under the terms of its\n Debian copyright file, which follows.\n .\n ${text}")
            endforeach()
        endforeach()
        if(NOT qv_compiled_in STREQUAL "")
            string(REGEX REPLACE "^\n \.\n " "\nComment: " qv_compiled_in "${qv_compiled_in}")
        endif()
        set(doc ${PROJECT_BINARY_DIR}/debian/${package})
        configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${doc}/copyright @ONLY)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${doc}/changelog @ONLY)
        add_custom_command(OUTPUT ${doc}/changelog.gz
            COMMAND ${QV_GZIP} -9nkf ${doc}/changelog
            DEPENDS ${doc}/changelog
            VERBATIM)
        list(APPEND qv_deb_changelogs ${doc}/changelog.gz)
        install(FILES ${doc}/copyright ${doc}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
            COMPONENT ${component} EXCLUDE_FROM_ALL)
    endforeach()
    add_custom_target(qv_deb_changelogs ALL DEPENDS ${qv_deb_changelogs})
endfunction()

# One sample rule file is UTF-16 on purpose (the library reads both
# encodings); lintian expects text files in UTF-8 and says so.
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/dev.lintian-overrides
    ${PROJECT_BINARY_DIR}/debian/lintian/${QV_DEB_DEV} @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/debian/lintian/${QV_DEB_DEV}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    COMPONENT Development EXCLUDE_FROM_ALL)
