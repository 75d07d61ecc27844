# SPDX-License-Identifier: MIT
# The project's version, MAJOR.MINOR.PATCH, is the one a file carries:
#   cmake -DVERSION=0.1.0 -DKIND=header|elf|pe -DFILE=file [-DTOOL=tool]
#         -P CheckVersion.cmake
# header: QvZjQd2YsRuleLibVersion.h defines the three numbers and the text.
# elf:    the shared object is named libX.so.VERSION and its SONAME (readelf
#         -d, TOOL) is libX.so.MAJOR.
# pe:     the version resource (windres, TOOL, decompiles it) holds VERSION
#         as FILEVERSION and PRODUCTVERSION, as their texts, and the file's
#         own name as OriginalFilename.
foreach(var VERSION KIND FILE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckVersion.cmake needs -D${var}=...")
    endif()
endforeach()
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
string(REPLACE "." "\\." version_pattern "${VERSION}")
get_filename_component(name "${FILE}" NAME)
string(REPLACE "." "\\." name_pattern "${name}")

# The patterns that must all be found in the text of the file's listing.
if(KIND STREQUAL "header")
    file(READ "${FILE}" listing)
    set(patterns
        "#define QVRULELIB_VERSION_MAJOR ${major}\n"
        "#define QVRULELIB_VERSION_MINOR ${minor}\n"
        "#define QVRULELIB_VERSION_PATCH ${patch}\n"
        "#define QVRULELIB_VERSION_STRING \"${version_pattern}\"\n")
elseif(KIND STREQUAL "elf")
    if(NOT name MATCHES "^(lib[^.]+\\.so)\\.${version_pattern}$")
        message(FATAL_ERROR "${FILE} is not named libNAME.so.${VERSION}")
    endif()
    set(soname "${CMAKE_MATCH_1}\\.${major}")
    execute_process(COMMAND "${TOOL}" -d "${FILE}" OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    set(patterns "\\(SONAME\\) +Library soname: \\[${soname}\\]")
elseif(KIND STREQUAL "pe")
    execute_process(COMMAND "${TOOL}" -i "${FILE}" -J coff -O rc
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    set(numbers "${major}, ${minor}, ${patch}, 0")
    set(patterns
        " FILEVERSION ${numbers}\n"
        " PRODUCTVERSION ${numbers}\n"
        "VALUE \"FileVersion\", \"${version_pattern}\"\n"
        "VALUE \"ProductVersion\", \"${version_pattern}\"\n"
        "VALUE \"OriginalFilename\", \"${name_pattern}\"\n")
else()
    message(FATAL_ERROR "KIND must be header, elf or pe, not '${KIND}'")
endif()
if(DEFINED result AND NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed on ${FILE}: ${result}")
endif()

foreach(pattern IN LISTS patterns)
    string(REGEX MATCH "${pattern}" found "${listing}")
    if(NOT found)
        message(FATAL_ERROR "${FILE} does not carry version ${VERSION}: no '${pattern}' in\n"
            "${listing}")
    endif()
endforeach()
message(STATUS "${name}: version ${VERSION}")
