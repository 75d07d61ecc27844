// rulelib check: every file given, and every entry of every folder given
// in the order the library lists them, with what the library does with it
// and what looks like a mistake, as the library's own load tells it.
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "inspect/CheckReport.h"
#include "inspect/RuleFileChecker.h"
#include "library/CConvertRuleLibManager.h"
#include "platform/vantor/CFileToolkit.h"

using vantor::commkit::CFileToolkit;
using vantor::os::EntryKind;

using inspect::Diagnostic;
using inspect::FileReport;
using inspect::FileStatus;
using inspect::LayoutName;
using inspect::RuleFileChecker;
using inspect::Severity;
using inspect::SeverityName;
using inspect::StatusName;

namespace rulelib {

namespace {

struct Summary {
    std::map<FileStatus, std::size_t> statuses;
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

Summary Summarize(const std::vector<FileReport>& reports) {
    Summary summary;
    for (const FileReport& report : reports) {
        ++summary.statuses[report.status];
        for (const Diagnostic& d : report.diagnostics) {
            summary.errors += d.severity == Severity::Error ? 1 : 0;
            summary.warnings += d.severity == Severity::Warning ? 1 : 0;
        }
    }
    return summary;
}

std::string RenderJson(const std::vector<FileReport>& reports, const Summary& summary) {
    JsonWriter json;
    json.BeginObject().Key("files").BeginArray();
    for (const FileReport& report : reports) {
        json.BeginObject();
        json.Key("path").String(report.path);
        json.Key("status").StringUtf8(StatusName(report.status));
        json.Key("managerType").Int(report.managerType);
        json.Key("layout").StringUtf8(LayoutName(report.layout));
        json.Key("entries").Int(static_cast<std::int64_t>(report.entries));
        json.Key("diagnostics").BeginArray();
        for (const Diagnostic& d : report.diagnostics) {
            json.BeginObject();
            json.Key("code").StringUtf8(d.code);
            json.Key("severity").StringUtf8(SeverityName(d.severity));
            json.Key("line").Int(d.line);
            json.Key("column").Int(d.column);
            json.Key("message").StringUtf8(d.message);
            if (!d.key.IsEmpty())
                json.Key("key").String(d.key);
            json.EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    json.Key("summary").BeginObject();
    json.Key("files").Int(static_cast<std::int64_t>(reports.size()));
    for (const FileStatus status : {FileStatus::Loaded, FileStatus::Skipped, FileStatus::Unreadable,
                                    FileStatus::UnknownCategory}) {
        const auto found = summary.statuses.find(status);
        json.Key(StatusName(status))
            .Int(static_cast<std::int64_t>(found == summary.statuses.end() ? 0 : found->second));
    }
    json.Key("errors").Int(static_cast<std::int64_t>(summary.errors));
    json.Key("warnings").Int(static_cast<std::int64_t>(summary.warnings));
    json.EndObject().EndObject();
    return json.Text() + "\n";
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE], the form editors and CI
// systems pick up; FILE:LINE: without a known column, FILE: for the whole
// file.
std::string RenderText(const std::vector<FileReport>& reports, const Summary& summary) {
    std::string out;
    for (const FileReport& report : reports) {
        const std::string file = Printable(Utf8(report.path));
        for (const Diagnostic& d : report.diagnostics) {
            out += file + ":";
            if (d.line > 0) {
                out += std::to_string(d.line) + ":";
                if (d.column > 0)
                    out += std::to_string(d.column) + ":";
            }
            out += " " + std::string(SeverityName(d.severity)) + ": " + Printable(d.message) +
                   " [" + d.code + "]\n";
        }
    }
    const auto count = [&summary](FileStatus status) {
        const auto found = summary.statuses.find(status);
        return std::to_string(found == summary.statuses.end() ? 0 : found->second);
    };
    out += Count(reports.size(), "file", "files") + ": " + count(FileStatus::Loaded) + " loaded, " +
           count(FileStatus::Skipped) + " skipped, " + count(FileStatus::Unreadable) +
           " unreadable, " + count(FileStatus::UnknownCategory) + " of unknown category; " +
           Count(summary.errors, "error", "errors") + ", " +
           Count(summary.warnings, "warning", "warnings") + "\n";
    return out;
}

// Checks one path as the library loads it: a folder entry by entry, a file
// as its folder's load would take it. False for a path that names nothing.
bool CheckPath(const std::string& arg, RuleFileChecker& checker) {
    const CString path = ArgText(arg);
    CConvertRuleLibManager library;
    library.SetLoadObserver(&checker);
    const std::size_t first = checker.Reports().size();
    if (CFileToolkit::DirectoryExist(path)) {
        if (!library.LoadRuleLibs(path)) {
            WriteError("cannot check folder \"" + arg +
                       "\": it does not exist or cannot be listed");
            return false;
        }
    } else if (CFileToolkit::FileExist(path)) {
        library.LoadRuleFile(path);
    } else {
        const EntryKind kind = CFileToolkit::EntryKindOf(path);
        if (kind == EntryKind::Other) {
            WriteError("cannot check \"" + arg + "\": it does not exist");
            return false;
        }
        checker.NotAFile(path, kind);
    }
    checker.Complete(library, first);
    return true;
}

}  // namespace

// A path that names nothing fails the whole check, as a mistyped argument
// does: every such path is named on standard error, and standard output
// stays empty, so that a partial report never passes for a complete one.
int RunCheck(const CheckOptions& options) {
    RuleFileChecker checker;
    bool allFound = true;
    for (const std::string& path : options.paths)
        allFound = CheckPath(path, checker) && allFound;
    if (!allFound)
        return kExitUsage;
    const std::vector<FileReport>& reports = checker.Reports();
    const Summary summary = Summarize(reports);
    WriteOut(options.json ? RenderJson(reports, summary) : RenderText(reports, summary));
    const bool failed = summary.errors > 0 || (options.strict && summary.warnings > 0);
    return failed ? kExitNotAll : kExitSuccess;
}

}  // namespace rulelib
