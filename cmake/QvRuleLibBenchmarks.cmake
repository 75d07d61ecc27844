# SPDX-License-Identifier: MIT
# qv_add_benchmark(NAME SOURCES...): a Google Benchmark executable NAME
# linked to the internal static library; SOURCES bring their own
# BENCHMARK_MAIN(). With tests on, ctest also runs it once briefly
# as NAME_smoke (label "benchmark"), so every benchmark keeps building and
# running; timings come only from running NAME itself. The smoke run leaves
# out the sizes of 100000 and more, which only make CI slower.
function(qv_add_benchmark name)
    if(NOT TARGET benchmark::benchmark)
        find_package(benchmark REQUIRED)
    endif()
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE qvrulelib_static benchmark::benchmark)
    qv_set_warnings(${name})
    if(QVRULELIB_BUILD_TESTS)
        add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.01
            "--benchmark_filter=-/[0-9]{6,}$")
        set_tests_properties(${name}_smoke PROPERTIES LABELS benchmark)
        qv_wine_fixture(${name}_smoke)
    endif()
endfunction()
