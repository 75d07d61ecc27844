// rulelib check: every file of a folder, in the order the library lists
// them, with what the library does with it and what looks like a mistake.
#include <map>
#include <string>
#include <vector>

#include "Categories.h"
#include "CheckReport.h"
#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "LoadedFolder.h"
#include "RuleFileChecker.h"
#include "TextTable.h"
#include "platform/vantor/CFileToolkit.h"

using vantor::commkit::CFileToolkit;

namespace rulelib {

namespace {

// A later file of a category already served by an earlier one is never
// selected: the rule-library manager returns the first of a type.
void CheckCategoriesUnique(std::vector<FileReport>& reports) {
    std::map<int, const FileReport*> first;
    for (FileReport& report : reports) {
        if (report.status != FileStatus::Loaded)
            continue;
        const auto [at, inserted] = first.emplace(report.managerType, &report);
        if (inserted)
            continue;
        report.Add(Severity::Warning, 0,
                   "category " + Quoted(CategoryText(report.managerType)) + " (type " +
                       std::to_string(report.managerType) + ") is also that of " +
                       Quoted(FileNameOf(at->second->path)) +
                       ", listed earlier: a host never selects this file");
    }
}

std::string RenderJson(const std::vector<FileReport>& reports) {
    JsonWriter json;
    json.BeginObject().Key("files").BeginArray();
    for (const FileReport& report : reports) {
        json.BeginObject();
        json.Key("path").String(report.path);
        json.Key("status").StringUtf8(StatusName(report.status));
        json.Key("managerType").Int(report.managerType);
        json.Key("diagnostics").BeginArray();
        for (const Diagnostic& d : report.diagnostics) {
            json.BeginObject();
            json.Key("severity").StringUtf8(SeverityName(d.severity));
            json.Key("line").Int(d.line);
            json.Key("message").StringUtf8(d.message);
            json.EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
    return json.Text() + "\n";
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string RenderText(const std::vector<FileReport>& reports, std::size_t errors,
                       std::size_t warnings) {
    std::string out;
    std::map<FileStatus, std::size_t> statuses;
    for (const FileReport& report : reports) {
        ++statuses[report.status];
        out += Printable(Utf8(FileNameOf(report.path))) + ": " + StatusName(report.status);
        if (report.status != FileStatus::Skipped)
            out += ", type " + std::to_string(report.managerType);
        out += "\n";
        TextTable table;
        for (const Diagnostic& d : report.diagnostics) {
            table.AddRow({d.line > 0 ? "line " + std::to_string(d.line) : "",
                          SeverityName(d.severity), d.message});
        }
        out += table.Render("  ");
    }
    out += "\n" + Count(reports.size(), "file", "files") + ": " +
           std::to_string(statuses[FileStatus::Loaded]) + " loaded, " +
           std::to_string(statuses[FileStatus::Skipped]) + " skipped, " +
           std::to_string(statuses[FileStatus::Unreadable]) + " unreadable, " +
           std::to_string(statuses[FileStatus::UnknownCategory]) + " of unknown category; " +
           Count(errors, "error", "errors") + ", " + Count(warnings, "warning", "warnings") + "\n";
    return out;
}

}  // namespace

int RunCheck(const CheckOptions& options) {
    const CString folder = ArgText(options.dir);
    CSimpleArray<CString> entries;
    if (!CFileToolkit::DirectoryExist(folder) ||
        !CFileToolkit::ReadDirectory(folder, entries, true)) {
        WriteError("cannot check folder \"" + options.dir +
                   "\": it does not exist or cannot be listed");
        return kExitUsage;
    }
    std::vector<FileReport> reports;
    for (int i = 0; i < entries.GetSize(); ++i)
        reports.push_back(RuleFileChecker::Check(entries[i]));
    CheckCategoriesUnique(reports);

    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const FileReport& report : reports) {
        for (const Diagnostic& d : report.diagnostics) {
            errors += d.severity == Severity::Error ? 1 : 0;
            warnings += d.severity == Severity::Warning ? 1 : 0;
        }
    }
    WriteOut(options.json ? RenderJson(reports) : RenderText(reports, errors, warnings));
    const bool failed = errors > 0 || (options.strict && warnings > 0);
    return failed ? kExitNotAll : kExitSuccess;
}

}  // namespace rulelib
