#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# test.sh: set-up, then builds and runs the whole test suite in the Windows
# (mingw-w64, tests under wine), 32-bit Windows (the same, under 32-bit
# wine), the sanitizer (ASan+UBSan), ThreadSanitizer
# (clang), literal-lookup, fuzzing (clang, libFuzzer: the corpora replayed
# and each fuzzer's fixed runs) and default configurations, in that order, so
# that the output ends with the default suite's summary.
#
# With CI=true warnings are errors: each preset is configured with
# QVRULELIB_WERROR=ON, and without it OFF, so that one build folder follows
# whichever way the command last ran. Every configuration runs even when an
# earlier one fails; the exit status is non-zero when any configuration
# failed to configure, build or pass.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test || exit 1

jobs=$(nproc)
werror=OFF
if [[ ${CI:-} == true ]]; then
    werror=ON
fi

configurations=(windows windows-x86 sanitize tsan literal fuzz default)
results=()
status=0
for preset in "${configurations[@]}"; do
    echo "==== $preset, warnings as errors $werror${results[*]:+ (so far: ${results[*]})}"
    if cmake --preset "$preset" -DQVRULELIB_WERROR=$werror --log-level=WARNING &&
        cmake --build --preset "$preset" --parallel "$jobs" &&
        ctest --preset "$preset" --parallel "$jobs"; then
        results+=("$preset passed")
    else
        results+=("$preset FAILED")
        status=1
    fi
done
exit $status
