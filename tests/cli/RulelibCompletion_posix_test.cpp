// SPDX-License-Identifier: MIT
// The bash completion script: its lists of commands, options, option values
// and enumeration names are those of the tool's parser (so they cannot fall
// behind it), and bash completes each kind of word as the tool takes it.
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Rulelib.h"
#include "RulelibHarness.h"

namespace {

using qvtest::Rulelib;
using Words = std::set<std::string>;

// The script is read again at each call, from the path that the build sets in
// QV_RULELIB_COMPLETION.
std::string Script() {
    return qvtest::ReadFileBytes(QV_RULELIB_COMPLETION);
}

// Splits at any white space, line ends included. The set drops order and repeats, so comparisons
// made with it ask only which words occur. Blank text gives an empty set, which Completions relies
// on when nothing is offered.
Words SplitWords(const std::string& text) {
    std::istringstream in(text);
    Words words;
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

// The value of the line NAME="VALUE" of script.
std::string Assigned(const std::string& script, const std::string& name) {
    std::smatch match;
    // The line ends in the pattern tie the assignment to the start of a line, so an indented one
    // is not found. The value may run over several lines, as [^"] also matches a line end. name
    // goes into the pattern as it stands and must hold no regex characters.
    if (!std::regex_search(script, match, std::regex("\n" + name + "=\"([^\"]*)\"\n")))
        return "<" + name + " is missing>";
    return match[1];
}

// The arms PATTERN) echo TEXT ;; of the shell function name in script, as
// PATTERN (quotes removed) to TEXT (quotes removed).
std::map<std::string, std::string> EchoArms(const std::string& script, const std::string& name) {
    std::map<std::string, std::string> arms;
    const std::size_t start = script.find("\n" + name + "() {\n");
    if (start == std::string::npos)
        return arms;
    // The body ends at the first closing brace that stands alone in the first column; indented
    // braces inside the function do not end it.
    const std::string body = script.substr(start, script.find("\n}\n", start) - start);
    // An arm is one line: "") echo "--a --b" ;; gives the empty key with --a --b, and --x) echo 1
    // ;; gives --x with 1. A pattern with spaces in it does not match.
    const std::regex arm("\n +\"?([^\" )]*)\"?\\) echo \"?([^\"\n]*)\"? ;;");
    // The matches point into body, so it has to be a named string that outlives the loop.
    for (std::sregex_iterator it(body.begin(), body.end(), arm), end; it != end; ++it)
        arms[(*it)[1]] = (*it)[2];
    return arms;
}

// command's long options, and how many values each takes when it takes any.
void ExpectListed(const CLI::App& command, const std::string& key,
                  const std::map<std::string, std::string>& options,
                  const std::map<std::string, std::string>& values) {
    SCOPED_TRACE("command \"" + key + "\"");
    Words longOptions;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            longOptions.insert("--" + name);
            const int count = option->get_items_expected_max();
            // values is keyed by the option's name alone, so an option that several commands share
            // must take the same number of values in each.
            const auto listed = values.find("--" + name);
            if (count > 0) {
                EXPECT_NE(listed, values.end()) << "--" << name;
                // EXPECT_NE does not leave the function, so the end iterator must be kept from
                // being dereferenced here.
                if (listed != values.end()) {
                    EXPECT_EQ(listed->second, std::to_string(count)) << "--" << name;
                }
            } else {
                EXPECT_EQ(listed, values.end()) << "--" << name;
            }
        }
    }
    const auto listed = options.find(key);
    // ASSERT leaves only this helper; the caller still goes on to the next command.
    ASSERT_NE(listed, options.end());
    EXPECT_EQ(SplitWords(listed->second), longOptions);
}

