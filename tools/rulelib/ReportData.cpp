// SPDX-License-Identifier: MIT
#include "ReportData.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "HtmlText.h"
#include "ItemFields.h"

namespace rulelib {

namespace {

// The data is written in blocks of about this many bytes.
constexpr std::size_t kBlockBytes = 65536;

// The table of strings: each distinct text once, numbered as met.
class Strings {
  public:
    std::size_t Of(const std::string& shown) {
        const auto found = m_numbers.find(shown);
        if (found != m_numbers.end())
            return found->second;
        m_numbers.emplace(shown, m_texts.size());
        m_texts.push_back(shown);
        return m_texts.size() - 1;
    }
    std::size_t Of(const CString& text) { return Of(ShownText(text)); }

    void Write(const OutputSink& out) const {
        std::string block = "\"strings\":[";
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            if (i > 0)
                block += ',';
            block += ScriptString(m_texts[i]);
            if (block.size() >= kBlockBytes) {
                out(block);
                block.clear();
            }
        }
        out(block + "]");
    }

  private:
    std::unordered_map<std::string, std::size_t> m_numbers;
    std::vector<std::string> m_texts;
};

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

void AppendEntry(std::string& out, const ReportEntry& entry, Strings& strings) {
    out += '[' + Number(strings.Of(entry.key)) + ",[";
    for (std::size_t i = 0; i < entry.fields.size(); ++i)
        out += (i > 0 ? "," : "") + Number(strings.Of(entry.fields[i]));
    out += "]," + Number(entry.marks) + ',' + Number(entry.matched) + ',' + Number(entry.catchAll) +
           ",[";
    for (std::size_t i = 0; i < entry.hiddenBy.size(); ++i) {
        const inspect::HidingEntry& by = entry.hiddenBy[i];
        out += (i > 0 ? ",[" : "[") + Number(static_cast<std::uint64_t>(by.position)) + ',' +
               Number(strings.Of(std::string(by.how))) + ']';
    }
    out += "],[";
    for (std::size_t i = 0; i < entry.diagnostics.size(); ++i)
        out += (i > 0 ? "," : "") + Number(entry.diagnostics[i]);
    out += "]]";
}

// The place of name among the fields of kind.
std::size_t FieldAt(inspect::RuleKind kind, const char* name) {
    const std::vector<std::string> names = ItemFieldNames(kind);
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

void WriteFile(std::size_t number, const ReportFile& file, Strings& strings,
               const OutputSink& out) {
    const inspect::RuleKind kind = file.report.layout == inspect::Layout::RuleTwo
                                       ? inspect::RuleKind::Two
                                       : inspect::RuleKind::One;
    std::string block = "{\"file\":" + Number(number) +
                        ",\"kind\":" + (kind == inspect::RuleKind::Two ? "2" : "1") +
                        ",\"fields\":[";
    const std::vector<std::string> names = ItemFieldNames(kind);
    for (std::size_t i = 0; i < names.size(); ++i)
        block += (i > 0 ? "," : "") + ScriptString(names[i]);
    block += "],\"parent\":" + Number(FieldAt(kind, "ysparent")) +
             ",\"child\":" + Number(FieldAt(kind, "yschild")) +
             ",\"covered\":" + (file.covered ? "true" : "false") +
             ",\"hostGets\":" + (file.hostGets ? "true" : "false") + ",\"diagnostics\":[";
    const auto& diagnostics = file.report.diagnostics;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        block += (i > 0 ? ",[" : "[") + Number(strings.Of(std::string(diagnostics[i].code))) + ',' +
                 Number(strings.Of(std::string(SeverityName(diagnostics[i].severity)))) + ',' +
                 Number(static_cast<std::uint64_t>(std::max(diagnostics[i].line, 0))) + ']';
    }
    block += "],\"entries\":[";
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        if (i > 0)
            block += ',';
        AppendEntry(block, file.entries[i], strings);
        if (block.size() >= kBlockBytes) {
            out(block);
            block.clear();
        }
    }
    out(block + "]}");
}

}  // namespace

void WriteReportData(const ReportModel& model, const OutputSink& out) {
    Strings strings;
    out("{\"files\":[");
    bool first = true;
    for (std::size_t i = 0; i < model.files.size(); ++i) {
        if (model.files[i].entries.empty())
            continue;
        if (!first)
            out(",");
        first = false;
        WriteFile(i + 1, model.files[i], strings, out);
    }
    out("],");
    strings.Write(out);
    out("}");
}

void WriteSourceData(const std::vector<CString>& lines, const OutputSink& out) {
    std::string block = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            block += ',';
        const CString& line = lines[i];
        std::string shown;
        int start = 0;
        for (int at = 0; at <= line.GetLength(); ++at) {
            if (at < line.GetLength() && line[at] != L'\t')
                continue;
            shown += ShownText(line.Mid(start, at - start));
            if (at < line.GetLength())
                shown += '\t';
            start = at + 1;
        }
        block += ScriptString(shown);
        if (block.size() >= kBlockBytes) {
            out(block);
            block.clear();
        }
    }
    out(block + "]");
}

}  // namespace rulelib
