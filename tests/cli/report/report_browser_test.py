# SPDX-License-Identifier: MIT
"""rulelib report's page in a real headless browser, driven through the
DevTools protocol (devtools.py): the page of the sample rules with a bill,
of a generated folder of 100k entries in one category, and of a folder of
hostile values. Each page must parse as strict XML, render without a
console message or a network request, and show what check, dump and
coverage say, in the DOM the script builds. Screenshots at 1280x800 are
kept in the work folder as artefacts.

usage: report_browser_test.py --rulelib PATH --rules DIR --work DIR [--chromium PATH]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import generate_rules  # noqa: E402

ARGS = None
XHTML = "{http://www.w3.org/1999/xhtml}"
SAMPLE_BILL = ["站区性建筑;BT1399", "站区性建筑;BT1302", "主要生产建筑;BT9999", "x",
               "主要生产建筑;BT1101"]


def rulelib(*args, stdin=None, check=True):
    done = subprocess.run([ARGS.rulelib, *args], input=stdin, capture_output=True)
    if check and done.returncode not in (0, 1):
        raise AssertionError("rulelib %s: %d %s" % (" ".join(args), done.returncode,
                                                     done.stderr.decode(errors="replace")))
    return done


def parse_strictly(path):
    """The page read by a strict XML parser, which fails on any mistake."""
    return ElementTree.parse(path).getroot()


class PageTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.browser = devtools.Browser(ARGS.chromium)
        cls.browser.open_page()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, path, shot):
        seconds = self.browser.navigate("file://" + os.path.abspath(path))
        ready = self.browser.evaluate(
            "new Promise(r => { const t = () => document.documentElement.hasAttribute('data-ready')"
            " ? r(document.documentElement.getAttribute('data-ready')) : setTimeout(t, 20); t(); })")
        self.browser.screenshot(os.path.join(ARGS.work, shot))
        return seconds, int(ready)

    def text(self, selector):
        return self.browser.evaluate("document.querySelector(%s).textContent" % json.dumps(selector))

    def assert_quiet(self):
        """No console message (a blocked script or style would log one) and no
        request but the page's own document."""
        self.browser.drain()
        self.assertEqual(self.browser.console_messages(), [])
        urls = [r["request"]["url"] for r in self.browser.requests()]
        self.assertEqual(len(urls), 1, urls)
        self.assertTrue(urls[0].startswith("file://"), urls)

    def type_filter(self, section, text):
        self.browser.evaluate("document.querySelector('%s input.filter').focus()" % section)
        self.browser.insert_text(text)
        self.browser.drain(0.5)
        return self.browser.evaluate(
            "[...document.querySelectorAll('%s tbody tr')].map(r => r.textContent)" % section)


