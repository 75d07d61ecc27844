// SPDX-License-Identifier: MIT
// rulelib coverage: a bill run through the lookup a host would call, on the
// manager a host would select, and counted per entry (inspect's
// CoverageCounter). Each key that finds nothing is written as it is read;
// the entries, in lookup order, and the totals follow the end of the bill.
// Nothing of a key is kept once it is answered.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "CsvWriter.h"
#include "JsonWriter.h"
#include "Selection.h"
#include "inspect/CoverageCounter.h"
#include "inspect/LoadedFolder.h"

using inspect::CoverageCounter;
using inspect::CoverageSummary;
using inspect::EntryCoverage;
using inspect::KeyOutcome;
using inspect::RuleKind;

namespace rulelib {

namespace {

enum class CoverageForm { Text, Json, Csv };

CoverageForm FormOf(const FindOptions& options) {
    if (options.json)
        return CoverageForm::Json;
    return options.csv ? CoverageForm::Csv : CoverageForm::Text;
}

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Appends text right-aligned in width columns (ASCII text) and two blanks.
void AppendColumn(std::string& out, const std::string& text, std::size_t width) {
    out.append(width > text.size() ? width - text.size() : 0, ' ');
    out += text;
    out += "  ";
}

// The entry lines go out in blocks of about this many bytes.
constexpr std::size_t kBlockBytes = 65536;

class CoverageReport {
  public:
    CoverageReport(RuleKind kind, CoverageForm form, const CString& file)
        : m_ruleTwo(kind == RuleKind::Two), m_form(form), m_file(file) {}

    void Begin() {
        if (m_form == CoverageForm::Text)
            WriteOut("file: " + Printable(Utf8(m_file)) + "\n");
        if (m_form == CoverageForm::Csv) {
            std::vector<std::string> headers = {"kind", "key", "position", "matched"};
            if (m_ruleTwo)
                headers.push_back("catchAll");
            WriteOut(std::string(kCsvByteOrderMark) + CsvRecord(headers));
        }
    }

    void NotFound(const CString& key) {
        switch (m_form) {
            case CoverageForm::Text:
                WriteOut("not found: " + Printable(Utf8(key)) + "\n");
                break;
            case CoverageForm::Json: {
                JsonWriter line;
                line.BeginObject().Key("kind").StringUtf8("not-found").Key("key").String(key);
                WriteOut(line.EndObject().Text() + "\n");
                break;
            }
            case CoverageForm::Csv:
                WriteOut(CsvRecord(Cells("not-found", Utf8(key), {})));
                break;
        }
    }

    void End(const CoverageCounter& counter) {
        if (m_form == CoverageForm::Text)
            SizeColumns(counter);
        std::string lines;
        if (m_form == CoverageForm::Text)
            AppendTextRow(lines, "position", "matched", "catch-all", "entry");
        // An index may hold millions of entries: their lines are gathered
        // into blocks rather than written one by one.
        counter.ForEachEntry([&](const EntryCoverage& entry) {
            AppendEntry(lines, entry);
            if (lines.size() >= kBlockBytes) {
                WriteOut(lines);
                lines.clear();
            }
        });
        WriteOut(lines);
        if (m_form == CoverageForm::Text)
            WriteOut(TextSummary(counter.Summary()));
        if (m_form == CoverageForm::Json)
            WriteOut(JsonSummary(counter.Summary()));
    }

  private:
    void SizeColumns(const CoverageCounter& counter) {
        const std::size_t counts = std::to_string(counter.LargestCount()).size();
        m_positionWidth =
            std::max<std::size_t>(8, std::to_string(counter.Summary().entries).size());
        m_matchedWidth = std::max<std::size_t>(7, counts);
        m_catchAllWidth = std::max<std::size_t>(9, counts);
    }

    void AppendEntry(std::string& out, const EntryCoverage& entry) const {
        const std::string position = std::to_string(entry.position);
        const std::string matched = std::to_string(entry.matched);
        const std::string catchAll = std::to_string(entry.catchAll);
        switch (m_form) {
            case CoverageForm::Text:
                AppendTextRow(out, position, matched, catchAll, Printable(Utf8(entry.key)));
                break;
            case CoverageForm::Json:
                AppendJsonEntry(out, entry.key, position, matched, catchAll);
                break;
            case CoverageForm::Csv:
                out += CsvRecord(Cells("entry", Utf8(entry.key), {position, matched, catchAll}));
                break;
        }
    }

