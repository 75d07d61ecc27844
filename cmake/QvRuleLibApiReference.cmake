# SPDX-License-Identifier: MIT
# The API reference of the public headers, made by Doxygen as HTML in the
# build tree (api/html) and installed with the documentation as
# share/doc/QvZjQd2YsRuleLib/api/. The target docs is part of the default
# build, and Doxygen's warnings are errors, so a build with a public type,
# function, parameter or return value left undocumented fails. Doxygen runs
# on the build machine, so a cross build makes the same reference for its
# ZIP.
#
# The reference is installed as its own component (ApiReference): the
# documentation generator's scripts in it have no place in a distribution's
# package.
find_program(QV_DOXYGEN doxygen)
if(NOT QV_DOXYGEN)
    message(FATAL_ERROR "doxygen is missing: install it (scripts/setup.sh), "
        "or configure with -DQVRULELIB_BUILD_DOCS=OFF")
endif()

set(QV_API_REFERENCE_DIR ${PROJECT_BINARY_DIR}/api)
configure_file(${PROJECT_SOURCE_DIR}/cmake/Doxyfile.in ${QV_API_REFERENCE_DIR}/Doxyfile @ONLY)
file(GLOB_RECURSE qv_documented_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
set(qv_api_stamp ${QV_API_REFERENCE_DIR}/html/index.html)
add_custom_command(OUTPUT ${qv_api_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QV_API_REFERENCE_DIR}/html
    COMMAND ${QV_DOXYGEN} ${QV_API_REFERENCE_DIR}/Doxyfile
    DEPENDS ${qv_documented_headers} ${QV_API_REFERENCE_DIR}/Doxyfile
    WORKING_DIRECTORY ${QV_API_REFERENCE_DIR}
    COMMENT "Writing the API reference (Doxygen, warnings are errors)"
    VERBATIM)
add_custom_target(docs ALL DEPENDS ${qv_api_stamp})

# The pages carry Doxygen's scripts (jQuery and its plug-ins among them);
# their licences, in Doxygen's Debian copyright file, go with them as
# api/licenses/doxygen.txt.
find_file(QV_DOXYGEN_COPYRIGHT copyright PATHS /usr/share/doc/doxygen NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
if(NOT QV_DOXYGEN_COPYRIGHT)
    message(FATAL_ERROR "/usr/share/doc/doxygen/copyright is missing: install doxygen "
        "(scripts/setup.sh), or configure with -DQVRULELIB_BUILD_DOCS=OFF")
endif()
if(QVRULELIB_INSTALL)
    install(DIRECTORY ${QV_API_REFERENCE_DIR}/html/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/api
        COMPONENT ApiReference)
    install(FILES ${QV_DOXYGEN_COPYRIGHT}
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/api/licenses RENAME doxygen.txt
        COMPONENT ApiReference)
endif()