class SampleRules(PageTest):
    """The sample rules with a bill against the rule-two manager of type 13."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bill = os.path.join(ARGS.work, "sample-bill.txt")
        with open(cls.bill, "w", encoding="utf-8") as out:
            out.write("\n".join(SAMPLE_BILL) + "\n")
        cls.page = os.path.join(ARGS.work, "sample-report.html")
        rulelib("report", ARGS.rules, "--keys", cls.bill, "--type", "13", "--two", "-o", cls.page,
                "--title", "示例规则库")
        cls.check = json.loads(rulelib("check", ARGS.rules, "--json").stdout)
        cls.coverage = [json.loads(line) for line in rulelib(
            "coverage", ARGS.rules, "--type", "13", "--two", "--json",
            stdin="\n".join(SAMPLE_BILL).encode()).stdout.splitlines()]
        cls.files = [f["path"] for f in cls.check["files"]]
        cls.seconds, cls.ready = cls().open(cls.page, "sample-report.png")

    def number_of(self, path):
        return self.files.index(path) + 1

    def test_page_is_strict_xml_with_a_closed_policy(self):
        root = parse_strictly(self.page)
        policy = [m.get("content") for m in root.iter(XHTML + "meta")
                  if m.get("http-equiv") == "Content-Security-Policy"]
        self.assertEqual(len(policy), 1)
        self.assertTrue(policy[0].startswith("default-src 'none'; script-src 'sha256-"), policy)
        self.assertNotIn("unsafe", policy[0])
        scripts = list(root.iter(XHTML + "script"))
        self.assertEqual([s.get("src") for s in scripts], [None] * len(scripts))
        # One script runs; the others are data: the entries and each file's source.
        self.assertEqual([s.get("id") for s in scripts if s.get("type") != "application/json"],
                         [None])
        self.assertEqual([s.get("id") for s in scripts if s.get("type") == "application/json"],
                         ["report-data"] + ["source-%d" % (i + 1) for i, f in
                                            enumerate(self.check["files"]) if f["status"] != "skipped"
                                            or os.path.isfile(f["path"])])
        for tag in ("link", "img", "iframe", "object"):
            self.assertEqual(list(root.iter(XHTML + tag)), [], tag)

    def test_summary_counts_are_checks(self):
        summary = self.check["summary"]
        for field, key in (("files", "files"), ("loaded", "loaded"), ("skipped", "skipped"),
                           ("unknown", "unknown-category"), ("errors", "errors"),
                           ("warnings", "warnings")):
            self.assertEqual(self.text("#sum-" + field), str(summary[key]), field)
        entries = sum(f["entries"] for f in self.check["files"] if f["status"] == "loaded")
        self.assertEqual(self.text("#sum-entries"), str(entries))

    def test_coverage_counts_are_coverages(self):
        summary = self.coverage[-1]
        for field, key in (("keys", "keys"), ("found", "found"), ("catchall", "catchAll"),
                           ("notfound", "notFound"), ("entries", "entries"),
                           ("used", "entriesUsed")):
            self.assertEqual(self.text("#cov-" + field), str(summary[key]), field)
        # Each entry's counts in the table, in lookup order, are coverage's.
        section = "#cat-%d" % self.number_of(summary["file"])
        rows = self.browser.evaluate(
            "[...document.querySelectorAll('%s tbody tr')].map(r => [...r.cells].map(c => "
            "c.textContent))" % section)
        entries = [c for c in self.coverage if c["kind"] == "entry"]
        self.assertEqual([(r[1], r[-2], r[-1]) for r in rows],
                         [(e["key"], str(e["matched"]), str(e["catchAll"])) for e in entries])
        not_found = [c["key"] for c in self.coverage if c["kind"] == "not-found"]
        self.assertEqual(self.browser.evaluate(
            "[...document.querySelectorAll('#notfound-table tbody code')].map(c => c.textContent)"),
            not_found)
        self.assertIn("not found: %d" % summary["notFound"], self.text("svg.chart"))

    def test_entry_shows_its_fields(self):
        path = next(f for f in self.files if f.endswith("变电站工程建筑项目划分.qvgzk5"))
        dumped = json.loads(rulelib("dump", path, "--json").stdout)["ruleOne"]
        entry = dumped[0]
        rows = self.type_filter("#cat-%d" % self.number_of(path), entry["key"])
        self.assertEqual(len(rows), 1, rows)
        cells = self.browser.evaluate(
            "[...document.querySelector('#cat-%d tbody tr').cells].map(c => c.textContent)"
            % self.number_of(path))
        expected = ["1", entry["key"], entry["qdparent"], entry["qdchild"], entry["qdbm"],
                    entry["ysparent"], entry["yschild"], "yes" if entry["multichild"] else "no"]
        self.assertEqual(cells[:8], expected)

    def unreachable(self):
        for f in self.check["files"]:
            for d in f["diagnostics"]:
                if d["code"] == "unreachable-entry" and len(d["hiddenBy"]) == 1:
                    return f, d
        self.fail("the sample rules hold no entry hidden by one other")

    def test_unreachable_entry_names_its_hider_and_links_its_diagnostic(self):
        f, d = self.unreachable()
        number = self.number_of(f["path"])
        hider = d["hiddenBy"][0]
        entries = json.loads(rulelib("dump", f["path"], "--json").stdout)
        index = entries["ruleTwo"] if f["layout"] == "rule-two" else entries["ruleOne"]
        position = [e["key"] for e in index].index(d["key"]) + 1
        # Keyboard: the tree's parent and child open with Enter on their summaries.
        shown = self.browser.evaluate("""(() => {
            const tree = document.querySelector('#cat-%d .tree');
            const want = %s;
            for (const s of tree.querySelectorAll(':scope > ul > li > details > summary'))
                if (s.querySelector('.name').textContent === want[0]) { s.focus(); return true; }
            return false; })()""" % (number, json.dumps([index[position - 1]["ysparent"]])))
        self.assertTrue(shown)
        self.browser.press_key("Enter", "Enter", 13, "\r")
        self.browser.drain()
        self.browser.evaluate("""(() => {
            const open = document.querySelector('#cat-%d .tree details[open]');
            for (const s of open.querySelectorAll('summary'))
                if (s.querySelector('.name').textContent === %s) s.focus(); })()"""
                              % (number, json.dumps(index[position - 1]["yschild"])))
        self.browser.press_key("Enter", "Enter", 13, "\r")
        self.browser.drain()
        node = self.browser.evaluate("""(() => {
            const li = document.getElementById('e-%d-%d');
            if (!li) return null;
            return {marks: [...li.querySelectorAll('[data-mark]')].map(m => m.dataset.mark),
                    hider: li.querySelector('.hider').textContent,
                    diags: [...li.querySelectorAll('a.diag')].map(a => a.textContent)}; })()"""
                                     % (number, position))
        self.assertIsNotNone(node)
        self.browser.evaluate("document.getElementById('e-%d-%d').scrollIntoView({block: 'center'})"
                              % (number, position))
        self.browser.screenshot(os.path.join(ARGS.work, "sample-tree.png"))
        self.assertIn("unreachable", node["marks"])
        self.assertEqual(node["hider"], "#%d %s (%s)" % (hider["position"], hider["key"],
                                                         hider["how"]))
        link = next(x for x in node["diags"] if "unreachable-entry" in x)
        self.assertIn("(line %d)" % d["line"], link)
        # Following the link opens the file's source at the diagnostic's line,
        # marked and focused, with the line's text as the file holds it.
        with open(f["path"], encoding="utf-8") as source:
            line_text = source.read().splitlines()[d["line"] - 1]
        shown = self.browser.evaluate("""(() => {
            const li = document.getElementById('e-%d-%d');
            [...li.querySelectorAll('a.diag')].find(a =>
                a.textContent.includes('unreachable-entry')).click();
            const row = document.activeElement;
            return {tag: row.tagName, target: row.classList.contains('target'),
                    current: row.getAttribute('aria-current'),
                    cells: [...row.cells].map(c => c.textContent),
                    open: row.closest('details.source').open,
                    view: row.closest('section.file').id}; })()""" % (number, position))
        self.assertEqual(shown, {"tag": "TR", "target": True, "current": "location",
                                 "cells": [str(d["line"]), line_text], "open": True,
                                 "view": "file-%d" % number})
        self.browser.screenshot(os.path.join(ARGS.work, "sample-source.png"))
        # The diagnostics table names the same line and links to it too.
        row = self.browser.evaluate("""(() => {
            const rows = [...document.querySelectorAll('#file-%d table.diagnostics tbody tr')];
            const row = rows.find(r => r.textContent.includes('unreachable-entry'));
            return [row.cells[0].textContent, row.querySelector('a.line-link').getAttribute('href')];
            })()""" % number)
        self.assertEqual(row, [str(d["line"]), "#file-%d-src-%d" % (number, d["line"])])

    def test_filter_narrows_the_table_to_what_matches(self):
        path = next(f for f in self.files if f.endswith("变电站工程安装项目划分.qvgzk5"))
        section = "#cat-%d" % self.number_of(path)
        self.browser.evaluate("document.querySelector('%s input.filter').value = ''" % section)
        rows = self.type_filter(section, "接地")
        dumped = json.loads(rulelib("dump", path, "--json").stdout)["ruleOne"]
        expected = [e for e in dumped if any("接地" in str(v) for v in e.values())]
        self.assertTrue(0 < len(rows) < len(dumped))
        self.assertEqual(len(rows), len(expected))
        self.assertTrue(all("接地" in r for r in rows))
        self.assertIn("filtered from %d" % len(dumped), self.text(section + " .status"))

    def test_no_console_message_and_no_request(self):
        self.assert_quiet()


class LargeFolder(PageTest):
    """100k entries in one category: the size bound and the time until the
    page is usable."""
    ENTRIES = 100000

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = os.path.join(ARGS.work, "large-rules")
        cls.rules_bytes = generate_rules.write_folder(cls.folder, cls.ENTRIES)
        cls.page = os.path.join(ARGS.work, "large-report.html")
        started = time.monotonic()
        rulelib("report", cls.folder, "-o", cls.page)
        cls.written = time.monotonic() - started
        cls.seconds, cls.ready = cls().open(cls.page, "large-report.png")
        print("\nlarge folder: %d entries, rules %d bytes, page %d bytes (%.2f x), written in "
              "%.2f s, loaded in %.2f s, usable after %d ms" % (
                  cls.ENTRIES, cls.rules_bytes, os.path.getsize(cls.page),
                  os.path.getsize(cls.page) / cls.rules_bytes, cls.written, cls.seconds,
                  cls.ready), file=sys.stderr)

    def test_page_is_at_most_three_times_the_rules(self):
        parse_strictly(self.page)
        self.assertLessEqual(os.path.getsize(self.page), 3 * self.rules_bytes)

    def test_summary_and_pages(self):
        self.assertEqual(self.text("#sum-entries"), str(self.ENTRIES))
        self.assertEqual(self.browser.evaluate("document.querySelectorAll('tbody tr').length < 400"),
                         True)
        rows = self.type_filter("section.category", generate_rules.code_of(self.ENTRIES - 7))
        self.assertEqual(len(rows), 1, rows)
        self.browser.evaluate("document.querySelector('section.category .entries').scrollIntoView()")
        self.browser.screenshot(os.path.join(ARGS.work, "large-filtered.png"))
        self.assert_quiet()


class HostileValues(PageTest):
    """Values that would run as script or markup, and bytes that are not
    UTF-8, show as text and run nothing."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = os.path.join(ARGS.work, "hostile-rules")
        generate_rules.write_hostile(cls.folder)
        cls.page = os.path.join(ARGS.work, "hostile-report.html")
        rulelib("report", cls.folder, "-o", cls.page, "--title", "</title><script>qvPwned=9</script>")
        cls().open(cls.page, "hostile-report.png")

    def test_nothing_runs_and_values_show_as_text(self):
        parse_strictly(self.page)
        self.assertEqual(self.browser.evaluate("typeof window.qvPwned"), "undefined")
        self.assertEqual(self.browser.evaluate("document.images.length"), 0)
        self.assertEqual(self.browser.evaluate(
            "[...document.scripts].filter(s => s.type !== 'application/json').length"), 1)
        self.assertEqual(self.browser.evaluate(
            "[...document.links].filter(a => !a.getAttribute('href').startsWith('#')).length"), 0)
        self.assertEqual(self.browser.evaluate("document.title"), "</title><script>qvPwned=9</script>")
        self.browser.evaluate("document.querySelector('.tree details').open = true")
        self.browser.drain()
        body = self.browser.evaluate("document.body.innerText")
        for value in generate_rules.HOSTILE_VALUES:
            self.assertIn(value, body)
        self.assertIn("\\xff", body)  # a byte that is not UTF-8, as the text output shows it
        # The file's source view shows its lines as the file holds them, the
        # markup that stands in it unescaped included, as text.
        path = next(os.path.join(self.folder, n) for n in os.listdir(self.folder))
        with open(path, "rb") as source:
            lines = re.split(r"\r\n|\r|\n", source.read().decode("utf-8", "backslashreplace"))
        if lines[-1] == "":
            lines.pop()  # the line end of the last line starts none
        rows = self.browser.evaluate("""(() => {
            const view = document.querySelector('details.source');
            view.open = true;
            return new Promise(done => setTimeout(() => done([...view.querySelectorAll('tbody tr')]
                .map(r => [...r.cells].map(c => c.textContent)))));
            })()""")
        self.assertEqual(rows, [[str(i + 1), line] for i, line in enumerate(lines)])
        self.assertTrue(any(generate_rules.HOSTILE_SOURCE[0] in line for line in lines))
        self.assertTrue(any("BT\\xff" in line for line in lines))
        self.assertEqual(self.browser.evaluate("typeof window.qvPwned"), "undefined")
        self.assertEqual(self.browser.evaluate("document.images.length"), 0)
        self.assert_quiet()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--rulelib", required=True)
    parser.add_argument("--rules", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--chromium")
    parser.add_argument("--shots", help="also copy the screenshots here")
    ARGS, rest = parser.parse_known_args()
    ARGS.chromium = devtools.find_chromium(ARGS.chromium)
    if not ARGS.chromium:
        print("no chromium on PATH or in QVRULELIB_CHROMIUM (scripts/setup.sh installs it)")
        return 1
    os.makedirs(ARGS.work, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    if ARGS.shots and result.wasSuccessful():
        os.makedirs(ARGS.shots, exist_ok=True)
        for name in os.listdir(ARGS.work):
            if name.endswith(".png"):
                with open(os.path.join(ARGS.work, name), "rb") as src, \
                        open(os.path.join(ARGS.shots, name), "wb") as dst:
                    dst.write(src.read())
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
