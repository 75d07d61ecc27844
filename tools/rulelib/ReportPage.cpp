// SPDX-License-Identifier: MIT
#include "ReportPage.h"

#include <algorithm>
#include <map>
#include <set>

#include "HtmlText.h"
#include "ItemFields.h"
#include "ReportAssets.h"
#include "ReportData.h"
#include "ReportSections.h"
#include "inspect/Categories.h"

using inspect::Diagnostic;
using inspect::FileReport;
using inspect::FileStatus;

namespace rulelib {

namespace {

std::string Num(std::uint64_t n) {
    return std::to_string(n);
}

std::string FileId(std::size_t number) {
    return "file-" + Num(number);
}

std::string CategoryCell(int type) {
    if (type == 0)
        return "none (type 0)";
    return "<span lang=\"zh-CN\">" + ShownHtml(inspect::CategoryText(type)) + "</span> (type " +
           Num(static_cast<std::uint64_t>(type)) + ")";
}

// The script element's text: the script inside a CDATA section that line
// comments hide from HTML, so that XML reads it as it stands and HTML runs
// it unchanged; the content security policy names its hash.
std::string ScriptText() {
    return "\n//<![CDATA[\n" + std::string(ReportScript()) + "\n//]]>\n";
}
std::string StyleText() {
    return "\n/*<![CDATA[*/\n" + std::string(ReportStyleSheet()) + "\n/*]]>*/\n";
}

std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
           "<meta charset=\"utf-8\"/>\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "script-src 'sha256-" +
           Sha256Base64(ScriptText()) + "'; style-src 'sha256-" + Sha256Base64(StyleText()) +
           "'; base-uri 'none'; form-action 'none'\"/>\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
           "<meta name=\"generator\" content=\"rulelib report\"/>\n<title>" +
           ShownHtml(title) + "</title>\n<style>" + StyleText() + "</style>\n</head>\n";
}

// One term of a summary list; id names its value for the page's readers.
std::string Term(const char* name, const std::string& id, const std::string& value) {
    return "<div><dt>" + std::string(name) + "</dt><dd id=\"" + id + "\">" + value +
           "</dd></div>\n";
}

std::string Summary(const ReportModel& model) {
    std::map<FileStatus, std::size_t> statuses;
    std::set<int> categories;
    std::uint64_t entries = 0;
    for (const ReportFile& file : model.files) {
        ++statuses[file.report.status];
        if (file.report.status == FileStatus::Loaded && file.report.managerType != 0)
            categories.insert(file.report.managerType);
        entries += file.report.status == FileStatus::Loaded ? file.report.entries : 0;
    }
    std::string out =
        "<section id=\"summary\" aria-labelledby=\"summary-h\">\n<h2 "
        "id=\"summary-h\">Summary</h2>\n"
        "<dl class=\"summary\">\n";
    out += Term("Files", "sum-files", Num(model.files.size()));
    out += Term("Loaded", "sum-loaded", Num(statuses[FileStatus::Loaded]));
    out += Term("Skipped", "sum-skipped", Num(statuses[FileStatus::Skipped]));
    out += Term("Unreadable", "sum-unreadable", Num(statuses[FileStatus::Unreadable]));
    out += Term("Unknown category", "sum-unknown", Num(statuses[FileStatus::UnknownCategory]));
    out += Term("Categories", "sum-categories", Num(categories.size()));
    out += Term("Entries", "sum-entries", Num(entries));
    out += Term("Errors", "sum-errors", Num(model.errors));
    out += Term("Warnings", "sum-warnings", Num(model.warnings));
    out += Term("Infos", "sum-infos", Num(model.infos));
    if (model.ignored > 0)
        out += Term("Ignored", "sum-ignored", Num(model.ignored));
    if (model.coverage) {
        const inspect::CoverageSummary& c = model.coverage->summary;
        out += Term("Keys", "sum-keys", Num(c.keys));
        out += Term("Found", "sum-found", Num(c.found));
        out += Term("By the catch-all", "sum-catchall", Num(c.catchAll));
        out += Term("Not found", "sum-notfound", Num(c.notFound));
        out += Term("Entries used", "sum-used", Num(c.entriesUsed) + " of " + Num(c.entries));
    }
    return out + "</dl>\n</section>\n";
}

std::string DiagnosticCounts(const FileReport& report) {
    std::size_t counts[3] = {0, 0, 0};
    for (const Diagnostic& d : report.diagnostics)
        ++counts[static_cast<int>(d.severity)];
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return Num(n) + " " + (n == 1 ? one : many);
    };
    return count(counts[0], "error", "errors") + ", " + count(counts[1], "warning", "warnings") +
           ", " + count(counts[2], "info", "infos");
}

