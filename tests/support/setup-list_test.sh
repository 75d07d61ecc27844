#!/bin/bash
# SPDX-License-Identifier: MIT
# setup-list_test.sh SETUP: checks the listing of the set-up script
# (scripts/setup.sh) without installing anything.
#
# The demo's packages must hold nothing for Windows or for clang (mingw-w64,
# wine, clang and its LLVM tools), and the test command, which installs
# everything, must hold all of them. Listing must not reach apt, dpkg or
# sudo: stand-ins for them record every call. An unknown or repeated
# purpose is refused with the usage line and status 2.
set -u
setup=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get apt dpkg-query dpkg sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/calls" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# list NAME ARGS...: runs setup.sh ARGS into $work/NAME, which must succeed
# with one package name a line.
list() {
    local name=$1
    shift
    if ! bash "$setup" "$@" >"$work/$name" 2>"$work/$name.err"; then
        fail "setup.sh $* failed: $(cat "$work/$name.err")"
    elif [[ ! -s $work/$name ]] || grep -qv '^[a-z0-9][a-z0-9.+-]*\(:[a-z0-9][a-z0-9]*\)\?$' "$work/$name"; then
        fail "setup.sh $* does not list one package a line: $(cat "$work/$name")"
    fi
}
list demo --list demo
list test --list test
list default --list
list after test --list

toolchains='mingw|wine|clang|llvm|lld'
if grep -E "$toolchains" "$work/demo" >"$work/unwanted"; then
    fail "the demo installs $(tr '\n' ' ' <"$work/unwanted")"
fi
for wanted in mingw-w64 wine wine32:i386 clang; do
    grep -q "$wanted" "$work/test" || fail "the test command lacks a $wanted package"
done
if missing=$(grep -vxF -f "$work/test" "$work/demo"); then
    fail "the test command lacks the demo's $missing"
fi
cmp -s "$work/test" "$work/default" || fail "setup.sh --list is not setup.sh --list test"
cmp -s "$work/test" "$work/after" || fail "--list after the purpose lists another set"
if [[ -e $work/calls ]]; then
    fail "listing ran $(tr '\n' ';' <"$work/calls")"
fi

# Refused arguments: each case is one command line.
while IFS= read -r arguments; do
    status=0
    # shellcheck disable=SC2086 # one word per argument
    bash "$setup" $arguments >"$work/out" 2>"$work/err" || status=$?
    if [[ $status -ne 2 || -s $work/out ]] || ! grep -q '^setup.sh: usage: ' "$work/err"; then
        fail "setup.sh $arguments: status $status, output '$(cat "$work/out")', errors '$(cat "$work/err")'"
    fi
done <<'CASES'
--list windows
demo test
--list demo demo
--install
CASES
if [[ -e $work/calls ]]; then
    fail "refusing ran $(tr '\n' ';' <"$work/calls")"
fi

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "setup.sh lists each purpose's packages and installs nothing"
