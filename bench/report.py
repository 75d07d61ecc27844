#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the benchmark tables of bench/README.md (Markdown) from a results
folder of scripts/bench.sh: Google Benchmark JSON files and process.tsv.

First the targets of the load and lookup work, each figure beside its
target and whether it is met; then the earlier figures with their targets;
then every lookup case and every load by size. Each row is a figure with
the ratio its target asks for; a figure whose benchmark did not run (a
--quick run, a skipped case) shows as "-". The median of repetitions is
taken where there are several.
"""
import csv
import json
import re
import statistics
import sys
from pathlib import Path


def run_name(run):
    """The benchmark's name and arguments, without the options Google
    Benchmark appends ("/iterations:5", "/real_time")."""
    return re.sub(r"(/(iterations|min_time|repeats):[^/]*|/real_time|/manual_time)+$", "",
                  run.get("run_name", run["name"]))


def load_runs(folder):
    """name -> {counter: median value} over every *.json of folder."""
    values = {}
    for path in sorted(Path(folder).glob("*.json")):
        for run in json.loads(path.read_text()).get("benchmarks", []):
            if run.get("run_type") == "aggregate" or run.get("error_occurred"):
                continue
            name = run_name(run)
            for key, value in run.items():
                if isinstance(value, (int, float)):
                    values.setdefault(name, {}).setdefault(key, []).append(value)
    return {n: {k: statistics.median(v) for k, v in c.items()} for n, c in values.items()}


def load_process(folder):
    path = Path(folder) / "process.tsv"
    if not path.exists():
        return {}
    with path.open() as f:
        return {row["figure"]: row for row in csv.DictReader(f, delimiter="\t")}


def fmt(value, digits=3):
    if value is None:
        return "-"
    if abs(value) >= 1000:
        return f"{value:,.0f}"
    return f"{value:.{digits}g}"


def ratio_of(a, b):
    return None if a is None or b is None or b == 0 else a / b


LAYOUTS = (("0", "rule one"), ("1", "rule two"))


def print_targets(runs, get):
    """The figures of the load and lookup targets: measured, target, met."""
    rows = []

    def row(figure, value, bound, note=""):
        # bound: ("≤" or "≥", number)
        sign, limit = bound
        if value is None:
            met = "-"
        else:
            met = "yes" if (value <= limit if sign == "≤" else value >= limit) else "no"
        rows.append((figure, fmt(value), f"{sign} {limit:g}", met, note))

    for layout, label in LAYOUTS:
        b, m = f"BM_Load/{layout}/100000", f"BM_Load/{layout}/1000000"
        row(f"load, 100k, {label} / the minimal load", get(b, "x_minimal"), ("≤", 1.3),
            f"{fmt(get(b, 'ms'))} ms vs {fmt(get(b, 'minimal_ms'))} ms; "
            f"1M: {fmt(get(m, 'x_minimal'))} ×")
    for layout, label, limit in (("0", "rule one", 3.5), ("1", "rule two", 5)):
        b, m = f"BM_Load/{layout}/100000", f"BM_Load/{layout}/1000000"
        row(f"load, 100k, {label} / pugixml `load_file`", get(b, "x_pugixml"), ("≤", limit),
            f"{fmt(get(b, 'ms'))} ms vs {fmt(get(b, 'pugixml_ms'))} ms; "
            f"1M: {fmt(get(m, 'x_pugixml'))} ×; the minimal load "
            f"{fmt(ratio_of(get(b, 'minimal_ms'), get(b, 'pugixml_ms')))} × pugixml")
    for layout, label in LAYOUTS:
        small, large = f"BM_Load/{layout}/100000", f"BM_Load/{layout}/1000000"
        growth = ratio_of(get(large, "ms"), get(small, "ms"))
        floor = ratio_of(get(large, "pugixml_ms"), get(small, "pugixml_ms"))
        minimal = ratio_of(get(large, "minimal_ms"), get(small, "minimal_ms"))
        row(f"growth 100k → 1M, {label} / pugixml's growth", ratio_of(growth, floor),
            ("≤", 1.15), f"{fmt(growth)} vs {fmt(floor)}; the minimal load's {fmt(minimal)}")
    for layout, label, limit in (("1", "rule one", 1.6), ("2", "rule two", 4.5)):
        m, h = f"BM_LoadMemory/{layout}/1000000", f"BM_LoadMemory/{layout}/100000"
        row(f"live heap after 1M, {label} / file", get(m, "live_x_file"), ("≤", limit),
            f"of {fmt(get(m, 'file_MB'))} MB; 100k: {fmt(get(h, 'live_x_file'))} ×")
    for layout, label in (("1", "rule one"), ("2", "rule two")):
        m, h = f"BM_LoadMemory/{layout}/1000000", f"BM_LoadMemory/{layout}/100000"
        row(f"peak heap during a 1M load, {label} / file", get(m, "peak_heap_x_file"),
            ("≤", 4.5), f"100k: {fmt(get(h, 'peak_heap_x_file'))} ×; peak resident "
            f"{fmt(get(m, 'peak_x_file'))} ×")
    for layout, label in LAYOUTS:
        t = f"BM_Teardown/{layout}/1000000"
        row(f"teardown after 1M, {label} / its load", get(t, "destroy_x_load"), ("≤", 0.1),
            f"{fmt(get(t, 'destroy_ms'))} ms vs {fmt(get(t, 'load_ms'))} ms; `ClearRules` "
            f"{fmt(get(t, 'clear_x_load'))} ×")
    for layout, limit in (("One", 1.5), ("Two", 1.8)):
        for n, size in (("100000", "100k"), ("1000000", "1M")):
            cells = {k: get(f"BM_Rule{layout}Bill/{k}/{n}", "x_map") for k in ("10000", "200000")}
            measured = [v for v in cells.values() if v is not None]
            ns = {k: get(f"BM_Rule{layout}Bill/{k}/{n}", "ns") for k in cells}
            row(f"bill-order lookups, {size}, rule {layout.lower()} / `unordered_map::find` "
                "(the worse of 10k and 200k keys)", max(measured) if measured else None,
                ("≤", limit), "; ".join(f"{int(k) // 1000}k keys: {fmt(v)} × ({fmt(ns[k])} ns)"
                                        for k, v in cells.items()))
    for layout, label in (("1", "rule one"), ("2", "rule two")):
        threads = sorted((int(n.split("/")[2]), c) for n, c in runs.items()
                         if n.startswith(f"BM_Threads/{layout}/") and n.endswith("/100000"))
        cores, last = threads[-1] if threads else (0, {})
        row(f"threads, lookup loop, all {cores or ''} cores, {label}: speed-up / linear",
            last.get("efficiency"), ("≥", 0.8),
            "efficiency " + ", ".join(f"{t}: {fmt(c.get('efficiency'))}" for t, c in threads))

    print("| figure | measured | target | met | detail |")
    print("|---|---|---|---|---|")
    for figure, value, target, met, note in rows:
        print(f"| {figure} | {value} | {target} | {met} | {note} |")
    print()


def main(folder):
    runs = load_runs(folder)
    process = load_process(folder)

    def get(name, counter):
        return runs.get(name, {}).get(counter)

    print_targets(runs, get)
    rows = []

    def row(figure, value, target, note=""):
        rows.append((figure, value, target, note))

    for layout, label in (("0", "rule one"), ("1", "rule two"), ("2", "rule one, UTF-16")):
        base = f"BM_Load/{layout}/100000"
        row(f"`LoadRuleLibs` / pugixml `load_file`, 100k entries, {label}",
            fmt(get(base, "x_pugixml")), "≤ 1.5",
            f"{fmt(get(base, 'ms'))} ms vs {fmt(get(base, 'pugixml_ms'))} ms")
    for layout, label in (("one", "rule one"), ("two", "rule two")):
        p = process.get(f"list-{layout}/parse")
        row(f"`rulelib list` / a process that only parses, 100k entries, {label}",
            p["A/B"] if p else "-", "≤ 2",
            f"{p['A_ms']} ms vs {p['B_ms']} ms" if p else "")
    for layout, label in (("0", "rule one"), ("1", "rule two")):
        small, large = f"BM_Load/{layout}/100000", f"BM_Load/{layout}/1000000"
        growth = ratio_of(get(large, "ms"), get(small, "ms"))
        floor = ratio_of(get(large, "pugixml_ms"), get(small, "pugixml_ms"))
        row(f"load growth 100k → 1M / pugixml's growth, {label}", fmt(ratio_of(growth, floor)),
            "≤ 1.2", f"{fmt(growth)} vs {fmt(floor)}")
    for layout, label in (("1", "rule one"), ("2", "rule two")):
        m = f"BM_LoadMemory/{layout}/1000000"
        row(f"live heap after loading 1M entries / UTF-8 file size, {label}",
            fmt(get(m, "heap_x_file")), "≤ 2",
            f"resident {fmt(get(m, 'rss_x_file'))} ×, peak {fmt(get(m, 'peak_x_file'))} × "
            f"of {fmt(get(m, 'file_MB'))} MB; {fmt(get(m, 'live_blocks_per_entry'))} blocks/entry")
    t = "BM_Teardown/0/1000000"
    row("destruction after a 1M-entry load / that load", fmt(get(t, "destroy_x_load")), "≤ 0.2",
        f"{fmt(get(t, 'destroy_ms'))} ms vs {fmt(get(t, 'load_ms'))} ms")
    row("`ClearRules` after a 1M-entry load / that load", fmt(get(t, "clear_x_load")), "≤ 0.2",
        f"{fmt(get(t, 'clear_ms'))} ms")
    s = "BM_LoadSharedHash/16384"
    row("load of 16k entries sharing one hash / 16k of the same shape, hashes spread",
        fmt(get(s, "x_spread")), "≤ 2",
        f"{fmt(get(s, 'ms'))} ms vs {fmt(get(s, 'spread_ms'))} ms; "
        f"{fmt(get(s, 'x_ordinary'))} × a 16k \"exact\" file ({fmt(get(s, 'ordinary_ms'))} ms)")
    for layout in ("One", "Two"):
        for case in ("EarlyHit", "EndHit"):
            b = f"BM_Rule{layout}/{case}/100000"
            row(f"exact-key hit ({case}), 100k exact entries, rule {layout.lower()}: "
                "/ `unordered_map::find`", fmt(get(b, "x_map")), "≤ 10",
                f"{fmt(get(b, 'ns'))} ns vs {fmt(get(b, 'map_ns'))} ns")
    for layout in ("One", "Two"):
        for case, label in (("EndHit", "hit at the end"), ("Miss", "miss")):
            b = f"BM_Rule{layout}/{case}/100000"
            row(f"{label}, 100k entries, rule {layout.lower()}: literal scan / production",
                fmt(get(b, "faster_literal")), "≥ 10,000",
                f"{fmt(get(b, 'ns'))} ns vs {fmt(get(b, 'literal_ns'))} ns")
    for layout in ("One", "Two"):
        w = {k: get(f"BM_Rule{layout}Wildcards/{k}", "ns")
             for k in ("10/100000", "100/100000", "1000/100000", "100/10000", "100/1000000")}
        row(f"miss among w wildcard entries, rule {layout.lower()}: w = 1000 / w = 10 (100k)",
            fmt(ratio_of(w["1000/100000"], w["10/100000"])), "grows with w",
            " / ".join(f"{fmt(w[k])} ns" for k in ("10/100000", "100/100000", "1000/100000")))
        row(f"same, w = 100: 1M entries / 10k entries, rule {layout.lower()}",
            fmt(ratio_of(w["100/1000000"], w["100/10000"])), "≈ 1 (not with n)",
            " / ".join(f"{fmt(w[k])} ns" for k in ("100/10000", "100/100000", "100/1000000")))
    for layout in ("one", "two"):
        p = process.get(f"find-{layout}/list")
        row(f"10k-key bill through `rulelib find` / `rulelib list`, 100k entries, rule {layout}",
            p["A/B"] if p else "-", "≤ 2", f"{p['A_ms']} ms vs {p['B_ms']} ms" if p else "")
    for layout in ("1", "2"):
        b = f"BM_Batch/{layout}/100000"
        row(f"10k-key bill in-process, 100k entries, rule {'one' if layout == '1' else 'two'}: "
            "/ `unordered_map::find`", fmt(get(b, "x_map")), "-",
            f"{fmt(get(b, 'batch_ms'))} ms for {fmt(get(b, 'keys'))} keys")
        threads = sorted((int(n.split("/")[2]), c) for n, c in runs.items()
                         if n.startswith(f"BM_Threads/{layout}/") and n.endswith("/100000"))
        if threads:
            cores, last = threads[-1]
            row(f"bill over {cores} threads, speed-up / linear, rule "
                f"{'one' if layout == '1' else 'two'}", fmt(last.get("efficiency")), "≥ 0.7",
                "speed-up " + ", ".join(f"{t}: {fmt(c.get('speedup'))}" for t, c in threads))

    sep = {n: get(f"BM_CheckSeparators/{n}", "x_plain") for n in ("1000", "16000")}
    row("`rulelib check`, 16k items holding \";\" / 16k without, against the same at 1k",
        fmt(ratio_of(sep["16000"], sep["1000"])), "≈ 1 (not with n)",
        f"{fmt(sep['1000'])} × at 1k, {fmt(sep['16000'])} × at 16k")
    c = "BM_CheckLongCategory/1048576"
    row("`rulelib check`, an unknown category text of 1M characters / a known file of that size",
        fmt(get(c, "x_known")), "≤ 5", f"{fmt(get(c, 'ms'))} ms vs {fmt(get(c, 'known_ms'))} ms")

    cov = {f"{layout}/{json}": get(f"BM_Coverage/{layout}/{json}/1000000", "x_find")
           for layout in ("0", "1") for json in ("0", "1")}
    measured = [v for v in cov.values() if v is not None]
    row("`rulelib coverage`, a 100k-key bill against 1M entries / `find` of that bill, "
        "the worst of rule one and two, text and JSON", fmt(max(measured) if measured else None),
        "≤ 1.5", ", ".join(f"{k}: {fmt(v)}" for k, v in cov.items()))

    print("| figure | measured | target | detail |")
    print("|---|---|---|---|")
    for figure, value, target, note in rows:
        print(f"| {figure} | {value} | {target} | {note} |")
    print_sizes(get)


SIZES = ("10000", "100000", "1000000")


def print_sizes(get):
    """Every lookup case and every load, by size."""
    print()
    print("| lookup | " + " | ".join(f"{int(n):,} entries: ns, ×literal, ×map" for n in SIZES)
          + " |")
    print("|---|" + "---|" * len(SIZES))
    for layout in ("One", "Two"):
        for case in ("EarlyHit", "EndHit", "Miss", "EarlyEnd", "WildcardHit", "CatchAll"):
            cells = []
            for n in SIZES:
                b = f"BM_Rule{layout}/{case}/{n}"
                cells.append(f"{fmt(get(b, 'ns'))}, {fmt(get(b, 'faster_literal'))}, "
                             f"{fmt(get(b, 'x_map'))}" if get(b, "ns") is not None else "-")
            if any(c != "-" for c in cells):
                print(f"| rule {layout.lower()}, {case} | " + " | ".join(cells) + " |")
    print()
    print("| load | " + " | ".join(f"{int(n):,} entries: ms, ×pugixml, ×minimal" for n in SIZES)
          + " |")
    print("|---|" + "---|" * len(SIZES))
    for layout, label in (("0", "rule one"), ("1", "rule two"), ("2", "rule one, UTF-16")):
        cells = [f"{fmt(get(f'BM_Load/{layout}/{n}', 'ms'))}, "
                 f"{fmt(get(f'BM_Load/{layout}/{n}', 'x_pugixml'))}, "
                 f"{fmt(get(f'BM_Load/{layout}/{n}', 'x_minimal'))}" for n in SIZES]
        print(f"| {label} | " + " | ".join(cells) + " |")
    for layout, label in LAYOUTS:
        cells = [f"{fmt(get(f'BM_Teardown/{layout}/{n}', 'destroy_ms'))}, "
                 f"{fmt(get(f'BM_Teardown/{layout}/{n}', 'destroy_x_load'))}" for n in SIZES]
        print(f"| destruction after the load (ms, ×load), {label} | " + " | ".join(cells)
              + " |")
    print()
    print("| heap of a load (× file) | " + " | ".join(
        f"{int(n):,} entries: live after, peak during" for n in SIZES) + " |")
    print("|---|" + "---|" * len(SIZES))
    for layout, label in (("1", "rule one"), ("2", "rule two")):
        cells = [f"{fmt(get(f'BM_LoadMemory/{layout}/{n}', 'live_x_file'))}, "
                 f"{fmt(get(f'BM_LoadMemory/{layout}/{n}', 'peak_heap_x_file'))}"
                 if get(f"BM_LoadMemory/{layout}/{n}", "live_x_file") is not None else "-"
                 for n in SIZES]
        print(f"| {label} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/default/bench/results")