// The status, and for a file the library does not load, why: the code of
// its first diagnostic, which its view gives in full.
std::string StatusCell(const FileReport& r) {
    std::string out = StatusName(r.status);
    if (r.status != FileStatus::Loaded && !r.diagnostics.empty())
        out += std::string(" (<code>") + r.diagnostics.front().code + "</code>)";
    return out;
}

std::string TakenCell(const ReportFile& file) {
    if (file.report.status != FileStatus::Loaded || !file.report.taken)
        return "no";
    return file.hostGets ? "yes: a host gets it"
                         : "<span class=\"mark warn\">not selected</span> "
                           "(<code>category-not-selected</code>): a host never gets it";
}

std::string Folder(const ReportModel& model) {
    std::string out =
        "<section id=\"folder\" aria-labelledby=\"folder-h\">\n<h2 id=\"folder-h\">Folder</h2>\n"
        "<p>Every entry of <code lang=\"zh-CN\">" +
        ShownHtml(model.dir) +
        "</code> the listing saw, in the order check reports them.</p>\n"
        "<div class=\"scroll\"><table id=\"folder-table\">\n<caption>Files</caption>\n"
        "<thead><tr><th scope=\"col\">File</th><th scope=\"col\">Status</th>"
        "<th scope=\"col\">Manager</th><th scope=\"col\">Category</th>"
        "<th scope=\"col\">Layout</th><th scope=\"col\">Entries</th>"
        "<th scope=\"col\">Diagnostics</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        const ReportFile& file = model.files[i];
        const FileReport& r = file.report;
        out += "<tr><th scope=\"row\"><a href=\"#" + FileId(i + 1) + "\" lang=\"zh-CN\">" +
               ShownHtml(r.path) + "</a></th><td>" + StatusCell(r) + "</td><td>" + TakenCell(file) +
               "</td><td>" + CategoryCell(r.managerType) + "</td><td>" +
               (r.layout == inspect::Layout::None ? "" : LayoutName(r.layout)) + "</td><td>" +
               Num(r.entries) + "</td><td>" + DiagnosticCounts(r) + "</td></tr>\n";
    }
    out += "</tbody>\n</table></div>\n";
    out +=
        "<div class=\"scroll\"><table id=\"hosts-table\">\n<caption>The manager a host gets for "
        "each type</caption>\n<thead><tr><th scope=\"col\">Type</th><th scope=\"col\">Category"
        "</th><th scope=\"col\">File</th></tr></thead>\n<tbody>\n";
    std::map<int, std::size_t> hosts;
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        if (model.files[i].hostGets)
            hosts.emplace(model.files[i].report.managerType, i);
    }
    for (const auto& [type, i] : hosts)
        out += "<tr><td>" + Num(static_cast<std::uint64_t>(type)) + "</td><td>" +
               CategoryCell(type) + "</td><td><a href=\"#" + FileId(i + 1) + "\" lang=\"zh-CN\">" +
               ShownHtml(model.files[i].report.path) + "</a></td></tr>\n";
    return out + "</tbody>\n</table></div>\n</section>\n";
}

// The headers of the entry table of a file of kind, its counts when covered.
std::string EntryTableHead(inspect::RuleKind kind, bool covered) {
    std::vector<std::string> names = {"#", "key"};
    for (std::string& field : ItemFieldNames(kind))
        names.push_back(std::move(field));
    names.emplace_back("marks");
    if (covered) {
        names.emplace_back("matched");
        if (kind == inspect::RuleKind::Two)
            names.emplace_back("catch-all");
    }
    std::string out = "<thead><tr>";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += "<th scope=\"col\" aria-sort=\"none\" data-column=\"" + Num(i) +
               "\"><button type=\"button\" class=\"sort\">" + names[i] + "</button></th>";
    return out + "</tr></thead>";
}

