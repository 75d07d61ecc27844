# pugixml: Debian's library on Linux. On Windows, and in the fuzzing build
# (which instruments it like the rest), the source of the same version,
# compiled in: QVRULELIB_PUGIXML_SOURCE_DIR names the tree
# (its src/ folder holds pugixml.cpp). Left empty, configuring fetches it into
# the build tree with scripts/fetch-pugixml-source.sh.
add_library(qv_pugixml INTERFACE)
if(WIN32 OR QV_LIBFUZZER)
    set(QVRULELIB_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml source tree (its src/ folder holds pugixml.cpp)")
    if(NOT QVRULELIB_PUGIXML_SOURCE_DIR)
        set(qv_pugixml_work ${PROJECT_BINARY_DIR}/_deps/pugixml)
        execute_process(
            COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch-pugixml-source.sh ${qv_pugixml_work}
            RESULT_VARIABLE qv_fetch_result)
        if(NOT qv_fetch_result EQUAL 0)
            message(FATAL_ERROR "fetching the pugixml source failed; set QVRULELIB_PUGIXML_SOURCE_DIR "
                "to a pugixml source tree of the version of libpugixml-dev")
        endif()
        set(QVRULELIB_PUGIXML_SOURCE_DIR ${qv_pugixml_work}/source CACHE PATH
            "pugixml source tree (its src/ folder holds pugixml.cpp)" FORCE)
    endif()
    if(NOT EXISTS "${QVRULELIB_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
        message(FATAL_ERROR "QVRULELIB_PUGIXML_SOURCE_DIR must name a pugixml source tree")
    endif()
    add_library(qv_pugixml_src STATIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
    target_include_directories(qv_pugixml_src SYSTEM PUBLIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src")
    target_link_libraries(qv_pugixml INTERFACE qv_pugixml_src)
else()
    find_package(pugixml REQUIRED)
    target_link_libraries(qv_pugixml INTERFACE pugixml::pugixml)
endif()
