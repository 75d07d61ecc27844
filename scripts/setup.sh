#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# setup.sh [--list] [demo|test]: installs the Debian/Ubuntu packages that one
# purpose needs, and nothing when all of them are there.
#
#   demo  building the rulelib tool alone (no tests, benchmarks, fuzzers or
#         manual page), as scripts/demo.sh does: the Linux compiler and the
#         tool's libraries, nothing for Windows or for clang
#   test  everything every configuration of scripts/test.sh needs (the
#         default): the demo's packages, and the test and benchmark
#         libraries, mingw-w64, wine, clang and the checks' tools
#
# With --list the script prints the packages of that purpose, one a line
# (NAME:ARCH for a package of another architecture than the machine's), and
# installs nothing. Otherwise missing packages are installed with one
# `apt-get update` followed by one `apt-get install`, run as root or through
# sudo; a foreign architecture that a missing package needs (i386, for the
# 32-bit wine of the test purpose) is added to dpkg before the update.
# Without root or sudo, the script names the commands to run and fails.
set -euo pipefail

usage() {
    echo "setup.sh: usage: setup.sh [--list] [demo|test]" >&2
    exit 2
}

list=false
purpose=test
purpose_given=false
for arg in "$@"; do
    case $arg in
    --list) list=true ;;
    demo | test)
        [[ $purpose_given == false ]] || usage
        purpose=$arg
        purpose_given=true
        ;;
    *) usage ;;
    esac
done

# What building the rulelib tool with the tests and benchmarks off needs.
demo_packages=(
    g++ cmake ninja-build                     # the Linux build
    libpugixml-dev                            # the document parser
    libxml2-dev                               # the strict XML check of rulelib check (XML 1.0, fifth edition)
    libutf8proc-dev                           # display widths of rulelib's text output
    libcli11-dev                              # the rulelib tool's command line
)
# What the tests, the benchmarks and the other configurations add.
test_packages=(
    libgtest-dev libbenchmark-dev             # tests and benchmarks
    nlohmann-json3-dev                        # the tool's tests and the JSON fuzz target read its JSON output
    libexpat1-dev                             # the check fuzz target's second, independent strict XML parser
    man-db mandoc                             # rulelib's manual page's tests: man renders it, mandoc lints it
    doxygen                                   # the API reference (the docs target; its warnings are errors)
    dpkg-dev                                  # apt-get source (pugixml, expat, libxml2, utf8proc for Windows)
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # the Windows build
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686      # the 32-bit Windows build
    pkgconf unzip                             # package tests: the pkg-config host, the Windows ZIP
    wine64 wine util-linux                    # running the Windows tests (util-linux: setarch)
    wine32:i386                               # running the 32-bit Windows tests (the i386 architecture is added for it)
    clang libclang-rt-dev                     # fuzzing: clang, and libFuzzer and the sanitizers' runtime
    clang-format                              # the layout check
    lld llvm                                  # the host-ABI test: lld-link, llvm-readobj
    python3 python3-jsonschema                # the SARIF log's test: validation against its schema
    lintian                                   # the Debian packages' check against Debian policy
    chromium fonts-noto-cjk                   # rulelib report's browser tests: a headless browser, and a CJK font for its screenshots
)

packages=("${demo_packages[@]}")
if [[ $purpose == test ]]; then
    packages+=("${test_packages[@]}")
fi

if [[ $list == true ]]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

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

# Architectures of missing NAME:ARCH packages that dpkg does not know yet.
new_architectures=()
for package in "${missing[@]}"; do
    if [[ $package == *:* ]]; then
        architecture=${package##*:}
        if ! dpkg --print-foreign-architectures | grep -qxF "$architecture" &&
            [[ $architecture != "$(dpkg --print-architecture)" ]] &&
            [[ " ${new_architectures[*]} " != *" $architecture "* ]]; then
            new_architectures+=("$architecture")
        fi
    fi
done

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup.sh: these packages are missing: ${missing[*]}" >&2
    add=""
    for architecture in "${new_architectures[@]}"; do
        add+="dpkg --add-architecture $architecture && "
    done
    echo "setup.sh: as root, run: ${add}apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

for architecture in "${new_architectures[@]}"; do
    echo "setup.sh: adding the $architecture architecture"
    "${as_root[@]}" dpkg --add-architecture "$architecture"
done
echo "setup.sh: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
