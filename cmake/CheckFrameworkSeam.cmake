# Fails when a source of the system's own code (src/) outside src/framework
# includes a platform/ header: the system reaches the framework and the
# sibling library only through the declarations in src/framework, so that
# another implementation of them can stand in without touching the rest.
#   cmake -DSOURCE_DIR=<repo root> -P CheckFrameworkSeam.cmake
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}/src")
endif()
set(offenders)
foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    if(name MATCHES "^src/framework/")
        continue()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line IN LISTS includes)
        list(APPEND offenders "${name}: ${line}")
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " listed)
    message(FATAL_ERROR "platform/ headers included outside src/framework "
        "(include the src/framework header that declares them):\n  ${listed}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources of src/ reach platform/ only through src/framework")
