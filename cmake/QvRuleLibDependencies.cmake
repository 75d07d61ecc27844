# pugixml: Debian's library on Linux; on Windows the source of the same
# version, fetched into the build tree by scripts/fetch-pugixml-source.sh and
# compiled into the DLL.
add_library(qv_pugixml INTERFACE)
if(WIN32)
    set(QVRULELIB_PUGIXML_SOURCE_DIR "" CACHE PATH "pugixml source tree (its src/ folder holds pugixml.cpp)")
    if(NOT QVRULELIB_PUGIXML_SOURCE_DIR OR NOT EXISTS "${QVRULELIB_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
        message(FATAL_ERROR "QVRULELIB_PUGIXML_SOURCE_DIR must name a pugixml source tree")
    endif()
    add_library(qv_pugixml_src STATIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
    target_include_directories(qv_pugixml_src SYSTEM PUBLIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src")
    target_link_libraries(qv_pugixml INTERFACE qv_pugixml_src)
else()
    find_package(pugixml REQUIRED)
    target_link_libraries(qv_pugixml INTERFACE pugixml::pugixml)
endif()
