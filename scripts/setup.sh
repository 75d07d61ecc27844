#!/usr/bin/env bash
# setup.sh: installs the Debian/Ubuntu packages that building, testing and
# fuzzing need, and nothing when all of them are there.
#
# Missing packages are installed with one `apt-get update` followed by one
# `apt-get install`, run as root or through sudo. Without either, the script
# names the packages to install and fails.
set -euo pipefail

packages=(
    g++ cmake ninja-build                     # the Linux build
    libpugixml-dev                            # the document parser
    libexpat1-dev                             # the strict XML check of rulelib check
    libutf8proc-dev                           # display widths of rulelib's text output
    libgtest-dev libbenchmark-dev             # tests and benchmarks
    libcli11-dev nlohmann-json3-dev           # the rulelib tool
    help2man man-db                           # rulelib's manual page, and its test (man)
    dpkg-dev                                  # apt-get source (pugixml, expat, utf8proc for Windows)
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows build
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686      # the 32-bit Windows build (inspected only)
    pkgconf unzip                             # package tests: the pkg-config host, the Windows ZIP
    wine64 wine util-linux                    # running the Windows tests (util-linux: setarch)
    clang libclang-rt-dev                     # fuzzing: clang, and libFuzzer and the sanitizers' runtime
    clang-format                              # the layout check
    lld llvm                                  # the host-ABI test: lld-link, llvm-readobj
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ $status != "install ok installed" ]]; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup.sh: these packages are missing: ${missing[*]}" >&2
    echo "setup.sh: as root, run: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "setup.sh: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