    // An entry line, written once for every entry of an index that may hold
    // millions: its member names and numbers are plain ASCII, written as
    // they are, and only the stored key needs escaping.
    void AppendJsonEntry(std::string& out, const CString& key, const std::string& position,
                         const std::string& matched, const std::string& catchAll) const {
        out += "{\"kind\":\"entry\",\"key\":";
        out += JsonQuote(key);
        out += ",\"position\":";
        out += position;
        out += ",\"matched\":";
        out += matched;
        if (m_ruleTwo) {
            out += ",\"catchAll\":";
            out += catchAll;
        }
        out += "}\n";
    }

    // A CSV record: kind, key, then the counts (empty for a key not found),
    // as many as the header names.
    std::vector<std::string> Cells(const char* kind, std::string key,
                                   std::vector<std::string> counts) const {
        counts.resize(m_ruleTwo ? 3 : 2);
        std::vector<std::string> cells = {kind, std::move(key)};
        cells.insert(cells.end(), counts.begin(), counts.end());
        return cells;
    }

    // A row of the entry table: the counts right-aligned in columns sized
    // before the first row, the stored key last, so no row waits for the
    // widest key.
    void AppendTextRow(std::string& out, const std::string& position, const std::string& matched,
                       const std::string& catchAll, const std::string& entry) const {
        AppendColumn(out, position, m_positionWidth);
        AppendColumn(out, matched, m_matchedWidth);
        if (m_ruleTwo)
            AppendColumn(out, catchAll, m_catchAllWidth);
        out += entry;
        out += '\n';
    }

    std::string TextSummary(const CoverageSummary& summary) const {
        std::string found = std::to_string(summary.found) + " found";
        if (m_ruleTwo)
            found += " (" + std::to_string(summary.catchAll) + " by the catch-all)";
        return Plural(summary.keys, "key: ", "keys: ") + found + ", " +
               std::to_string(summary.notFound) + " not found\n" +
               Plural(summary.entries, "entry: ", "entries: ") +
               std::to_string(summary.entriesUsed) + " used, " +
               std::to_string(summary.entries - summary.entriesUsed) + " reached by no key\n";
    }

    std::string JsonSummary(const CoverageSummary& summary) const {
        JsonWriter line;
        line.BeginObject().Key("kind").StringUtf8("summary");
        line.Key("keys").Int(static_cast<std::int64_t>(summary.keys));
        line.Key("found").Int(static_cast<std::int64_t>(summary.found));
        line.Key("catchAll").Int(static_cast<std::int64_t>(summary.catchAll));
        line.Key("notFound").Int(static_cast<std::int64_t>(summary.notFound));
        line.Key("entries").Int(summary.entries).Key("entriesUsed").Int(summary.entriesUsed);
        line.Key("file").String(m_file).EndObject();
        return line.Text() + "\n";
    }

    bool m_ruleTwo;
    CoverageForm m_form;
    CString m_file;
    std::size_t m_positionWidth = 0;
    std::size_t m_matchedWidth = 0;
    std::size_t m_catchAllWidth = 0;
};

}  // namespace

int RunCoverage(const FindOptions& options) {
    inspect::LoadedFolder loaded;
    QvBillGs2QdRuleLib::IBaseRulesManager* manager = SelectManager(loaded, options);
    if (!manager)
        return kExitUsage;
    // Every manager the library makes is a catalog rules manager, which
    // names the entry that answered; anything else is the tool's mistake.
    const CCatalogRulesManager* catalog = inspect::AsCatalog(manager);
    if (!catalog) {
        WriteError("internal fault: the selected manager names no entries; please report it");
        return kExitInternal;
    }
    const RuleKind kind = options.ruleTwo ? RuleKind::Two : RuleKind::One;
    CoverageCounter counter(*catalog, kind);
    CoverageReport report(kind, FormOf(options), catalog->GetFilePath());
    report.Begin();
    ForEachKey(options.keys, [&](const CString& key) {
        if (counter.Count(key) == KeyOutcome::NotFound)
            report.NotFound(key);
    });
    // A failed write has ended the bill early: its counts would mislead.
    if (OutputFailed())
        return kExitUsage;
    report.End(counter);
    return counter.Summary().notFound == 0 ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
