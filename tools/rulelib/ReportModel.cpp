// SPDX-License-Identifier: MIT
#include "ReportModel.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "Console.h"
#include "ItemFields.h"
#include "PathArgument.h"
#include "Selection.h"
#include "inspect/DiagnosticFilter.h"
#include "inspect/LoadedFolder.h"
#include "inspect/Reachability.h"
#include "inspect/RuleFileChecker.h"
#include "inspect/SourceText.h"

using inspect::Diagnostic;
using inspect::FileReport;
using inspect::FileStatus;
using inspect::Layout;
using inspect::Severity;

namespace rulelib {

namespace {

struct KeyHash {
    std::size_t operator()(const CString& key) const noexcept { return inspect::KeyHashOf(key); }
};

template <class Index>
void CollectEntries(const Index& index, std::vector<ReportEntry>& entries) {
    entries.reserve(index.EntryCount());
    for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
        entries.push_back(
            {CString(entry->Key()), ItemFieldValues(*entry->Item()), 0, {}, {}, 0, 0});
}

// The marks of check's analysis on the entries, and each diagnostic that
// concerns one entry tied to it: by its place in lookup order where it
// carries one, else by the stored key it names.
void MarkEntries(ReportFile& file) {
    std::vector<CString> keys;
    keys.reserve(file.entries.size());
    for (const ReportEntry& entry : file.entries)
        keys.push_back(entry.key);
    const std::vector<inspect::KeyShape> shapes = inspect::ShapesOfKeys(keys);
    const bool ruleTwo = file.report.layout == Layout::RuleTwo;
    std::unordered_map<CString, std::size_t, KeyHash> byKey;
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        file.entries[i].marks |= shapes[i].wildcard ? unsigned{kMarkWildcard} : 0u;
        file.entries[i].marks |=
            ruleTwo && shapes[i].catchAllAt >= 0 ? unsigned{kMarkCatchAll} : 0u;
        byKey.emplace(file.entries[i].key, i);
    }
    const std::vector<Diagnostic>& diagnostics = file.report.diagnostics;
    for (std::size_t d = 0; d < diagnostics.size(); ++d) {
        const Diagnostic& diagnostic = diagnostics[d];
        std::size_t at = file.entries.size();
        if (diagnostic.position > 0 &&
            static_cast<std::size_t>(diagnostic.position) <= file.entries.size())
            at = static_cast<std::size_t>(diagnostic.position) - 1;
        else if (!diagnostic.key.IsEmpty()) {
            const auto found = byKey.find(diagnostic.key);
            at = found == byKey.end() ? at : found->second;
        }
        if (at == file.entries.size())
            continue;
        ReportEntry& entry = file.entries[at];
        entry.diagnostics.push_back(d);
        const std::string code = diagnostic.code;
        if (code == "unreachable-entry") {
            entry.marks |= kMarkUnreachable;
            entry.hiddenBy.insert(entry.hiddenBy.end(), diagnostic.hiddenBy.begin(),
                                  diagnostic.hiddenBy.end());
        } else if (code == "longer-keys-only") {
            entry.marks |= kMarkLongerOnly;
            entry.hiddenBy.insert(entry.hiddenBy.end(), diagnostic.hiddenBy.begin(),
                                  diagnostic.hiddenBy.end());
        } else if (code == "catch-all-lookalike") {
            entry.marks |= kMarkLookalike;
        } else if (code == "duplicate-key") {
            entry.marks |= kMarkDuplicate;
        }
    }
}

void Count(ReportModel& model) {
    for (const ReportFile& file : model.files) {
        model.ignored += file.report.ignored;
        for (const Diagnostic& d : file.report.diagnostics) {
            model.errors += d.severity == Severity::Error ? 1 : 0;
            model.warnings += d.severity == Severity::Warning ? 1 : 0;
            model.infos += d.severity == Severity::Info ? 1 : 0;
        }
    }
}

// The entries of every loaded file, from the folder loaded as a host loads
// it, and which file a host gets for each type.
void AddEntries(ReportModel& model, inspect::LoadedFolder& loaded) {
    std::map<int, CString> hostGets;
    for (int i = 0; i < loaded.ManagerCount(); ++i) {
        const int type = loaded.ManagerAt(i)->GetManagerType();
        if (type == 0 || hostGets.count(type) > 0)
            continue;
        inspect::ManagerChoice choice;
        choice.type = type;
        if (const CCatalogRulesManager* got = inspect::AsCatalog(inspect::Select(loaded, choice)))
            hostGets[type] = got->GetFilePath();
    }
    std::vector<bool> used(static_cast<std::size_t>(loaded.ManagerCount()), false);
    for (ReportFile& file : model.files) {
        const FileReport& report = file.report;
        if (report.status != FileStatus::Loaded || !report.taken)
            continue;
        const auto got = hostGets.find(report.managerType);
        file.hostGets = got != hostGets.end() && got->second == report.path;
        for (int i = 0; i < loaded.ManagerCount(); ++i) {
            const CCatalogRulesManager* catalog = inspect::AsCatalog(loaded.ManagerAt(i));
            if (used[static_cast<std::size_t>(i)] || !catalog ||
                catalog->GetFilePath() != report.path)
                continue;
            used[static_cast<std::size_t>(i)] = true;
            if (report.layout == Layout::RuleTwo)
                CollectEntries(catalog->RuleTwoEntries(), file.entries);
            else
                CollectEntries(catalog->RuleOneEntries(), file.entries);
            MarkEntries(file);
            break;
        }
    }
}

// Runs the bill through the selected manager, as coverage does, and puts
// each entry's counts on the entries of that manager's file.
bool AddCoverage(ReportModel& model, inspect::LoadedFolder& loaded, const ReportOptions& options) {
    const std::string& source = *options.keys;
    if (source != "-" && !PathFits(source, "read keys from", PathTaken::KeysFile))
        return false;
    FindOptions selection = options.selection;
    selection.dir = options.dir;
    // The folder is loaded already: the manager is selected from that load,
    // with the messages coverage gives.
    QvBillGs2QdRuleLib::IBaseRulesManager* manager = inspect::Select(loaded, ChoiceOf(selection));
    WarnWhenNoCategory(selection, manager != nullptr);
    if (!manager) {
        WriteError("no rules manager " + SelectionText(selection) + " in \"" + options.dir + "\"");
        return false;
    }
    const CCatalogRulesManager* catalog = inspect::AsCatalog(manager);
    if (!catalog)
        return false;
    ReportCoverage coverage;
    coverage.kind = selection.ruleTwo ? inspect::RuleKind::Two : inspect::RuleKind::One;
    coverage.file = catalog->GetFilePath();
    inspect::CoverageCounter counter(*catalog, coverage.kind);
    const bool opened = ForEachLineOf(source, [&](const CString& key) {
        const inspect::KeyOutcome outcome = counter.Count(key);
        std::vector<CString>* list = outcome == inspect::KeyOutcome::NotFound ? &coverage.notFound
                                     : outcome == inspect::KeyOutcome::CatchAll
                                         ? &coverage.byCatchAll
                                         : nullptr;
        if (list && list->size() < ReportCoverage::kListedKeys)
            list->push_back(key);
    });
    if (!opened) {
        WriteError("cannot read keys from \"" + source + "\": it cannot be opened");
        return false;
    }
    coverage.summary = counter.Summary();
    for (ReportFile& file : model.files) {
        if (file.report.path != coverage.file || file.entries.empty() || !file.hostGets)
            continue;
        file.covered = true;
        counter.ForEachEntry([&file](const inspect::EntryCoverage& entry) {
            if (entry.position >= 1 && entry.position <= file.entries.size()) {
                file.entries[entry.position - 1].matched = entry.matched;
                file.entries[entry.position - 1].catchAll = entry.catchAll;
            }
        });
    }
    model.coverage = std::move(coverage);
    return true;
}

}  // namespace

std::optional<ReportModel> GatherReport(const ReportOptions& options, int& status) {
    status = kExitUsage;
    if (!PathFits(options.dir, "report on", PathTaken::RuleFolder))
        return std::nullopt;
    inspect::RuleFileChecker checker;
    if (checker.CheckPath(ArgText(options.dir)) != inspect::RuleFileChecker::PathFound::Checked) {
        FolderNotListed(options.dir, "report on");
        return std::nullopt;
    }
    ReportModel model;
    model.dir = options.dir;
    inspect::DiagnosticFilter filter;
    for (FileReport& report : checker.Reports()) {
        filter.Apply(report);
        std::optional<std::vector<CString>> source = inspect::ReadSourceLines(report.path);
        model.files.push_back({std::move(report), false, {}, false, std::move(source)});
    }
    inspect::LoadedFolder loaded;
    if (!loaded.Load(ArgText(options.dir))) {
        FolderNotListed(options.dir, "report on");
        return std::nullopt;
    }
    AddEntries(model, loaded);
    if (options.keys && !AddCoverage(model, loaded, options))
        return std::nullopt;
    Count(model);
    status = kExitSuccess;
    return model;
}

}  // namespace rulelib
