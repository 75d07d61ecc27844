// SPDX-License-Identifier: MIT
// rulelib's exit status and messages for each kind of failure: 2 and a
// plain message on standard error, nothing on standard output; and its
// help, which covers every command the parser declares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QvZjQd2YsRuleLib/QvZjQd2YsRuleLibVersion.h"
#include "RulelibHarness.h"

namespace {

using qvtest::Arg;
using qvtest::Rulelib;
using qvtest::RulelibCommands;

// The words of a command line as a POSIX shell splits it: blanks separate
// words, and single quotes keep what they enclose.
std::vector<std::string> ShellWords(const std::string& line) {
    // inWord is kept apart from word because a quoted empty argument is still a word: find 'a b'
    // '' gives find, then a b, then an empty string. Testing word for emptiness would lose the
    // last one.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            // The quote itself is dropped, but it opens a word even if nothing follows before the
            // closing quote.
            inWord = true;
        } else if (c == ' ' && !quoted) {
            // Only the first blank after a word ends it, so a run of blanks adds no empty words.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A line seldom ends in a blank, so its last word is still pending here.
    if (inWord)
        words.push_back(word);
    return words;
}

// The command lines under "Example:" or "Examples:" in a help page.
std::vector<std::string> Examples(const std::string& page) {
    // Walks the page line by line with one state, inExamples. A heading turns it on, indented
    // lines starting with rulelib are collected while it is on, and whatever other line comes
    // next, a blank one included, turns it off. An example after a blank line would therefore need
    // a heading of its own.
    std::vector<std::string> examples;
    bool inExamples = false;
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = page.find('\n', start);
        // A last line without a line feed still counts; start then moves past the end and the loop
        // stops.
        if (end == std::string::npos)
            end = page.size();
        const std::string line = page.substr(start, end - start);
        // The prefix covers both the singular and the plural heading.
        if (line.rfind("Example", 0) == 0)
            inExamples = true;
        else if (inExamples && line.rfind("  rulelib ", 0) == 0)
            examples.push_back(line.substr(2));
        else
            inExamples = false;
        start = end + 1;
    }
    return examples;
}

struct Failure {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // words standard error must hold
};

