#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the default preset, runs every benchmark and the whole-process
# timings of the rulelib tool, and prints the table of bench/README.md.
#
#   scripts/bench.sh [--quick] [--processes] [--runs N] [--jobs N] [--cpus LIST]
#                    [--repetitions N]
#
# --quick leaves out the sizes of a million entries; --processes runs only
# the whole-process timings (and the table from earlier results). --runs sets how many
# times each whole process runs (5). --cpus pins every benchmark and process
# to those cores (taskset -c LIST: "2,3,4"; the thread benchmark then counts
# those cores as all of them). --repetitions sets how many times the loads,
# lookups and threads are measured, of which the table takes the median (3). Results go to build/default/bench/results/:
# one JSON file a benchmark (Google Benchmark's format), process.tsv with the
# whole-process pairs, and table.md. Generated rule folders stay in
# build/default/bench/rules/ (QVRULELIB_BENCH_DATA names another place) and
# are reused by later runs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/default
runs=5
jobs=8
filter=()
in_process=1
pin=()
reps=3
while (($#)); do
    case $1 in
        --quick) filter=("--benchmark_filter=-/1000000$") ;;
        --processes) in_process=0 ;;
        --runs) runs=$2; shift ;;
        --jobs) jobs=$2; shift ;;
        --cpus) pin=(taskset -c "$2"); shift ;;
        --repetitions) reps=$2; shift ;;
        *) echo "usage: scripts/bench.sh [--quick] [--processes] [--runs N] [--jobs N]" \
            "[--cpus LIST] [--repetitions N]" >&2; exit 2 ;;
    esac
    shift
done

cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"

bench=$build/bench
results=$bench/results
data=${QVRULELIB_BENCH_DATA:-$bench/rules}
mkdir -p "$results" "$data"

# In-process benchmarks: each figure beside its baseline, in one run. Loads,
# lookups over a bill and threads are the noisiest on a shared machine:
# three repetitions (--repetitions), of which the table takes the median.
declare -A repetitions=([load_bench]=$reps [load_bench_nohooks]=$reps [batch_bench]=$reps
    [lookup_bench]=$reps [coverage_bench]=$reps)
for b in load_bench load_bench_nohooks lookup_bench batch_bench memory_bench index_bench filing_bench check_bench coverage_bench; do
    ((in_process)) || break
    echo "== $b"
    "${pin[@]}" "$bench/$b" "${filter[@]}" --benchmark_repetitions="${repetitions[$b]:-1}" \
        --benchmark_out="$results/$b.json" --benchmark_out_format=json
done

# Whole processes. now_ns: a clock in nanoseconds; run_ns CMD...: the wall
# time of one run of CMD, its output discarded.
now_ns() { date +%s%N; }
run_ns() {
    local start end
    start=$(now_ns)
    "${pin[@]}" "$@" >/dev/null 2>&1 || true
    end=$(now_ns)
    echo $((end - start))
}
# pair NAME RUNS -- A... -- B...: runs A and B in turn (one warm-up each),
# RUNS times, and writes NAME, the median wall times in ms and the median of
# the pairwise ratios A/B, and the peak resident size of one run of each (KiB).
pair() {
    local name=$1 n=$2 a=() b=()
    shift 3
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    b=("$@")
    run_ns "${a[@]}" >/dev/null
    run_ns "${b[@]}" >/dev/null
    local ta=() tb=()
    for ((i = 0; i < n; i++)); do
        ta+=("$(run_ns "${a[@]}")")
        tb+=("$(run_ns "${b[@]}")")
    done
    local peak_a peak_b peak=$results/peak.txt
    /usr/bin/time -o "$peak" -f %M "${pin[@]}" "${a[@]}" >/dev/null 2>&1 || true
    peak_a=$(tail -1 "$peak")
    /usr/bin/time -o "$peak" -f %M "${pin[@]}" "${b[@]}" >/dev/null 2>&1 || true
    peak_b=$(tail -1 "$peak")
    rm -f "$peak"
    python3 - "$name" "${ta[*]}" "${tb[*]}" "$peak_a" "$peak_b" <<'EOF'
import statistics, sys
name, ta, tb, pa, pb = sys.argv[1:]
ta = [int(t) for t in ta.split()]
tb = [int(t) for t in tb.split()]
ratio = statistics.median(a / b for a, b in zip(ta, tb))
print(f"{name}\t{statistics.median(ta) / 1e6:.1f}\t{statistics.median(tb) / 1e6:.1f}\t{ratio:.2f}\t{pa}\t{pb}")
EOF
}

rulelib=$build/tools/rulelib/rulelib

process=$results/process.tsv
echo -e "figure\tA_ms\tB_ms\tA/B\tA_peak_KiB\tB_peak_KiB" >"$process"
for layout in one two; do
    dir=$data/process-$layout-100000
    bill=$data/process-$layout-100000.bill
    if [[ ! -f $bill ]]; then
        rm -rf "$dir"
        "$bench/rulegen" "$dir" --layout "$layout" --kind wild --entries 100000 \
            --bill "$bill" --bill-keys 10000 >/dev/null
    fi
    file=$(ls "$dir"/*.qvgzk5)
    if [[ $layout == one ]]; then select=(--type 1 --one); else select=(--type 13 --two); fi
    echo "== whole processes, rule $layout, 100000 entries"
    pair "list-$layout/parse" "$runs" -- "$rulelib" list "$dir" -- "$bench/parse_only" "$file" \
        | tee -a "$process"
    # The bill reaches rulelib find on standard input, as a host's export would.
    pair "find-$layout/list" "$runs" -- bash -c "exec \"\$0\" find \"\$1\" ${select[*]} <\"\$2\"" \
        "$rulelib" "$dir" "$bill" -- "$rulelib" list "$dir" | tee -a "$process"
done

python3 "$root/bench/report.py" "$results" | tee "$results/table.md"
