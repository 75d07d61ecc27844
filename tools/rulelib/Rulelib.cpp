#include "Rulelib.h"

#include <CLI/CLI.hpp>

#include <new>
#include <string>

#include "Commands.h"
#include "Console.h"

namespace rulelib {

namespace {

constexpr const char* kCommands[] = {"list", "dump", "find", "check", "match", "enums"};

// Every command's arguments, filled by the parser.
struct Arguments {
    ListOptions list;
    DumpOptions dump;
    FindOptions find;
    int findType = 0;
    bool findOne = false;
    CheckOptions check;
    MatchOptions match;
    EnumsOptions enums;
};

struct Subcommands {
    CLI::App* list;
    CLI::App* dump;
    CLI::App* find;
    CLI::App* check;
    CLI::App* match;
    CLI::App* enums;
    CLI::Option* findType;
    CLI::Option* findNames;
};

Subcommands AddSubcommands(CLI::App& app, Arguments& a) {
    Subcommands s{};
    s.list = app.add_subcommand("list", "The rules managers a host gets from loading DIR");
    s.list->add_option("DIR", a.list.dir, "Folder of rule files")->required();
    s.list->add_flag("--json", a.list.json, "JSON output");

    s.dump = app.add_subcommand("dump", "Every entry of one rule file, in lookup order");
    s.dump->add_option("FILE", a.dump.file, "Rule file")->required();
    s.dump->add_flag("--json", a.dump.json, "JSON output");

    s.find = app.add_subcommand("find", "Look keys up as a host does (keys from stdin if none)");
    s.find->add_option("DIR", a.find.dir, "Folder of rule files")->required();
    s.findType = s.find->add_option("--type", a.findType, "Select the manager of type N");
    s.findNames =
        s.find->add_option("--names", a.find.names, "Select by category names XM LX")->expected(2);
    s.findType->excludes(s.findNames);
    CLI::Option* one = s.find->add_flag("--one", a.findOne, "Rule-one lookup");
    CLI::Option* two = s.find->add_flag("--two", a.find.ruleTwo, "Rule-two lookup");
    one->excludes(two);
    s.find->add_option("KEY", a.find.keys, "Keys, segments separated by ';'");
    s.find->add_flag("--json", a.find.json, "JSON Lines output");

    s.check = app.add_subcommand("check", "What the library does with each file, and mistakes");
    s.check->add_option("PATH", a.check.paths, "Rule files and folders of rule files")->required();
    s.check->add_flag("--json", a.check.json, "JSON output");
    s.check->add_flag("--strict", a.check.strict, "Fail on warnings too");

    s.match = app.add_subcommand("match", "Test texts against a stored pattern (stdin if none)");
    s.match->add_option("PATTERN", a.match.pattern, "Stored segment")->required();
    s.match->add_option("TEXT", a.match.texts, "Query segments");
    s.match->add_flag("--json", a.match.json, "JSON Lines output");

    s.enums = app.add_subcommand("enums", "The exported enumeration tables");
    s.enums->add_option("NAME", a.enums.name, "RuleType, RuleManger, BillStandard or XLCharacter");
    s.enums->add_flag("--json", a.enums.json, "JSON output");
    return s;
}

bool IsKnownCommand(const std::string& word) {
    for (const char* command : kCommands) {
        if (word == command)
            return true;
    }
    return false;
}

int UsageError(const std::string& message) {
    WriteError(message, "Run \"rulelib --help\" for usage.");
    return kExitUsage;
}

int RunFindChecked(const Subcommands& s, Arguments& a) {
    if (s.findType->count() == 0 && s.findNames->count() == 0)
        return UsageError("find needs --type N or --names XM LX to select a rules manager");
    if (!a.findOne && !a.find.ruleTwo)
        return UsageError("find needs --one or --two to say which lookup to run");
    if (s.findType->count() > 0)
        a.find.type = a.findType;
    return RunFind(a.find);
}

int Dispatch(const Subcommands& s, Arguments& a) {
    if (s.list->parsed())
        return RunList(a.list);
    if (s.dump->parsed())
        return RunDump(a.dump);
    if (s.find->parsed())
        return RunFindChecked(s, a);
    if (s.check->parsed())
        return RunCheck(a.check);
    if (s.match->parsed())
        return RunMatch(a.match);
    return RunEnums(a.enums);
}

int Run(int argc, const char* const* argv) {
    CLI::App app("Shows what the rule library sees in a folder of rule files.", "rulelib");
    app.set_version_flag("--version", std::string("rulelib ") + QVRULELIB_VERSION);
    app.require_subcommand(1);
    // Paths such as /work/rules are arguments, not Windows-style options;
    // set before the subcommands are added, which inherit it.
    app.allow_windows_style_options(false);
    Arguments arguments;
    const Subcommands subcommands = AddSubcommands(app, arguments);

    if (argc <= 1)
        return UsageError(
            "no command given; the commands are list, dump, find, check, match and enums");
    if (argv[1][0] != '-' && !IsKnownCommand(argv[1])) {
        return UsageError(std::string("unknown command \"") + argv[1] +
                          "\"; the commands are list, dump, find, check, match and enums");
    }
    // CLI11 reports through exceptions; this is where they become the exit
    // status: 0 for --help and --version, 2 for every mistake in the usage.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0)
            return app.exit(e);
        return UsageError(e.what());
    }
    return Dispatch(subcommands, arguments);
}

}  // namespace

int RunRulelib(int argc, const char* const* argv) {
    // Out of memory is the only failure the library raises; the tool turns
    // it into a message instead of an abort.
    int status = kExitUsage;
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        FinishOutput();
        WriteError("out of memory");
        return kExitUsage;
    }
    return FinishOutput() ? status : kExitUsage;
}

}  // namespace rulelib
