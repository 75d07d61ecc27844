#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# demo.sh: set-up for the demo alone, builds the rulelib tool by itself (the
# demo preset, in build/demo: no tests, benchmarks, fuzzers or manual page,
# so set-up installs only what the tool needs) and runs it on the sample rule
# library in examples/rules: the managers a host gets, one lookup of each
# kind, the check that finds the mistakes planted in two of the files, and
# a page of the whole folder to open in a browser (build/demo/report.html).
# Some steps exit with status 1 on purpose (a key that finds nothing, a check
# that finds errors); the demo shows the status and goes on, and succeeds as
# a whole.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh demo
cmake --preset demo --log-level=WARNING
cmake --build --preset demo --parallel "$(nproc)"

bin=build/demo/tools/rulelib/rulelib
rules=examples/rules

# step "what it shows" ARGS...: prints the line and the command, runs
# rulelib ARGS and reports status 1 (not all found, errors found) without
# stopping; any other failure ends the demo.
step() {
    local what=$1
    shift
    printf '\n### %s\n$ rulelib' "$what"
    local arg
    for arg in "$@"; do
        if [[ $arg =~ [^A-Za-z0-9_./-] ]]; then
            printf " '%s'" "$arg"
        else
            printf ' %s' "$arg"
        fi
    done
    printf '\n'
    local status=0
    "$bin" "$@" || status=$?
    if [[ $status -eq 1 ]]; then
        printf '(exit status 1)\n'
    elif [[ $status -ne 0 ]]; then
        exit "$status"
    fi
}

step "The rules managers a host gets from the folder, in list order. The draft (no 项目划分 in its name) is skipped; 变电站工程土建 names no category and is listed with type 0." \
    list "$rules"

step "Rule one, selected by its two names: a bill item found by its exact names and code." \
    find "$rules" --names 变电站工程 建筑 --one "主控通信楼;土石方工程;BT1101"

step "Rule one through wildcards: the stored key is 构支架;*;BT12*." \
    find "$rules" --type 1 --one "构支架;钢管构架;BT1205"

step "Rule one through full-width and case folding." \
    find "$rules" --type 1 --one "主控通信楼;土石方工程;ｂｔ１１０１"

step "Rule one with more segments than the stored key: the extra segment is not looked at." \
    find "$rules" --type 1 --one "主控通信楼;土石方工程;BT1101;单位：m³"

step "Rule one's early end: a key of two segments meets an entry of three first and finds nothing (exit status 1)." \
    find "$rules" --type 1 --one "主控通信楼;土石方工程"

step "Why a key is not found: the entries whose leading segments matched, each with the first segment that did not, as the matcher compares it (exit status 1)." \
    explain "$rules" --names 变电站工程 建筑 --one "主控通信楼;土石方工程;BT1109"

step "Rule two by parent name and one code of a list (BT1101,BT1102,BT1103): every code has its own entry." \
    find "$rules" --type 13 --two "主要生产建筑;BT1102"

step "Rule two's catch-all: no rule names BT1399, so the parent's \"other\" rule answers." \
    find "$rules" --type 13 --two "站区性建筑;BT1399"

step "Rule two's full match wins over the catch-all, although \"站区性建筑;other\" comes first in lookup order." \
    find "$rules" --type 13 --two "站区性建筑;BT1302"

step "The lookup order of that file, which decides between entries that both qualify." \
    dump "$rules/变电站工程建筑规则二项目划分.qvgzk5"

step "A bill of quantities from standard input, one key a line, as JSON Lines, on the overhead-line rules (a UTF-16 file): a wildcard code, and a catch-all for every parent (*;other)." \
    find "$rules" --type 15 --two --json < <(printf '架线工程;XL2301\n架线工程;XL2315\n附件工程;XL2499\n')

step "What the library does with each file, and the mistakes planted in 变电站工程安装 and 通信站工程安装规则二. The unknown category is an error: exit status 1." \
    check "$rules"

step "The cost of one of them: the entry with a fourth segment stands second in lookup order, so even a listed bill item is not found." \
    find "$rules" --type 2 --one "电缆安装;电力电缆敷设;BA2401"

# A copy of the sample rules with one edit, for diff.
edited=$(mktemp -d)
trap 'rm -rf "$edited"' EXIT
cp "$rules"/*.qvgzk5 "$edited"/
sed -i 's/qdbm="BT1302,BT1303"/qdbm="BT1302"/' "$edited/变电站工程建筑规则二项目划分.qvgzk5"

step "What an edit changes: BT1303 taken out of a code list in a copy. Its entry goes, the entry of BT1302 holds another list, and a bill key of BT1303 now gets the catch-all (exit status 1: the libraries differ)." \
    diff "$rules" "$edited" --keys - < <(printf '站区性建筑;BT1302\n站区性建筑;BT1303\n站区性建筑;BT1301\n')

page=build/demo/report.html
step "One page of the folder to review in a browser: the summary, the folder, each category's catalogue tree and its entries (sortable, filterable), each file's diagnostics, and the coverage of a bill on the rule-two rules of type 13." \
    report "$rules" --title "示例规则库 (sample rules)" --keys - --type 13 --two -o "$page" \
    < <(printf '站区性建筑;BT1399\n站区性建筑;BT1302\n主要生产建筑;BT9999\nx\n主要生产建筑;BT1101\n')
printf 'The page is %s (%s bytes); open it in a browser.\n' "$(realpath "$page")" "$(wc -c < "$page")"

printf '\nDemo done. The tool'"'"'s reference is docs/cli.md.\n'
