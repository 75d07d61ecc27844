// SPDX-License-Identifier: MIT
#include "ReportSections.h"

#include <set>

#include "HtmlText.h"
#include "inspect/Categories.h"

using inspect::Diagnostic;
using inspect::FileReport;

namespace rulelib {

namespace {

std::string Num(std::uint64_t n) {
    return std::to_string(n);
}

// A part of a bar: its count, its name and its class (colour and pattern);
// its label names it, so colour is never the only mark.
struct BarPart {
    std::uint64_t count;
    const char* name;
    const char* cls;
};

constexpr int kBarWidth = 480;
constexpr int kBarLeft = 110;

// One bar of the chart at y, its parts side by side in proportion, each
// part's count and name written below it.
std::string Bar(int y, const char* title, const std::vector<BarPart>& parts) {
    std::uint64_t total = 0;
    for (const BarPart& part : parts)
        total += part.count;
    std::string out = "<text x=\"0\" y=\"" + Num(static_cast<std::uint64_t>(y + 16)) +
                      "\" class=\"axis\">" + title + "</text>\n";
    std::uint64_t before = 0;
    int labelY = y + 40;
    for (const BarPart& part : parts) {
        const auto x =
            static_cast<std::uint64_t>(kBarLeft + (total == 0 ? 0 : before * kBarWidth / total));
        const auto w = static_cast<std::uint64_t>(
            total == 0 ? 0
                       : (before + part.count) * kBarWidth / total - before * kBarWidth / total);
        before += part.count;
        if (w > 0)
            out += "<rect x=\"" + Num(x) + "\" y=\"" + Num(static_cast<std::uint64_t>(y)) +
                   "\" width=\"" + Num(w) + "\" height=\"22\" class=\"" + part.cls + "\"><title>" +
                   part.name + ": " + Num(part.count) + "</title></rect>\n";
        const std::uint64_t percent = total == 0 ? 0 : (part.count * 100 + total / 2) / total;
        out += "<text x=\"" + Num(static_cast<std::uint64_t>(kBarLeft)) + "\" y=\"" +
               Num(static_cast<std::uint64_t>(labelY)) + "\" class=\"label " + part.cls +
               "-label\">" + std::string(part.cls == std::string("none") ? "○ " : "■ ") +
               part.name + ": " + Num(part.count) + " (" + Num(percent) + "%)</text>\n";
        labelY += 16;
    }
    return out;
}

std::string Chart(const inspect::CoverageSummary& c) {
    const std::uint64_t matched = c.found - c.catchAll;
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"600\" height=\"200\" "
        "viewBox=\"0 0 600 200\" role=\"img\" aria-labelledby=\"chart-title chart-desc\">\n"
        "<title id=\"chart-title\">Coverage of the bill</title>\n<desc id=\"chart-desc\">Keys: " +
        Num(matched) + " matched, " + Num(c.catchAll) + " by the catch-all, " + Num(c.notFound) +
        " not found. Entries: " + Num(c.entriesUsed) + " used, " + Num(c.entries - c.entriesUsed) +
        " reached by no key.</desc>\n";
    out += Bar(4, "Keys",
               {{matched, "matched", "hit"},
                {c.catchAll, "by the catch-all", "catch"},
                {c.notFound, "not found", "none"}});
    out += Bar(
        104, "Entries",
        {{c.entriesUsed, "used", "hit"}, {c.entries - c.entriesUsed, "reached by no key", "none"}});
    return out + "</svg>\n";
}

std::string KeyTable(const char* id, const char* caption, const std::vector<CString>& keys,
                     std::uint64_t total) {
    std::string out = "<div class=\"scroll\"><table id=\"" + std::string(id) + "\">\n<caption>" +
                      caption + " (" + Num(total) +
                      ")</caption>\n<thead><tr><th scope=\"col\">"
                      "#</th><th scope=\"col\">Key</th></tr></thead>\n<tbody lang=\"zh-CN\">\n";
    for (std::size_t i = 0; i < keys.size(); ++i)
        out += "<tr><td>" + Num(i + 1) + "</td><td><code>" + ShownHtml(keys[i]) +
               "</code></td></tr>\n";
    out += "</tbody>\n</table></div>\n";
    if (total > keys.size())
        out += "<p>The first " + Num(keys.size()) + " of " + Num(total) + " are listed.</p>\n";
    return out;
}

std::string HiddenBy(const Diagnostic& d) {
    std::string out;
    for (const inspect::HidingEntry& by : d.hiddenBy)
        out += std::string(out.empty() ? " " : ", ") + "<span class=\"hider\">#" +
               Num(static_cast<std::uint64_t>(by.position)) + " <code lang=\"zh-CN\">" +
               ShownHtml(by.key) + "</code> (" + by.how + ")</span>";
    return out.empty() ? out : "<br/>Kept from it by:" + out;
}

// The view of a file's source: its lines, rendered by the script a page at
// a time when the view is opened or a diagnostic's link leads to a line.
std::string SourceView(const std::string& id, std::size_t number, std::size_t lines) {
    return "<details class=\"source\" id=\"" + id + "-source\" data-file=\"" + Num(number) +
           "\" data-lines=\"" + Num(lines) + "\"><summary>Source (" + Num(lines) +
           (lines == 1 ? " line" : " lines") +
           ")</summary>\n<p class=\"pager\"><button type=\"button\" class=\"first\">First"
           "</button> <button type=\"button\" class=\"previous\">Previous</button> "
           "<button type=\"button\" class=\"next\">Next</button> <button type=\"button\" "
           "class=\"last\">Last</button> <span class=\"status\" role=\"status\" "
           "aria-live=\"polite\"></span></p>\n<div class=\"scroll\"><table class=\"source-"
           "table\">\n<caption>Source of " +
           id +
           "</caption>\n<thead><tr><th scope=\"col\">Line</th><th scope=\"col\">Text</th></tr>"
           "</thead>\n<tbody lang=\"zh-CN\"></tbody>\n</table></div>\n</details>\n";
}

// A line's number, a link to the line in the source view when there is one.
std::string LineCell(const std::string& id, int line, bool source) {
    const std::string n = Num(static_cast<std::uint64_t>(line));
    if (!source)
        return n;
    return "<a class=\"line-link\" href=\"#" + id + "-src-" + n + "\">" + n + "</a>";
}

std::string FileView(std::size_t number, const ReportFile& file) {
    const FileReport& r = file.report;
    const bool source = file.source.has_value();
    const std::string id = "file-" + Num(number);
    std::string out =
        "<section class=\"file\" id=\"" + id + "\" aria-labelledby=\"" + id + "-h\">\n<h3 id=\"" +
        id + "-h\" lang=\"zh-CN\">" + ShownHtml(r.path) + "</h3>\n<p>" + StatusName(r.status) +
        (r.managerType != 0 ? ", manager type " + Num(static_cast<std::uint64_t>(r.managerType))
                            : std::string()) +
        (r.layout != inspect::Layout::None ? ", " + std::string(LayoutName(r.layout))
                                           : std::string()) +
        ", " + Num(r.entries) + (r.entries == 1 ? " entry, " : " entries, ") +
        Num(r.diagnostics.size()) + (r.diagnostics.size() == 1 ? " diagnostic" : " diagnostics") +
        (r.ignored > 0 ? " (" + Num(r.ignored) + " ignored)" : std::string()) + ".</p>\n";
    if (source)
        out += SourceView(id, number, file.source->size());
    if (r.diagnostics.empty())
        return out + "</section>\n";
    out += "<div class=\"scroll\"><table class=\"diagnostics\">\n<caption>Diagnostics of " + id +
           "</caption>\n<thead><tr><th scope=\"col\">Line</th><th scope=\"col\">Column</th>"
           "<th scope=\"col\">Severity</th><th scope=\"col\">Code</th><th scope=\"col\">Message"
           "</th></tr></thead>\n<tbody>\n";
    std::set<int> lines;
    for (std::size_t i = 0; i < r.diagnostics.size(); ++i) {
        const Diagnostic& d = r.diagnostics[i];
        const bool firstOnLine = d.line > 0 && lines.insert(d.line).second;
        out += "<tr id=\"" + id + "-d-" + Num(i) + "\" class=\"" + SeverityName(d.severity) +
               "\"><th scope=\"row\"" +
               (firstOnLine ? " id=\"" + id + "-L" + Num(static_cast<std::uint64_t>(d.line)) + "\""
                            : std::string()) +
               ">" + (d.line > 0 ? LineCell(id, d.line, source) : "file") + "</th><td>" +
               (d.column > 0 ? Num(static_cast<std::uint64_t>(d.column)) : std::string()) +
               "</td><td><span class=\"sev " + SeverityName(d.severity) + "\">" +
               SeverityName(d.severity) + "</span></td><td><code>" + d.code +
               "</code></td><td lang=\"zh-CN\">" + ShownHtml(d.message) + HiddenBy(d) +
               "</td></tr>\n";
    }
    return out + "</tbody>\n</table></div>\n</section>\n";
}

}  // namespace

std::string CoverageSection(const ReportModel& model) {
    const ReportCoverage& coverage = *model.coverage;
    const inspect::CoverageSummary& c = coverage.summary;
    std::string out =
        "<section id=\"coverage\" aria-labelledby=\"coverage-h\">\n<h2 id=\"coverage-h\">"
        "Coverage</h2>\n<p>The bill run through the " +
        std::string(coverage.kind == inspect::RuleKind::Two ? "rule-two" : "rule-one") +
        " lookup of <code lang=\"zh-CN\">" + ShownHtml(coverage.file) +
        "</code>, counted as coverage counts it.</p>\n<dl class=\"summary\">\n";
    const auto term = [&out](const char* name, const char* id, std::uint64_t value) {
        out += "<div><dt>" + std::string(name) + "</dt><dd id=\"" + id + "\">" + Num(value) +
               "</dd></div>\n";
    };
    term("Keys", "cov-keys", c.keys);
    term("Found", "cov-found", c.found);
    term("By the catch-all", "cov-catchall", c.catchAll);
    term("Not found", "cov-notfound", c.notFound);
    term("Entries", "cov-entries", c.entries);
    term("Entries used", "cov-used", c.entriesUsed);
    out += "</dl>\n" + Chart(c);
    out += KeyTable("notfound-table", "Keys that found nothing", coverage.notFound, c.notFound);
    out +=
        KeyTable("catchall-table", "Keys answered by a catch-all", coverage.byCatchAll, c.catchAll);
    return out + "</section>\n";
}

std::string FileViews(const ReportModel& model) {
    std::string out =
        "<section id=\"files\" aria-labelledby=\"files-h\">\n<h2 id=\"files-h\">Files</h2>\n";
    for (std::size_t i = 0; i < model.files.size(); ++i)
        out += FileView(i + 1, model.files[i]);
    return out + "</section>\n";
}

}  // namespace rulelib
