# SPDX-License-Identifier: MIT
# The shared library the host loads: libQvZjQd2YsRuleLib.so or
# QvZjQd2YsRuleLib.dll. Only the names in cmake/exports.txt are visible:
# - on Windows, the entry points marked QVRULELIB_API (dllexport); automatic
#   export of everything else is switched off;
# - on Linux, hidden visibility plus a version script generated from the
#   list, because libstdc++ gives its template instantiations and type
#   information default visibility whatever the compiler flags say.
set(QV_EXPORTS_FILE ${PROJECT_SOURCE_DIR}/cmake/exports.txt)

add_library(QvZjQd2YsRuleLib SHARED $<TARGET_OBJECTS:qvrulelib_objects>)
add_library(QvZjQd2YsRuleLib::QvZjQd2YsRuleLib ALIAS QvZjQd2YsRuleLib)
target_include_directories(QvZjQd2YsRuleLib
    INTERFACE
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(QvZjQd2YsRuleLib PRIVATE qv_pugixml)
set_target_properties(QvZjQd2YsRuleLib PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})

if(WIN32)
    # MinGW would name it libQvZjQd2YsRuleLib.dll; the host loads QvZjQd2YsRuleLib.dll.
    set_target_properties(QvZjQd2YsRuleLib PROPERTIES PREFIX "" IMPORT_PREFIX "")
    qv_add_version_resource(QvZjQd2YsRuleLib "${PROJECT_DESCRIPTION}")
    if(MINGW)
        target_link_options(QvZjQd2YsRuleLib PRIVATE -Wl,--exclude-all-symbols)
    endif()
else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_EXPORTS_FILE})
    file(STRINGS ${QV_EXPORTS_FILE} qv_exported_names REGEX "^[^#]")
    set(qv_version_script "{\n  global:\n")
    foreach(name IN LISTS qv_exported_names)
        string(STRIP "${name}" name)
        if(name STREQUAL "")
            continue()
        endif()
        string(APPEND qv_version_script "    ${name};\n")
    endforeach()
    string(APPEND qv_version_script "  local:\n    *;\n};\n")
    set(QV_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/QvZjQd2YsRuleLib.map)
    file(CONFIGURE OUTPUT ${QV_VERSION_SCRIPT} CONTENT "${qv_version_script}" @ONLY)
    target_link_options(QvZjQd2YsRuleLib PRIVATE "LINKER:--version-script=${QV_VERSION_SCRIPT}")
    set_target_properties(QvZjQd2YsRuleLib PROPERTIES LINK_DEPENDS ${QV_VERSION_SCRIPT})
endif()