std::string CategoryView(std::size_t number, const ReportFile& file) {
    const FileReport& r = file.report;
    const inspect::RuleKind kind =
        r.layout == inspect::Layout::RuleTwo ? inspect::RuleKind::Two : inspect::RuleKind::One;
    const std::string id = "cat-" + Num(number);
    std::string out = "<section class=\"category\" id=\"" + id + "\" aria-labelledby=\"" + id +
                      "-h\" data-file=\"" + Num(number) + "\">\n<h3 id=\"" + id + "-h\">" +
                      CategoryCell(r.managerType) + "</h3>\n<p>From <a href=\"#" + FileId(number) +
                      "\" lang=\"zh-CN\">" + ShownHtml(r.path) +
                      "</a>: " + Num(file.entries.size()) + " entries, " + LayoutName(r.layout) +
                      (file.covered ? "; the bill was counted against it" : "") + ".</p>\n";
    std::string body =
        "<h4>Catalogue tree</h4>\n<p class=\"hint\">Budget-side parent, child, then the entries "
        "filed under them.</p>\n<div class=\"tree\" lang=\"zh-CN\" data-file=\"" +
        Num(number) +
        "\"></div>\n<h4>Entries in lookup order</h4>\n<div class=\"entries\" data-file=\"" +
        Num(number) +
        "\">\n<p class=\"tools\"><label>Filter <input type=\"search\" class=\"filter\""
        " autocomplete=\"off\" aria-controls=\"" +
        id +
        "-table\"/></label> "
        "<span class=\"status\" role=\"status\" aria-live=\"polite\"></span></p>\n"
        "<div class=\"scroll\"><table class=\"entry-table\" id=\"" +
        id +
        "-table\">\n"
        "<caption>Entries of " +
        CategoryCell(r.managerType) + " in lookup order</caption>\n" +
        EntryTableHead(kind, file.covered) +
        "\n<tbody lang=\"zh-CN\"></tbody>\n</table></div>\n<p class=\"pager\">"
        "<button type=\"button\" class=\"first\">First</button> "
        "<button type=\"button\" class=\"previous\">Previous</button> "
        "<button type=\"button\" class=\"next\">Next</button> "
        "<button type=\"button\" class=\"last\">Last</button></p>\n</div>\n";
    if (file.hostGets)
        return out + body + "</section>\n";
    return out +
           "<p><span class=\"mark warn\">Not selected</span>: an earlier file has the same "
           "category, so a host never gets this one (<code>category-not-selected</code>).</p>\n"
           "<details class=\"folded\"><summary>Its entries (folded away)</summary>\n" +
           body + "</details>\n</section>\n";
}

std::string Categories(const ReportModel& model) {
    std::string out =
        "<section id=\"categories\" aria-labelledby=\"categories-h\">\n<h2 id=\"categories-h\">"
        "Categories</h2>\n";
    bool any = false;
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        if (model.files[i].entries.empty())
            continue;
        out += CategoryView(i + 1, model.files[i]);
        any = true;
    }
    if (!any)
        out += "<p>No file of the folder holds entries.</p>\n";
    return out + "</section>\n";
}

}  // namespace

void WriteReportPage(const ReportModel& model, const std::string& title, const OutputSink& out) {
    out(Head(title));
    out("<body>\n<a class=\"skip\" href=\"#summary\">Skip to the summary</a>\n<header>\n<h1>" +
        ShownHtml(title) +
        "</h1>\n<nav aria-label=\"Sections\"><ul><li><a href=\"#summary\">Summary</a></li>"
        "<li><a href=\"#folder\">Folder</a></li><li><a href=\"#categories\">Categories</a></li>" +
        std::string(model.coverage ? "<li><a href=\"#coverage\">Coverage</a></li>" : "") +
        "<li><a href=\"#files\">Files</a></li></ul></nav>\n</header>\n<main>\n");
    out(Summary(model));
    out(Folder(model));
    if (model.coverage)
        out(CoverageSection(model));
    out(Categories(model));
    out(FileViews(model));
    out("</main>\n<script type=\"application/json\" id=\"report-data\">");
    WriteReportData(model, out);
    out("</script>\n<script>" + ScriptText() + "</script>\n");
    // The sources come last: the page takes input before they are read.
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        if (!model.files[i].source)
            continue;
        out("<script type=\"application/json\" id=\"source-" + Num(i + 1) + "\">");
        WriteSourceData(*model.files[i].source, out);
        out("</script>\n");
    }
    out("</body>\n</html>\n");
}

}  // namespace rulelib
