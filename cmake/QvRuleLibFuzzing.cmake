# SPDX-License-Identifier: MIT
# The fuzzing build: with QVRULELIB_BUILD_FUZZERS and clang (not for
# Windows), every target of the project is compiled with libFuzzer's coverage
# instrumentation and the address and undefined-behaviour checks, pugixml
# included (QvRuleLibDependencies compiles it from source then), so the
# fuzzers get feedback from every line they reach and any fault aborts.
# QV_LIBFUZZER tells fuzz/CMakeLists.txt to link the libFuzzer binaries.
set(QV_LIBFUZZER OFF)
if(QVRULELIB_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT WIN32)
    set(QV_LIBFUZZER ON)
    add_compile_options(-fsanitize=address,undefined,fuzzer-no-link
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(QVRULELIB_BUILD_FUZZERS)
    message(STATUS "QVRULELIB_BUILD_FUZZERS needs clang on a non-Windows host: "
        "only the corpus replays are built")
endif()
