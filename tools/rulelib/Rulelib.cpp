/*
 * Turns a command line into one call of a command's Run function and its result into the exit
 * status. CommandLine keeps the parser together with the Arguments its options write to, and
 * AddSubcommands makes that binding. Run parses, answers help itself and leaves the rest to
 * Dispatch, which picks the subcommand that was parsed; find and explain pass through CheckLookup
 * first, for the rules the parser is not told of. RunRulelib wraps all this, so that running out
 * of memory or failing to finish the output also ends in a status.
 */
#include "Rulelib.h"

#include <CLI/CLI.hpp>

#include <new>
#include <string>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "Help.h"
#include "QvZjQd2YsRuleLibVersion.h"

namespace rulelib {

namespace {

// Every command's arguments, filled by the parser.
struct Arguments {
    ListOptions list;
    DumpOptions dump;
    FindOptions find;
    // Stays 0 when --type is absent and is also 0 after "--type 0", so whether the option was
    // given is read from its count, not from this value.
    int findType = 0;
    // Only tells that a lookup was chosen; which one runs is decided by the ruleTwo flag in the
    // options.
    bool findOne = false;
    ExplainOptions explain;
    int explainType = 0;
    bool explainOne = false;
    CheckOptions check;
    MatchOptions match;
    EnumsOptions enums;
    DiffOptions diff;
    // Copied into diff.keys only when --keys was given, which keeps an absent option apart from an
    // empty value.
    std::string diffKeys;
};

// The options of a command that selects a manager and looks keys up.
struct LookupOptions {
    CLI::Option* type;
    CLI::Option* names;
    CLI::Option* json;
};

// The pointers belong to the CLI::App they were added to and are valid only as long as it is. They
// are kept because parsed() and count() can be asked only after parsing.
struct Subcommands {
    CLI::App* list;
    CLI::App* dump;
    CLI::App* find;
    CLI::App* explain;
    CLI::App* check;
    CLI::App* match;
    CLI::App* enums;
    LookupOptions findLookup;
    LookupOptions explainLookup;
    CLI::App* diff;
    CLI::Option* diffKeys;
};

// DIR, --type or --names, --one or --two, and KEY, into options (the type
// and --one through type and one, whose presence is checked after parsing).
LookupOptions AddLookupOptions(CLI::App* sub, FindOptions& options, int& type, bool& one) {
    // The parser keeps references to options, type and one and writes to them while parsing, so
    // they must outlive it. Positionals are filled in the order they are declared: DIR has to come
    // before KEY.
    sub->add_option("DIR", options.dir, "Folder of rule files")->required();
    LookupOptions lookup{};
    lookup.type = sub->add_option("--type", type, "Select the manager of type N");
    // Exactly two values are taken, so words after LX are left for KEY.
    lookup.names =
        sub->add_option("--names", options.names, "Select by category names XM LX")->expected(2);
    // Rules out giving both; giving neither is caught later by CheckLookup. The same split holds
    // for --one and --two below.
    lookup.type->excludes(lookup.names);
    CLI::Option* oneFlag = sub->add_flag("--one", one, "Rule-one lookup");
    CLI::Option* twoFlag = sub->add_flag("--two", options.ruleTwo, "Rule-two lookup");
    oneFlag->excludes(twoFlag);
    sub->add_option("KEY", options.keys, "Keys, segments separated by ';'");
    lookup.json = sub->add_flag("--json", options.json, "JSON Lines output");
    return lookup;
}

// Binds each option to a field of a, which must therefore stay in place until parsing is done.
Subcommands AddSubcommands(CLI::App& app, Arguments& a) {
    Subcommands s{};
    s.list = app.add_subcommand("list", "The rules managers a host gets from loading DIR");
    s.list->add_option("DIR", a.list.dir, "Folder of rule files")->required();
    s.list->add_flag("--json", a.list.json, "JSON output");
    s.list->footer("Example:\n  rulelib list examples/rules");

    s.dump = app.add_subcommand("dump", "Every entry of one rule file, in lookup order");
    s.dump->add_option("FILE", a.dump.file, "Rule file")->required();
    CLI::Option* dumpJson = s.dump->add_flag("--json", a.dump.json, "JSON output");
    s.dump->add_flag("--csv", a.dump.csv, "CSV output for spreadsheets")->excludes(dumpJson);
    s.dump->footer("Example:\n  rulelib dump examples/rules/变电站工程建筑项目划分.qvgzk5");

    s.find = app.add_subcommand("find", "Look keys up as a host does (keys from stdin if none)");
    s.findLookup = AddLookupOptions(s.find, a.find, a.findType, a.findOne);
    // Added here and not in AddLookupOptions because explain has no CSV output; the returned json
    // option is what makes the exclusion possible.
    s.find->add_flag("--csv", a.find.csv, "CSV output for spreadsheets")
        ->excludes(s.findLookup.json);
    s.find->footer(
        "Examples:\n"
        "  rulelib find examples/rules --names 变电站工程 建筑 --one "
        "'主控通信楼;土石方工程;BT1101'\n"
        "  rulelib find examples/rules --type 13 --two '站区性建筑;BT1399' --json");

    s.explain = app.add_subcommand("explain", "How each key's lookup reached its answer");
    s.explainLookup = AddLookupOptions(s.explain, a.explain.lookup, a.explainType, a.explainOne);
    // The number is taken from the constant, so the help text follows when the cap changes.
    s.explain->add_flag("--all", a.explain.all,
                        "Every near miss, not the first " + std::to_string(kNearMissCap));
    s.explain->footer(
        "Example:\n  rulelib explain examples/rules --names 变电站工程 建筑 --one "
        "'主控通信楼;土石方工程;BT1109'");

    s.check = app.add_subcommand("check", "What the library does with each file, and mistakes");
    s.check->add_option("PATH", a.check.paths, "Rule files and folders of rule files")->required();
    s.check->add_flag("--json", a.check.json, "JSON output");
    s.check->add_flag("--strict", a.check.strict, "Fail on warnings too");
    s.check->footer("Example:\n  rulelib check examples/rules");

    s.match = app.add_subcommand("match", "Test texts against a stored pattern (stdin if none)");
    // Declared before TEXT so that the first word is the pattern: in the example below, "BT12*" is
    // the pattern and the two words after it are the texts.
    s.match->add_option("PATTERN", a.match.pattern, "Stored segment")->required();
    s.match->add_option("TEXT", a.match.texts, "Query segments");
    s.match->add_flag("--json", a.match.json, "JSON Lines output");
    s.match->footer("Example:\n  rulelib match 'BT12*' bt1205 ＢＴ１２０１");

    s.enums = app.add_subcommand("enums", "The exported enumeration tables");
    // Not required, so RunEnums also has to deal with a name that was not given.
    s.enums->add_option("NAME", a.enums.name, "RuleType, RuleManger, BillStandard or XLCharacter");
    s.enums->add_flag("--json", a.enums.json, "JSON output");
    s.enums->footer("Example:\n  rulelib enums RuleManger");

    s.diff = app.add_subcommand("diff", "What changes between two rule folders (or files)");
    // OLD has to be declared before NEW, or the two sides of the comparison would change places.
    s.diff->add_option("OLD", a.diff.oldPath, "Folder of rule files, or one file")->required();
    s.diff->add_option("NEW", a.diff.newPath, "Folder of rule files, or one file")->required();
    s.diffKeys = s.diff->add_option("--keys", a.diffKeys,
                                    "Keys whose answers to compare, one a line ('-': stdin)");
    s.diff->add_flag("--json", a.diff.json, "JSON output");
    s.diff->footer(
        "Example:\n"
        "  rulelib diff examples/rules/变电站工程建筑项目划分.qvgzk5 "
        "examples/rules/变电站工程建筑-草稿.qvgzk5");
    return s;
}

// Returns the status as well as writing the message, so a caller can report and leave in one
// statement.
int UsageError(const std::string& message) {
    WriteError(message, "Run \"rulelib --help\" for usage.");
    return kExitUsage;
}

// Whether command was given a selection and a lookup, with the usage error
// if not; sets options.type from type when --type was given.
int CheckLookup(const std::string& command, const LookupOptions& lookup, FindOptions& options,
                int type, bool one) {
    if (lookup.type->count() == 0 && lookup.names->count() == 0)
        return UsageError(command + " needs --type N or --names XM LX to select a rules manager");
    // Both flags at once cannot get here, since the parser excludes that; only the lack of both is
    // left to test.
    if (!one && !options.ruleTwo)
        return UsageError(command + " needs --one or --two to say which lookup to run");
    // With --names, options.type is left as it was, so the unused 0 in type is not taken for a
    // selection.
    if (lookup.type->count() > 0)
        options.type = type;
    return kExitSuccess;
}

int RunFindChecked(const Subcommands& s, Arguments& a) {
    const int status = CheckLookup("find", s.findLookup, a.find, a.findType, a.findOne);
    // Success from CheckLookup only means that the command may run; the status returned is then
    // that of RunFind.
    return status != kExitSuccess ? status : RunFind(a.find);
}

int RunExplainChecked(const Subcommands& s, Arguments& a) {
    const int status =
        CheckLookup("explain", s.explainLookup, a.explain.lookup, a.explainType, a.explainOne);
    return status != kExitSuccess ? status : RunExplain(a.explain);
}

int Dispatch(const Subcommands& s, Arguments& a) {
    if (s.list->parsed())
        return RunList(a.list);
    if (s.dump->parsed())
        return RunDump(a.dump);
    if (s.find->parsed())
        return RunFindChecked(s, a);
    if (s.explain->parsed())
        return RunExplainChecked(s, a);
    if (s.check->parsed())
        return RunCheck(a.check);
    if (s.match->parsed())
        return RunMatch(a.match);
    if (s.diff->parsed()) {
        if (s.diffKeys->count() > 0)
            a.diff.keys = a.diffKeys;
        return RunDiff(a.diff);
    }
    // Reached without a test: the parser demands exactly one subcommand, Run has dealt with help,
    // and the others are tested above. A new subcommand needs its own test before this line, or it
    // would run as enums.
    return RunEnums(a.enums);
}

// The tool's parser with every command and option declared, bound to the
// arguments it fills.
struct CommandLine {
    // The options of app refer to fields of arguments in this same object, so the object must stay
    // where it was built.
    CLI::App app{"Shows what the rule library sees in a folder of rule files.", "rulelib"};
    Arguments arguments;
    Subcommands subcommands{};
    CLI::App* help = nullptr;

