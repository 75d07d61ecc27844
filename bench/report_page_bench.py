# SPDX-License-Identifier: MIT
"""The time until rulelib report's page of 100k entries in one category is
usable in headless Chromium, and its size against the rule files.

usage: report_page_bench.py --rulelib PATH --work DIR [--entries N] [--runs N]
                            [--chromium PATH] [--json FILE]

Writes the generated folder and the page into DIR, opens the page RUNS
times in a fresh tab of one browser and reports the median (min, max) of:
writing the page (the whole rulelib process), the page's load event as the
client sees it, and "usable": the page's own clock (performance.now()) when
its script has built the first view and takes input. It also types a code
into the filter and times until the table shows its one row, and follows
the last diagnostic's line link and times until the source view shows that
line focused.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "cli", "report"))
import devtools  # noqa: E402
import generate_rules  # noqa: E402


def spread(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rulelib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--entries", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--chromium")
    parser.add_argument("--json")
    args = parser.parse_args()
    chromium = devtools.find_chromium(args.chromium)
    if not chromium:
        print("report_page_bench: no chromium (scripts/setup.sh installs it)", file=sys.stderr)
        return 1
    folder = os.path.join(args.work, "report-rules-%d" % args.entries)
    rules_bytes = generate_rules.write_folder(folder, args.entries)
    page = os.path.join(args.work, "report-%d.html" % args.entries)
    writes, loads, ready, filtered, sourced = [], [], [], [], []
    for _ in range(args.runs):
        started = time.monotonic()
        subprocess.run([args.rulelib, "report", folder, "-o", page], check=True)
        writes.append(time.monotonic() - started)
    with devtools.Browser(chromium) as browser:
        browser.open_page()
        for _ in range(args.runs):
            browser.navigate("about:blank")
            loads.append(browser.navigate("file://" + os.path.abspath(page)))
            ready.append(int(browser.evaluate(
                "new Promise(r => { const t = () => document.documentElement.hasAttribute("
                "'data-ready') ? r(document.documentElement.getAttribute('data-ready')) : "
                "setTimeout(t, 5); t(); })")) / 1000)
            browser.evaluate("document.querySelector('section.category input.filter').focus()")
            started = time.monotonic()
            browser.insert_text(generate_rules.code_of(args.entries // 2))
            browser.evaluate(
                "new Promise(r => { const t = () => document.querySelectorAll("
                "'section.category tbody tr').length === 1 ? r() : setTimeout(t, 5); t(); })")
            filtered.append(time.monotonic() - started)
            # Following the link of the last diagnostic's line: the source
            # view opens at the far end of the file, its line focused.
            sourced.append(browser.evaluate(
                "(() => { const links = document.querySelectorAll('a.line-link');"
                " const started = performance.now(); links[links.length - 1].click();"
                " if (!document.activeElement.classList.contains('target')) throw 'no line';"
                " return (performance.now() - started) / 1000; })()"))
    result = {"entries": args.entries, "rulesBytes": rules_bytes,
              "pageBytes": os.path.getsize(page),
              "sizeRatio": os.path.getsize(page) / rules_bytes,
              "writeSeconds": spread(writes), "loadSeconds": spread(loads),
              "usableSeconds": spread(ready), "filterSeconds": spread(filtered),
              "sourceLineSeconds": spread(sourced)}
    print("report page, %d entries in one category: rules %.1f MB, page %.1f MB (%.2f x)" % (
        args.entries, rules_bytes / 1e6, result["pageBytes"] / 1e6, result["sizeRatio"]))
    for name in ("writeSeconds", "loadSeconds", "usableSeconds", "filterSeconds",
                 "sourceLineSeconds"):
        s = result[name]
        print("  %-14s median %.3f s (min %.3f, max %.3f) over %d runs" % (
            name, s["median"], s["min"], s["max"], args.runs))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