TEST(RulelibCompletion, ListsTheCommandsOptionsAndTablesOfTheTool) {
    const std::string script = Script();
    ASSERT_NE(script, "");
    const auto options = EchoArms(script, "_rulelib_options");
    const auto values = EchoArms(script, "_rulelib_values");
    rulelib::InspectCommandLine([&](const CLI::App& app) {
        Words commands;
        // The empty key stands for the tool itself, with the options it takes before any command.
        ExpectListed(app, "", options, values);
        // The empty filter makes CLI11 return every subcommand; without an argument it would
        // return only those parsed.
        for (const CLI::App* command : app.get_subcommands({})) {
            commands.insert(command->get_name());
            ExpectListed(*command, command->get_name(), options, values);
        }
        EXPECT_EQ(SplitWords(Assigned(script, "_rulelib_commands")), commands);
    });
    const auto enums = qvtest::JsonLines(Rulelib({"enums", "--json"}).out);
    ASSERT_EQ(enums.size(), 1u);
    Words tables;
    for (const auto& table : enums[0].items())
        tables.insert(table.key());
    EXPECT_EQ(SplitWords(Assigned(script, "_rulelib_enumerations")), tables);
}

// What bash offers for the last of words (the word being completed), in
// the folder dir.
Words Completions(const qvtest::TempDir& dir, const std::vector<std::string>& words) {
    // After -c and its text, "bash" becomes $0, the folder $1 and the script $2. shift 2 leaves
    // just the words, so for rulelib fi COMP_CWORD is 2 - 1 = 1, the index of fi.
    std::vector<std::string> args = {
        "-c",
        "cd \"$1\" && source \"$2\" || exit 1; shift 2; COMP_WORDS=(\"$@\"); "
        "COMP_CWORD=$(($# - 1)); _rulelib; printf '%s\\n' \"${COMPREPLY[@]}\"",
        "bash", qvtest::Arg(dir), QV_RULELIB_COMPLETION};
    args.insert(args.end(), words.begin(), words.end());
    const auto run = qvtest::RunProcess("/bin/bash", args, "");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // With an empty COMPREPLY printf still prints one blank line, which SplitWords turns into no
    // words.
    return SplitWords(run.out);
}

TEST(RulelibCompletion, CompletesEachWordAsTheToolTakesIt) {
    qvtest::TempDir dir;
    dir.MakeFolder("规则");
    dir.MakeFolder("rules");
    dir.Write("规则.qvgzk5", "");
    dir.Write("readme", "");
    struct Case {
        const char* what;
        std::vector<std::string> words;
        Words expected;
    };
    const std::vector<Case> cases = {
        {"a command", {"rulelib", "fi"}, {"find"}},
        {"the tool's options", {"rulelib", "--v"}, {"--version"}},
        {"a command's options", {"rulelib", "check", "--s"}, {"--stdin-filename", "--strict"}},
        {"an option's choices",
         {"rulelib", "check", "--format", ""},
         {"text", "json", "sarif", "github"}},
        {"an option's choices begun", {"rulelib", "check", "--column-unit", "u"}, {"utf-16"}},
        {"an option that names a file",
         {"rulelib", "check", "--stdin-filename", "规"},
         {"规则", "规则.qvgzk5"}},
        {"options after values",
         {"rulelib", "find", "rules", "--names", "a", "b", "--t"},
         {"--two", "--type"}},
        {"a folder", {"rulelib", "list", ""}, {"rules", "规则"}},
        {"a folder after an option", {"rulelib", "find", "--type", "1", "r"}, {"rules"}},
        {"a folder after an option=value", {"rulelib", "find", "--type=1", "r"}, {"rules"}},
        {"the same as bash splits it", {"rulelib", "find", "--type", "=", "1", "r"}, {"rules"}},
        {"a file", {"rulelib", "dump", "规"}, {"规则", "规则.qvgzk5"}},
        {"an option's value", {"rulelib", "find", "rules", "--type", ""}, {}},
        {"an option's second value", {"rulelib", "find", "rules", "--names", "a", ""}, {}},
        {"a key", {"rulelib", "find", "rules", "--type", "1", "--one", ""}, {}},
        {"the command after help", {"rulelib", "help", "ma"}, {"match"}},
        {"only one command after help", {"rulelib", "help", "find", ""}, {}},
        {"a table", {"rulelib", "enums", "--json", "Rule"}, {"RuleType", "RuleManger"}},
        {"no option after --", {"rulelib", "match", "--", "-"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Completions(dir, c.words), c.expected);
    }
}

}  // namespace
