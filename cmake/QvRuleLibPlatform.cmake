# SPDX-License-Identifier: MIT
# Where the string and array classes, the framework and the sibling library
# come from. By default from this tree: include/QvZjQd2YsRuleLib/CString.h
# and CSimpleArray.h beside it, platform/vantor and platform/projectlib. A build for
# a host made against the platform's own ones takes those instead (see
# platform/README.md); such a build makes the library alone, since the tests
# and the tool are written against this tree's classes and stand-ins.
option(QVRULELIB_PLATFORM_CLASSES "Build against the platform's own CString and CSimpleArray" OFF)
set(QVRULELIB_PLATFORM_INCLUDE_DIR "" CACHE PATH
    "Folder of the platform's class library headers (QVRULELIB_PLATFORM_CLASSES)")
set(QVRULELIB_PLATFORM_STRING_HEADER "CString.h" CACHE STRING
    "The platform's header declaring CString, found in QVRULELIB_PLATFORM_INCLUDE_DIR")
set(QVRULELIB_PLATFORM_ARRAY_HEADER "CSimpleArray.h" CACHE STRING
    "The platform's header declaring CSimpleArray, found in QVRULELIB_PLATFORM_INCLUDE_DIR")

option(QVRULELIB_PLATFORM_FRAMEWORK
    "Build against the platform's own framework and sibling library" OFF)
set(QVRULELIB_PLATFORM_FRAMEWORK_INCLUDE_DIRS "" CACHE STRING
    "Folders of the headers of the platform's framework and sibling library")
set(QVRULELIB_PLATFORM_FRAMEWORK_HEADER "" CACHE STRING
    "The header declaring what src/framework/Vantor.h takes from the framework")
set(QVRULELIB_PLATFORM_SIBLING_HEADER "" CACHE STRING
    "The header declaring what src/framework/ProjectLib.h takes from the sibling library")
set(QVRULELIB_PLATFORM_FRAMEWORK_LIBRARIES "" CACHE STRING
    "The libraries (paths) of the platform's framework and sibling library")

if(QVRULELIB_PLATFORM_CLASSES OR QVRULELIB_PLATFORM_FRAMEWORK)
    set(QVRULELIB_OWN_PLATFORM OFF)
    foreach(part TESTS TOOLS)
        if(QVRULELIB_BUILD_${part})
            message(FATAL_ERROR "QVRULELIB_BUILD_${part} needs this tree's own classes and "
                "framework: set it OFF with QVRULELIB_PLATFORM_CLASSES or QVRULELIB_PLATFORM_FRAMEWORK")
        endif()
    endforeach()
else()
    set(QVRULELIB_OWN_PLATFORM ${QVRULELIB_TOP_LEVEL})
endif()

if(QVRULELIB_PLATFORM_CLASSES AND NOT IS_DIRECTORY "${QVRULELIB_PLATFORM_INCLUDE_DIR}")
    message(FATAL_ERROR "QVRULELIB_PLATFORM_CLASSES needs QVRULELIB_PLATFORM_INCLUDE_DIR, "
        "the folder of the platform's class library headers (now \"${QVRULELIB_PLATFORM_INCLUDE_DIR}\")")
endif()
if(QVRULELIB_PLATFORM_FRAMEWORK)
    # The framework's functions take and give the platform's texts and arrays.
    if(NOT QVRULELIB_PLATFORM_CLASSES)
        message(FATAL_ERROR "QVRULELIB_PLATFORM_FRAMEWORK needs QVRULELIB_PLATFORM_CLASSES: "
            "the platform's framework passes the platform's CString and CSimpleArray")
    endif()
    foreach(var FRAMEWORK_INCLUDE_DIRS FRAMEWORK_HEADER SIBLING_HEADER FRAMEWORK_LIBRARIES)
        if(NOT QVRULELIB_PLATFORM_${var})
            message(FATAL_ERROR "QVRULELIB_PLATFORM_FRAMEWORK needs QVRULELIB_PLATFORM_${var}")
        endif()
    endforeach()
    # The prepared tables answer lookups through this tree's own matcher and
    # text comparison; against another implementation of them only the
    # literal scan gives the same answers. A normal variable, which outranks
    # the option whatever the cache holds, and leaves the cache as it was.
    set(QVRULELIB_LITERAL_LOOKUPS ON)
endif()

# qv_use_platform(OBJECTS STATIC SHARED): the compile definitions, include
# folders and libraries of the chosen classes and framework, given to the
# library's objects and carried to the users of its two libraries.
function(qv_use_platform objects static shared)
    if(QVRULELIB_PLATFORM_CLASSES)
        set(definitions QVRULELIB_PLATFORM_CLASSES
            "QVRULELIB_PLATFORM_STRING_HEADER=<${QVRULELIB_PLATFORM_STRING_HEADER}>"
            "QVRULELIB_PLATFORM_ARRAY_HEADER=<${QVRULELIB_PLATFORM_ARRAY_HEADER}>")
        foreach(target ${objects} ${static} ${shared})
            # Before the tree's folders: the platform's class headers are the ones meant.
            target_include_directories(${target} BEFORE
                PUBLIC $<BUILD_INTERFACE:${QVRULELIB_PLATFORM_INCLUDE_DIR}>)
            target_compile_definitions(${target} PUBLIC ${definitions})
        endforeach()
    endif()
    if(QVRULELIB_PLATFORM_FRAMEWORK)
        target_compile_definitions(${objects} PRIVATE QVRULELIB_PLATFORM_FRAMEWORK
            "QVRULELIB_PLATFORM_FRAMEWORK_HEADER=<${QVRULELIB_PLATFORM_FRAMEWORK_HEADER}>"
            "QVRULELIB_PLATFORM_SIBLING_HEADER=<${QVRULELIB_PLATFORM_SIBLING_HEADER}>")
        target_include_directories(${objects} BEFORE PRIVATE ${QVRULELIB_PLATFORM_FRAMEWORK_INCLUDE_DIRS})
        target_link_libraries(${static} PUBLIC ${QVRULELIB_PLATFORM_FRAMEWORK_LIBRARIES})
        target_link_libraries(${shared} PRIVATE ${QVRULELIB_PLATFORM_FRAMEWORK_LIBRARIES})
    endif()
endfunction()
