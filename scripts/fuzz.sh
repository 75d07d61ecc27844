#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# fuzz.sh [--time SECONDS] [--jobs N] [--merge] [TARGET...] [-- OPTION...]
#
# Time-boxed fuzzing: builds the preset `fuzz`, then fuzzes each TARGET (all
# fuzz targets when none is named, e.g. fuzz_match) for SECONDS (default
# 300), up to N targets at once (default: all of them, at most half the
# cores), one process each.
#
# Each target starts from its seed corpus in fuzz/ with its dictionary, and
# what it finds stays in build/fuzz/findings/TARGET/: corpus/ (inputs that
# reached new code), crash-*, leak-*, timeout-* (inputs that failed) and log
# (the fuzzer's output). The seed corpus is only read, unless --merge is
# given: then the inputs of corpus/ that add coverage are merged into it.
# OPTIONs after -- go to every fuzzer (e.g. -use_value_profile=1).
# Prints each target's last status line (executions, cov, ft, corpus) and
# what failed; exits 1 when any target found a fault.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=300
jobs=0
merge=false
targets=()
extra=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --) shift; extra=("$@"); break ;;
        --time) seconds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --merge) merge=true; shift ;;
        -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done

bash scripts/setup.sh || exit 1
cmake --preset fuzz --log-level=WARNING >/dev/null && cmake --build --preset fuzz || exit 1

build=build/fuzz/fuzz
if [[ ${#targets[@]} -eq 0 ]]; then
    for described in "$build"/targets/*; do
        targets+=("$(basename "$described")")
    done
fi
for target in "${targets[@]}"; do
    if [[ ! -f $build/targets/$target ]]; then
        echo "fuzz.sh: no fuzz target $target (known: $(ls "$build/targets" | tr '\n' ' '))" >&2
        exit 2
    fi
done
if [[ $jobs -le 0 ]]; then
    jobs=${#targets[@]}
    half=$(( $(nproc) / 2 ))
    (( jobs > half && half > 0 )) && jobs=$half
fi

# One target: its seed corpus and dictionary come from the file the build
# wrote for it (corpus='...', dict='...').
fuzz_one() {
    local target=$1 corpus dict
    eval "$(cat "$build/targets/$target")"
    local out=build/fuzz/findings/$target
    mkdir -p "$out/corpus"
    local options=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1
        -artifact_prefix="$out/")
    [[ -n $dict ]] && options+=(-dict="$dict")
    options+=("${extra[@]}")
    "$build/$target" "${options[@]}" "$out/corpus" "$corpus" >"$out/log" 2>&1
    echo "$?" >"$out/status"
    if [[ $merge == true ]]; then
        "$build/$target" -merge=1 "$corpus" "$out/corpus" >>"$out/log" 2>&1
    fi
}

echo "fuzz.sh: ${targets[*]} for ${seconds}s each, $jobs at once; findings in build/fuzz/findings/"
for target in "${targets[@]}"; do
    while (( $(jobs -rp | wc -l) >= jobs )); do
        wait -n
    done
    fuzz_one "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
    out=build/fuzz/findings/$target
    last=$(grep -E '^#[0-9]+' "$out/log" | tail -n 1)
    corpus_size=$(ls "$out/corpus" | wc -l)
    echo "$target: ${last:-no status line} (corpus/: $corpus_size new inputs)"
    if [[ $(cat "$out/status") != 0 ]]; then
        status=1
        echo "$target: FAULT, see $out/log; failing inputs: $(ls "$out" | grep -E '^(crash|leak|timeout|oom)-' | tr '\n' ' ')"
    fi
done
exit $status