TEST(RulelibUsage, EveryFailureExitsWithTwoAndSaysWhy) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string rules = Arg(dir);
    const std::string missing = Arg(dir, "无此文件夹");
    const std::string file = Arg(dir, "建筑项目划分.qvgzk5");
    const std::vector<Failure> failures = {
        {"no command", {}, "no command given"},
        {"unknown command",
         {"lookup", rules},
         "unknown command \"lookup\"; the commands are list, dump, find, explain, coverage, check, "
         "match, "
         "enums"},
        {"mistyped command", {"fnd", rules}, "unknown command \"fnd\"; did you mean \"find\"?"},
        {"help of a mistyped command",
         {"help", "lsit"},
         "unknown command \"lsit\"; did you mean \"list\"?"},
        {"mistyped option",
         {"find", rules, "--jsn", "--type", "1", "--one", "k"},
         "unknown option \"--jsn\" for find; did you mean \"--json\"?"},
        {"mistyped option, and no folder", {"check", "--stirct"}, "did you mean \"--strict\"?"},
        {"mistyped option with a value",
         {"find", rules, "--tpye=1", "--one", "k"},
         "unknown option \"--tpye\" for find; did you mean \"--type\"?"},
        {"an option of a command before any command",
         {"--type", "1", "find", rules},
         "unknown option \"--type\""},
        {"mistyped option of the tool",
         {"--verison"},
         "unknown option \"--verison\"; did you mean \"--version\"?"},
        {"unknown option", {"list", rules, "--fast"}, "--fast"},
        {"missing argument", {"list"}, "list needs DIR (folder of rule files)"},
        {"find without selection", {"find", rules, "--one", "k"}, "--type N or --names XM LX"},
        {"find without lookup", {"find", rules, "--type", "1", "k"}, "--one or --two"},
        {"find with both lookups",
         {"find", rules, "--type", "1", "--one", "--two", "k"},
         "find takes --one or --two, not both"},
        {"find with both selections",
         {"find", rules, "--type", "1", "--names", "变电站工程", "建筑", "--one", "k"},
         "find takes --type or --names, not both"},
        {"find with one name",
         {"find", rules, "--names", "变电站工程", "--one", "k"},
         "--names of find needs 2 values (select by category names XM LX), and 1 was given: "
         "\"变电站工程\""},
        {"a type that is no number",
         {"find", rules, "--type", "abc", "--one", "k"},
         "--type of find takes a whole number from -2147483648 to 2147483647, not \"abc\""},
        {"a type out of range",
         {"explain", rules, "--type=99999999999", "--one", "k"},
         "--type of explain takes a whole number"},
        {"an option without its value",
         {"find", rules, "--one", "k", "--type"},
         "--type of find needs a value (select the manager of type N)"},
        {"an option whose value is another option",
         {"find", rules, "--type", "--one", "k"},
         "--type of find needs a value"},
        {"an option given twice",
         {"find", rules, "--type", "1", "--type", "2", "--one", "k"},
         "find takes --type once"},
        {"a value not in the option's list",
         {"check", rules, "--format", "xml"},
         "--format of check does not take \"xml\" (output form: text, json, sarif or github)"},
        {"a flag given a value",
         {"list", rules, "--json=abc"},
         "--json of list is a flag: give it alone, without \"=abc\""},
        {"an argument too many",
         {"list", rules, "extra"},
         "unexpected argument \"extra\" for list"},
        {"dump with both forms",
         {"dump", file, "--json", "--csv"},
         "dump takes --json or --csv, not both"},
        {"diff without its keys file",
         {"diff", rules, rules, "--keys"},
         "--keys of diff needs a value"},
        {"dump of a folder",
         {"dump", rules},
         "cannot dump \"" + rules + "\": it is a folder, not a rule file"},
        {"list of a file",
         {"list", file},
         "cannot list \"" + file + "\": it is a file, not a folder of rule files"},
        {"find in a file",
         {"find", file, "--type", "1", "--one", "k"},
         "cannot load \"" + file + "\": it is a file, not a folder of rule files"},
        {"explain in a file",
         {"explain", file, "--type", "1", "--one", "k"},
         "cannot load \"" + file + "\": it is a file, not a folder of rule files"},
        {"diff with keys from a folder",
         {"diff", rules, file, "--keys", rules},
         "cannot read keys from \"" + rules + "\": it is a folder, not a file of keys"},
        {"diff of a missing side",
         {"diff", rules, missing},
         "cannot load \"" + missing + "\": it does not exist"},
        {"explain without selection", {"explain", rules, "--one", "k"}, "explain needs --type N"},
        {"explain without lookup", {"explain", rules, "--type", "1", "k"}, "explain needs --one"},
        {"explain in a missing folder",
         {"explain", missing, "--type", "1", "--one", "k"},
         "does not exist"},
        {"explain without a manager of the names",
         {"explain", rules, "--names", "变电站工程", "安装", "--two", "k"},
         "no rules manager for \"变电站工程\" + \"安装\""},
        {"unknown enumeration", {"enums", "RuleManager"}, "unknown enumeration \"RuleManager\""},
        {"list of a missing folder", {"list", missing}, "does not exist"},
        {"find in a missing folder",
         {"find", missing, "--type", "1", "--one", "k"},
         "does not exist"},
        {"check of a missing folder", {"check", missing}, "does not exist"},
        {"dump of a missing file", {"dump", Arg(dir, "无此文件.qvgzk5")}, "does not exist"},
        {"no manager of the type",
         {"find", rules, "--type", "2", "--one", "k"},
         "no rules manager of type 2"},
        {"no manager of the names",
         {"find", rules, "--names", "变电站工程", "安装", "--one", "k"},
         "no rules manager for \"变电站工程\" + \"安装\""},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const auto run = Rulelib(failure.args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("rulelib: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(failure.message), std::string::npos) << run.err;
        // The parser's own words never reach the user.
        for (const char* parserWords :
             {"Could not convert", "required but received", " is required", "not expected",
              " excludes ", "missing", "A subcommand", " not in {"})
            EXPECT_EQ(run.err.find(parserWords), std::string::npos) << run.err;
    }
}

TEST(RulelibUsage, HelpAndVersionSucceed) {
    const auto help = Rulelib({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // These names are written out by hand, so a command that disappears from the parser fails
    // here; a loop over RulelibCommands() would just no longer visit it.
    for (const char* command :
         {"list", "dump", "find", "explain", "check", "match", "enums", "diff"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    // Both spellings print the version of the library's own header.
    for (const char* flag : {"--version", "-V"}) {
        SCOPED_TRACE(flag);
        const auto version = Rulelib({flag});
        EXPECT_EQ(version.exitStatus, 0);
        // The literals are joined at compile time, so the macro has to expand to a string literal.
        EXPECT_EQ(version.out, "rulelib " QVRULELIB_VERSION_STRING "\n");
        EXPECT_EQ(version.err, "");
    }
}

TEST(RulelibUsage, HelpShowsEveryCommandWithItsUsageAnExampleAndTheExitStatus) {
    const auto help = Rulelib({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("\nExit status:\n  0  success\n  1  find: a key was not found"),
              std::string::npos)
        << help.out;
    EXPECT_EQ(Rulelib({"help"}).out, help.out);
    for (const std::string& command : RulelibCommands()) {
        SCOPED_TRACE(command);
        EXPECT_NE(help.out.find("\n  " + command + " "), std::string::npos);
        const auto page = Rulelib({command, "--help"});
        EXPECT_EQ(page.exitStatus, 0);
        EXPECT_NE(page.out.find("Usage: rulelib " + command + " "), std::string::npos) << page.out;
        EXPECT_FALSE(Examples(page.out).empty()) << page.out;
        EXPECT_NE(page.out.find("\nExit status:\n  0  success\n"), std::string::npos) << page.out;
        // An internal fault has a status of its own, on every page.
        EXPECT_NE(page.out.find("\n  3  an internal fault"), std::string::npos) << page.out;
        const auto helpCommand = Rulelib({"help", command});
        EXPECT_EQ(helpCommand.exitStatus, 0);
        EXPECT_EQ(helpCommand.out, page.out);
    }
    // Status 1 is named only for the commands that use it.
    EXPECT_NE(Rulelib({"help", "find"}).out.find("\n  1  a key was not found\n"),
              std::string::npos);
    EXPECT_EQ(Rulelib({"help", "list"}).out.find("\n  1  "), std::string::npos);
}

TEST(RulelibUsage, EveryExampleOfTheHelpRunsOnTheSampleRules) {
    // The help writes its paths relative to the project folder, while the test may run from
    // another one, so this prefix is replaced below with the real folder.
    const std::string samples = "examples/rules";
    for (const std::string& command : RulelibCommands()) {
        for (const std::string& example : Examples(Rulelib({"help", command}).out)) {
            SCOPED_TRACE(example);
            // The words go to the tool directly and not through a shell, so the quotes around keys
            // and patterns have to be undone here.
            std::vector<std::string> args = ShellWords(example);
            ASSERT_EQ(args.front(), "rulelib");
            // RunProcess gets the path of the program separately; leaving rulelib in would make it
            // the command name.
            args.erase(args.begin());
            for (std::string& arg : args) {
                // Only a leading match is replaced, and the rest is kept: examples/rules/x becomes
                // the sample folder followed by /x.
                if (arg.rfind(samples, 0) == 0)
                    arg = QV_EXAMPLES_DIR + arg.substr(samples.size());
            }
            // Standard input is empty here, so an example that reads keys or texts from it gets
            // none.
            const auto run = Rulelib(args);
            // 1 is an answer (a key not found, a mistake found), 2 a fault.
            EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << run.exitStatus;
            // Even a run that exits with 0 or 1 must print no warning.
            EXPECT_EQ(run.err, "");
        }
    }
}

}  // namespace
