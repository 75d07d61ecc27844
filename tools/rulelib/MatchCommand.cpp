// rulelib match: the fuzzy matcher exactly as the lookups call it, the
// stored segment as the pattern and the caller's segment as the text.
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "JsonWriter.h"
#include "TextTable.h"
#include "platform/projectlib/ProjectToolkit.h"

namespace rulelib {

int RunMatch(const MatchOptions& options) {
    const CString pattern = ArgText(options.pattern);
    std::vector<CString> texts;
    for (const std::string& text : options.texts)
        texts.push_back(ArgText(text));
    if (options.texts.empty())
        texts = ReadInputLines();

    bool all = true;
    std::string json;
    TextTable table({"match", "text"});
    for (const CString& text : texts) {
        const bool match = GS2BillCommonToolkit::API_IsMHMatch(text, pattern);
        all = all && match;
        if (options.json) {
            JsonWriter line;
            line.BeginObject();
            line.Key("pattern").String(pattern);
            line.Key("text").String(text);
            line.Key("match").Bool(match);
            line.EndObject();
            json += line.Text() + "\n";
        } else {
            table.AddRow({match ? "yes" : "no", "\"" + Utf8(text) + "\""});
        }
    }
    if (options.json) {
        WriteOut(json);
    } else {
        WriteOut("pattern \"" + Printable(Utf8(pattern)) + "\"\n" + table.Render());
    }
    return all ? kExitSuccess : kExitNotAll;
}

}  // namespace rulelib