    CommandLine() {
        app.set_version_flag("-V,--version", std::string("rulelib ") + QVRULELIB_VERSION_STRING);
        // A positive count means exactly that many, so both no command and two commands are parse
        // errors.
        app.require_subcommand(1);
        // Paths such as /work/rules are arguments, not Windows-style options;
        // set before the subcommands are added, which inherit it.
        app.allow_windows_style_options(false);
        // Assigned in the body and not in the initializer, because the settings above have to be
        // in place first.
        subcommands = AddSubcommands(app, arguments);
        help = AddHelp(app);
    }
};

int Run(int argc, const char* const* argv) {
    CommandLine line;
    // Leaves out the program name: an argc of 3 gives two words. With an argc of 0 the range
    // starts at argv itself, so it is empty and does not begin past its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto message = CheckCommandWord(line.app, args))
        return UsageError(*message);
    // CLI11 reports through exceptions; this is where they become the exit
    // status: 0 for --help and --version, 2 for every mistake in the usage.
    // A mistyped option is named, with the option probably meant, whatever
    // else CLI11 found wrong first.
    try {
        line.app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0)
            return line.app.exit(e);
        return UsageError(UnknownOption(line.app, args).value_or(e.what()));
    }
    // Has to come before Dispatch, which does not test for help and would run enums instead.
    if (line.help->parsed())
        return RunHelp(line.app, *line.help);
    return Dispatch(line.subcommands, line.arguments);
}

}  // namespace

int RunRulelib(int argc, const char* const* argv) {
    // Out of memory is the only failure the library raises; the tool turns
    // it into a message instead of an abort.
    int status = kExitUsage;
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The result is not needed here, since the status is kExitUsage either way.
        FinishOutput();
        WriteError("out of memory");
        return kExitUsage;
    }
    // A command that succeeded still ends in kExitUsage when its output could not be finished.
    return FinishOutput() ? status : kExitUsage;
}

// Builds the full parser without parsing anything. The app is gone when this returns, so inspect
// must not keep the reference, and an empty inspect would throw std::bad_function_call.
void InspectCommandLine(const std::function<void(const CLI::App&)>& inspect) {
    const CommandLine line;
    inspect(line.app);
}

}  // namespace rulelib
