# SPDX-License-Identifier: MIT
# qv_debian_source(VAR DEV_PACKAGE TREE FILE): VAR, a cache path, names the
# source tree of the version of the installed DEV_PACKAGE, in which FILE
# must exist. Left empty, configuring fetches that version's source package
# into the build tree with scripts/fetch-debian-source.sh; TREE is the
# tree's folder inside the package ("." for its top).
function(qv_debian_source var dev_package tree file)
    set(${var} "" CACHE PATH "${dev_package} source tree (holding ${file})")
    if(NOT ${var})
        set(work ${PROJECT_BINARY_DIR}/_deps/${dev_package})
        execute_process(
            COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source.sh
                ${dev_package} ${tree}/${file} ${work}
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "fetching the ${dev_package} source failed; set ${var} "
                "to a source tree of the version of ${dev_package}")
        endif()
        set(${var} ${work}/source/${tree} CACHE PATH "${dev_package} source tree (holding ${file})"
            FORCE)
    endif()
    if(NOT EXISTS "${${var}}/${file}")
        message(FATAL_ERROR "${var} must name a ${dev_package} source tree (holding ${file})")
    endif()
endfunction()

# pugixml: Debian's library on Linux. On Windows, and in the fuzzing build
# (which instruments it like the rest), the source of the same version,
# compiled in: QVRULELIB_PUGIXML_SOURCE_DIR names the tree (its src/ folder
# holds pugixml.cpp), fetched when left empty.
# Only the framework stand-in reads XML with it: against the platform's own
# framework it links nothing.
add_library(qv_pugixml INTERFACE)
if(QVRULELIB_PLATFORM_FRAMEWORK)
elseif(WIN32 OR QV_LIBFUZZER)
    qv_debian_source(QVRULELIB_PUGIXML_SOURCE_DIR libpugixml-dev . src/pugixml.cpp)
    add_library(qv_pugixml_src STATIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src/pugixml.cpp")
    target_include_directories(qv_pugixml_src SYSTEM PUBLIC "${QVRULELIB_PUGIXML_SOURCE_DIR}/src")
    target_link_libraries(qv_pugixml INTERFACE qv_pugixml_src)
    qv_compiled_in_licence(qv_pugixml_src pugixml /usr/share/doc/libpugixml-dev/copyright
        "${QVRULELIB_PUGIXML_SOURCE_DIR}/debian/copyright"
        "${QVRULELIB_PUGIXML_SOURCE_DIR}/LICENSE.md")
else()
    find_package(pugixml REQUIRED)
    target_link_libraries(qv_pugixml INTERFACE pugixml::pugixml)
endif()

# expat: the second, independent strict XML parser against which the check
# fuzz target judges rulelib check's well-formedness verdict: built with
# the fuzz harnesses (with the tests or the fuzzers), never into the tool or
# the library. Debian's
# library on Linux; on Windows, and in the fuzzing build, the source of the
# same version, compiled with expat's own build: QVRULELIB_EXPAT_SOURCE_DIR
# names the tree (its lib/ folder holds xmlparse.c), fetched when left empty.
if(QVRULELIB_BUILD_TOOLS AND (QVRULELIB_BUILD_TESTS OR QVRULELIB_BUILD_FUZZERS))
    add_library(qv_expat INTERFACE)
    if(WIN32 OR QV_LIBFUZZER)
        qv_debian_source(QVRULELIB_EXPAT_SOURCE_DIR libexpat1-dev expat lib/xmlparse.c)
        # The static library alone: no tools, examples, tests, documents or
        # install rules of expat's own.
        foreach(qv_expat_part BUILD_TOOLS BUILD_EXAMPLES BUILD_TESTS BUILD_DOCS BUILD_FUZZERS
                BUILD_PKGCONFIG SHARED_LIBS ENABLE_INSTALL)
            set(EXPAT_${qv_expat_part} OFF)
        endforeach()
        # Debian's patches test "XML_DTD == 1", as its autotools build defines
        # it; expat's CMake build defines it empty, so it is defined here.
        set(EXPAT_DTD OFF)
        add_subdirectory(${QVRULELIB_EXPAT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/_deps/expat-build
            EXCLUDE_FROM_ALL)
        target_compile_definitions(expat PUBLIC XML_STATIC PRIVATE XML_DTD=1)
        target_include_directories(qv_expat SYSTEM INTERFACE "${QVRULELIB_EXPAT_SOURCE_DIR}/lib")
        target_link_libraries(qv_expat INTERFACE expat)
    else()
        find_package(EXPAT REQUIRED)
        target_link_libraries(qv_expat INTERFACE EXPAT::EXPAT)
    endif()
endif()

# libxml2: the strict XML parser behind rulelib check's well-formedness
# report (XML 1.0, fifth edition). Only the analysis side links it; the
# library needs no second parser. Debian's library on Linux; on Windows, and
# in the fuzzing build (which instruments it like the rest), the source of
# the same version, compiled with libxml2's own build as a static library
# with nothing the check does not use (no iconv, ICU, zlib, lzma, HTTP, FTP,
# Python, programs or tests): QVRULELIB_LIBXML2_SOURCE_DIR names the tree
# (its top holds CMakeLists.txt and parser.c), fetched when left empty.
if(QVRULELIB_BUILD_TOOLS OR QVRULELIB_BUILD_TESTS)
    add_library(qv_libxml2 INTERFACE)
    if(WIN32 OR QV_LIBFUZZER)
        qv_debian_source(QVRULELIB_LIBXML2_SOURCE_DIR libxml2-dev . parser.c)
        # Its build's settings stay inside this block.
        block()
            set(BUILD_SHARED_LIBS OFF)
            foreach(qv_libxml2_part C14N CATALOG DEBUG DOCB FTP HTML HTTP ICONV ICU LEGACY LZMA
                    MODULES OUTPUT PATTERN PROGRAMS PYTHON READER REGEXPS SCHEMAS SCHEMATRON TESTS
                    VALID WRITER XINCLUDE XPATH XPTR ZLIB)
                set(LIBXML2_WITH_${qv_libxml2_part} OFF)
            endforeach()
            # The push parser and the tree (entities and the document type
            # are kept in one) stay; SAX1 stays for the parser's own use.
            set(LIBXML2_WITH_PUSH ON)
            set(LIBXML2_WITH_TREE ON)
            set(LIBXML2_WITH_SAX1 ON)
            add_subdirectory(${QVRULELIB_LIBXML2_SOURCE_DIR}
                ${PROJECT_BINARY_DIR}/_deps/libxml2-build EXCLUDE_FROM_ALL)
        endblock()
        # Its sources are not this project's: none of its warnings are ours.
        target_compile_options(LibXml2 PRIVATE -w)
        target_link_libraries(qv_libxml2 INTERFACE LibXml2)
        qv_compiled_in_licence(qv_libxml2 libxml2 /usr/share/doc/libxml2-dev/copyright
            "${QVRULELIB_LIBXML2_SOURCE_DIR}/debian/copyright"
            "${QVRULELIB_LIBXML2_SOURCE_DIR}/Copyright")
    else()
        find_package(LibXml2 REQUIRED)
        target_link_libraries(qv_libxml2 INTERFACE LibXml2::LibXml2)
    endif()
endif()

# utf8proc: the display widths of rulelib's aligned text output. Only the
# tool links it. Debian's library on Linux; on Windows the source of the
# same version, compiled in: QVRULELIB_UTF8PROC_SOURCE_DIR names the tree
# (its top holds utf8proc.c, which includes its data tables), fetched when
# left empty.
if(QVRULELIB_BUILD_TOOLS)
    add_library(qv_utf8proc INTERFACE)
    if(WIN32)
        enable_language(C)
        qv_debian_source(QVRULELIB_UTF8PROC_SOURCE_DIR libutf8proc-dev . utf8proc.c)
        add_library(qv_utf8proc_src STATIC "${QVRULELIB_UTF8PROC_SOURCE_DIR}/utf8proc.c")
        target_compile_definitions(qv_utf8proc_src PUBLIC UTF8PROC_STATIC)
        target_include_directories(qv_utf8proc_src SYSTEM PUBLIC "${QVRULELIB_UTF8PROC_SOURCE_DIR}")
        target_link_libraries(qv_utf8proc INTERFACE qv_utf8proc_src)
        qv_compiled_in_licence(qv_utf8proc_src utf8proc /usr/share/doc/libutf8proc-dev/copyright
            "${QVRULELIB_UTF8PROC_SOURCE_DIR}/debian/copyright"
            "${QVRULELIB_UTF8PROC_SOURCE_DIR}/LICENSE.md")
    else()
        find_path(QVRULELIB_UTF8PROC_INCLUDE_DIR utf8proc.h)
        find_library(QVRULELIB_UTF8PROC_LIBRARY utf8proc)
        if(NOT QVRULELIB_UTF8PROC_INCLUDE_DIR OR NOT QVRULELIB_UTF8PROC_LIBRARY)
            message(FATAL_ERROR "utf8proc is missing: install libutf8proc-dev")
        endif()
        target_include_directories(qv_utf8proc SYSTEM INTERFACE "${QVRULELIB_UTF8PROC_INCLUDE_DIR}")
        target_link_libraries(qv_utf8proc INTERFACE "${QVRULELIB_UTF8PROC_LIBRARY}")
    endif()
endif()
