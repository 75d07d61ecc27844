// SPDX-License-Identifier: MIT
// rulelib match: the fuzzy matcher exactly as the lookups call it, the
// stored segment as the pattern and the caller's segment as the text.
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "TextTable.h"
#include "inspect/SegmentMatch.h"

namespace rulelib {

namespace {

std::string JsonAnswer(const CString& pattern, const CString& text, bool match) {
    JsonWriter line;
    line.BeginObject();
    line.Key("pattern").String(pattern);
    line.Key("text").String(text);
    line.Key("match").Bool(match);
    line.EndObject();
    return line.Text() + "\n";
}

}  // namespace

// Texts from the command line make one aligned table; texts from standard
// input are answered as they arrive, in rows separated by a tab.
int RunMatch(const MatchOptions& options) {
    const CString pattern = ArgText(options.pattern);
    const bool rows = !options.json && ReadsStandardInput(options.texts);
    if (!options.json)
        WriteOut("pattern \"" + Printable(Utf8(pattern)) + "\"\n");
    if (rows)
        WriteOut("match\ttext\n");

    bool all = true;
    TextTable table({"match", "text"});
    ForEachKey(options.texts, [&](const CString& text) {
        const bool match = inspect::SegmentMatches(text, pattern);
        all = all && match;
        const std::string answer = match ? "yes" : "no";
        if (options.json)
            WriteOut(JsonAnswer(pattern, text, match));
        else if (rows)
            WriteOut(answer + "\t\"" + Printable(Utf8(text)) + "\"\n");
        else
            table.AddRow({answer, "\"" + Utf8(text) + "\""});
    });
    if (!options.json && !rows)
        WriteOut(table.Render());
    return all ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
