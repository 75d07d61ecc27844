// SPDX-License-Identifier: MIT
#include "Rulelib.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "AllocationWatch.h"
#include "Commands.h"
#include "Console.h"
#include "Help.h"
#include "InputError.h"
#include "QvZjQd2YsRuleLib/QvZjQd2YsRuleLibVersion.h"
#include "UsageErrors.h"

namespace rulelib {

namespace {

// What declaring a command gives back: the call that runs it once the
// parser has filled the arguments it declared, and returns the exit status.
using CommandRun = std::function<int()>;

// A command of the tool, in the one table of them (kCommands): its name,
// its line in the list of commands, what exit status 1 means for it, and
// the declaration of its arguments, options and example on its parser.
// The help, the list of commands, the suggestions and the dispatch all take
// the commands from this table and from what each declares.
struct Command {
    const char* name;
    const char* description;
    const char* notAll;  // what exit status 1 means; null: the command never exits with 1
    CommandRun (*declare)(CLI::App& command);
};

// Returns the status as well as writing the message, so a caller can report and leave in one
// statement.
int UsageError(const std::string& message) {
    WriteError(message, "Run \"rulelib --help\" for usage.");
    return kExitUsage;
}

// The arguments of a command that selects a manager and looks keys up: DIR,
// --type or --names, --one or --two, KEY and --json. Whether a selection
// and a lookup were given is checked after parsing (Check).
struct LookupArguments {
    FindOptions options;
    int type = 0;
    bool one = false;
    CLI::Option* typeOption = nullptr;
    CLI::Option* namesOption = nullptr;
    CLI::Option* jsonOption = nullptr;

    void Declare(CLI::App& command) {
        command.add_option("DIR", options.dir, "Folder of rule files")->required();
        typeOption = command.add_option("--type", type, "Select the manager of type N");
        namesOption =
            command.add_option("--names", options.names, "Select by category names XM LX")
                ->expected(2);
        typeOption->excludes(namesOption);
        CLI::Option* oneFlag = command.add_flag("--one", one, "Rule-one lookup");
        CLI::Option* twoFlag = command.add_flag("--two", options.ruleTwo, "Rule-two lookup");
        oneFlag->excludes(twoFlag);
        command.add_option("KEY", options.keys, "Keys, segments separated by ';'");
        jsonOption = command.add_flag("--json", options.json, "JSON Lines output");
    }

    // Whether command was given a selection and a lookup, with the usage
    // error if not; sets options.type when --type was given.
    int Check(const std::string& command) {
        if (typeOption->count() == 0 && namesOption->count() == 0)
            return UsageError(command +
                              " needs --type N or --names XM LX to select a rules manager");
        if (!one && !options.ruleTwo)
            return UsageError(command + " needs --one or --two to say which lookup to run");
        if (typeOption->count() > 0)
            options.type = type;
        return kExitSuccess;
    }
};

CommandRun DeclareList(CLI::App& command) {
    auto options = std::make_shared<ListOptions>();
    command.add_option("DIR", options->dir, "Folder of rule files")->required();
    command.add_flag("--json", options->json, "JSON output");
    command.footer("Example:\n  rulelib list examples/rules");
    return [options] { return RunList(*options); };
}

CommandRun DeclareDump(CLI::App& command) {
    auto options = std::make_shared<DumpOptions>();
    command.add_option("FILE", options->file, "Rule file")->required();
    CLI::Option* json = command.add_flag("--json", options->json, "JSON output");
    command.add_flag("--csv", options->csv, "CSV output for spreadsheets")->excludes(json);
    command.footer("Example:\n  rulelib dump examples/rules/变电站工程建筑项目划分.qvgzk5");
    return [options] { return RunDump(*options); };
}

CommandRun DeclareFind(CLI::App& command) {
    auto lookup = std::make_shared<LookupArguments>();
    lookup->Declare(command);
    command.add_flag("--csv", lookup->options.csv, "CSV output for spreadsheets")
        ->excludes(lookup->jsonOption);
    command.footer(
        "Examples:\n"
        "  rulelib find examples/rules --names 变电站工程 建筑 --one "
        "'主控通信楼;土石方工程;BT1101'\n"
        "  rulelib find examples/rules --type 13 --two '站区性建筑;BT1399' --json");
    return [lookup] {
        const int status = lookup->Check("find");
        return status != kExitSuccess ? status : RunFind(lookup->options);
    };
}

CommandRun DeclareCoverage(CLI::App& command) {
    auto lookup = std::make_shared<LookupArguments>();
    lookup->Declare(command);
    command.add_flag("--csv", lookup->options.csv, "CSV output for spreadsheets")
        ->excludes(lookup->jsonOption);
    command.footer(
        "Examples:\n"
        "  rulelib coverage examples/rules --type 13 --two '站区性建筑;BT1399' "
        "'站区性建筑;BT1302'\n"
        "  cut -f1 bill.tsv | rulelib coverage examples/rules --names 变电站工程 建筑 --one "
        "--json");
    return [lookup] {
        const int status = lookup->Check("coverage");
        return status != kExitSuccess ? status : RunCoverage(lookup->options);
    };
}

CommandRun DeclareExplain(CLI::App& command) {
    struct Arguments {
        LookupArguments lookup;
        bool all = false;
    };
    auto arguments = std::make_shared<Arguments>();
    arguments->lookup.Declare(command);
    command.add_flag("--all", arguments->all,
                     "Every near miss, not the first " + std::to_string(kNearMissCap) +
                         ", and the entries that match in full but are never reached");
    command.footer(
        "Example:\n  rulelib explain examples/rules --names 变电站工程 建筑 --one "
        "'主控通信楼;土石方工程;BT1109'");
    return [arguments] {
        const int status = arguments->lookup.Check("explain");
        return status != kExitSuccess ? status
                                      : RunExplain({arguments->lookup.options, arguments->all});
    };
}

CommandRun DeclareCheck(CLI::App& command) {
    struct Arguments {
        CheckOptions options;
        bool json = false;
        std::string stdinFilename;
        CLI::Option* stdinFilenameOption = nullptr;
    };
    auto arguments = std::make_shared<Arguments>();
    CheckOptions& options = arguments->options;
    command
        .add_option("PATH", options.paths,
                    "Rule files and folders of rule files ('-': one document from stdin)")
        ->required();
    CLI::Option* format =
        command.add_option("--format", options.format, "Output form: text, json, sarif or github")
            ->check(CLI::IsMember({"text", "json", "sarif", "github"}));
    command.add_flag("--json", arguments->json, "JSON output (--format json)")->excludes(format);
    command
        .add_option("--column-unit", options.columnUnit,
                    "Count columns in: character (default), byte or utf-16")
        ->check(CLI::IsMember({"character", "byte", "utf-16"}));
    arguments->stdinFilenameOption = command.add_option(
        "--stdin-filename", arguments->stdinFilename, "The name of the document '-' reads");
    command.add_option("--ignore", options.ignore, "Leave out the diagnostics of CODE[,CODE...]")
        ->expected(1)
        ->allow_extra_args(false)
        ->take_all();
    command.add_flag("--quiet", options.quiet, "Leave out the infos");
    command.add_flag("--strict", options.strict, "Fail on warnings too");
    command.footer(
        "Examples:\n"
        "  rulelib check examples/rules\n"
        "  rulelib check --format sarif --column-unit utf-16 examples/rules\n"
        "  rulelib check --format github --quiet --ignore duplicate-key,no-bill-code "
        "examples/rules");
    return [arguments] {
        if (arguments->json)
            arguments->options.format = "json";
        if (arguments->stdinFilenameOption->count() > 0)
            arguments->options.stdinFilename = arguments->stdinFilename;
        return RunCheck(arguments->options);
    };
}

CommandRun DeclareMatch(CLI::App& command) {
    auto options = std::make_shared<MatchOptions>();
    command.add_option("PATTERN", options->pattern, "Stored segment")->required();
    command.add_option("TEXT", options->texts, "Query segments");
    command.add_flag("--json", options->json, "JSON Lines output");
    command.footer("Example:\n  rulelib match 'BT12*' bt1205 ＢＴ１２０１");
    return [options] { return RunMatch(*options); };
}

CommandRun DeclareEnums(CLI::App& command) {
    auto options = std::make_shared<EnumsOptions>();
    command.add_option("NAME", options->name, "RuleType, RuleManger, BillStandard or XLCharacter");
    command.add_flag("--json", options->json, "JSON output");
    command.footer("Example:\n  rulelib enums RuleManger");
    return [options] { return RunEnums(*options); };
}

CommandRun DeclareDiff(CLI::App& command) {
    struct Arguments {
        DiffOptions options;
        std::string keys;
        CLI::Option* keysOption = nullptr;
    };
    auto arguments = std::make_shared<Arguments>();
    DiffOptions& options = arguments->options;
    command.add_option("OLD", options.oldPath, "Folder of rule files, or one file")->required();
    command.add_option("NEW", options.newPath, "Folder of rule files, or one file")->required();
    arguments->keysOption = command.add_option(
        "--keys", arguments->keys, "Keys whose answers to compare, one a line ('-': stdin)");
    command.add_flag("--json", options.json, "JSON output");
    command.footer(
        "Example:\n"
        "  rulelib diff examples/rules/变电站工程建筑项目划分.qvgzk5 "
        "examples/rules/变电站工程建筑-草稿.qvgzk5");
    return [arguments] {
        if (arguments->keysOption->count() > 0)
            arguments->options.keys = arguments->keys;
        return RunDiff(arguments->options);
    };
}

CommandRun DeclareReport(CLI::App& command) {
    struct Arguments {
        ReportOptions options;
        std::string output;
        std::string keys;
        std::string title;
        int type = 0;
        bool one = false;
        CLI::Option* outputOption = nullptr;
        CLI::Option* keysOption = nullptr;
        CLI::Option* titleOption = nullptr;
        CLI::Option* typeOption = nullptr;
        CLI::Option* namesOption = nullptr;
    };
    auto arguments = std::make_shared<Arguments>();
    Arguments& a = *arguments;
    command.add_option("DIR", a.options.dir, "Folder of rule files")->required();
    a.outputOption =
        command.add_option("-o,--output", a.output, "Write the page to FILE (stdout otherwise)");
    a.keysOption = command.add_option(
        "--keys", a.keys, "A bill whose coverage the page shows, one key a line ('-': stdin)");
    a.typeOption = command.add_option("--type", a.type, "With --keys: the manager of type N");
    a.namesOption = command
                        .add_option("--names", a.options.selection.names,
                                    "With --keys: the manager of category names XM LX")
                        ->expected(2);
    a.typeOption->excludes(a.namesOption);
    CLI::Option* oneFlag = command.add_flag("--one", a.one, "With --keys: the rule-one lookup");
    CLI::Option* twoFlag =
        command.add_flag("--two", a.options.selection.ruleTwo, "With --keys: the rule-two lookup");
    oneFlag->excludes(twoFlag);
    a.titleOption = command.add_option("--title", a.title, "The page's title");
    command.footer(
        "Examples:\n"
        "  rulelib report examples/rules --title 示例规则库\n"
        "  cut -f1 bill.tsv | rulelib report examples/rules --keys - --type 13 --two -o "
        "report.html");
    return [arguments] {
        Arguments& run = *arguments;
        const bool selected = run.typeOption->count() > 0 || run.namesOption->count() > 0;
        const bool lookup = run.one || run.options.selection.ruleTwo;
        if (run.keysOption->count() == 0 && (selected || lookup))
            return UsageError(
                "report takes --type, --names, --one and --two only with --keys, for the "
                "coverage of a bill");
        if (run.keysOption->count() > 0) {
            if (!selected)
                return UsageError(
                    "report --keys needs --type N or --names XM LX to select a "
                    "rules manager");
            if (!lookup)
                return UsageError("report --keys needs --one or --two to say which lookup to run");
            run.options.keys = run.keys;
            if (run.typeOption->count() > 0)
                run.options.selection.type = run.type;
        }
        if (run.outputOption->count() > 0)
            run.options.output = run.output;
        if (run.titleOption->count() > 0)
            run.options.title = run.title;
        return RunReport(run.options);
    };
}

// Every command, in the order the help lists them. Adding a command takes a
// row here and its Run function (Commands.h); the bash completion lists it
// too, which a test compares with this table.
constexpr Command kCommands[] = {
    {"list", "The rules managers a host gets from loading DIR", nullptr, DeclareList},
    {"dump", "Every entry of one rule file, in lookup order", nullptr, DeclareDump},
    {"find", "Look keys up as a host does (keys from stdin if none)", "a key was not found",
     DeclareFind},
    {"explain", "How each key's lookup reached its answer", "a key was not found", DeclareExplain},
    {"coverage", "How often each entry answers a bill's keys (stdin if none)",
     "a key was not found", DeclareCoverage},
    {"check", "What the library does with each file, and mistakes",
     "an error was found, or with --strict a warning", DeclareCheck},
    {"match", "Test texts against a stored pattern (stdin if none)", "a text did not match",
     DeclareMatch},
    {"enums", "The exported enumeration tables", nullptr, DeclareEnums},
    {"diff", "What changes between two rule folders (or files)", "the two differ", DeclareDiff},
    {"report", "One self-contained HTML page of DIR: tree, entries, checks, coverage", nullptr,
     DeclareReport},
};

// The tool's parser with every command and option declared, bound to the
// arguments it fills.
struct CommandLine {
    CLI::App app{"Shows what the rule library sees in a folder of rule files.", "rulelib"};
    // Each command's parser and the call that runs it, in table order.
    std::vector<std::pair<const CLI::App*, CommandRun>> commands;
    CLI::App* help = nullptr;

    CommandLine() {
        app.set_version_flag("-V,--version", std::string("rulelib ") + QVRULELIB_VERSION_STRING);
        app.require_subcommand(1);
        // Paths such as /work/rules are arguments, not Windows-style options;
        // set before the subcommands are added, which inherit it.
        app.allow_windows_style_options(false);
        for (const Command& command : kCommands) {
            CLI::App* parser = app.add_subcommand(command.name, command.description);
            commands.emplace_back(parser, command.declare(*parser));
        }
        help = AddHelp(app);
    }

    // Runs the command that was parsed. require_subcommand(1) lets none but
    // one of them or help through.
    int Dispatch() const {
        for (const auto& [parser, run] : commands) {
            if (parser->parsed())
                return run();
        }
        WriteError("internal fault: no command was parsed; please report it");
        return kExitInternal;
    }
};

int Run(int argc, const char* const* argv) {
    CommandLine line;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto message = CheckCommandWord(line.app, args))
        return UsageError(*message);
    // CLI11 reports through exceptions; this is where they become the exit
    // status: 0 for --help and --version, written as every other output is
    // (so a failed write names the system's reason), and 2 for every mistake
    // in the usage, in the tool's own words (ParseErrorMessage).
    try {
        line.app.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        WriteOut(std::string(e.what()) + "\n");
        return kExitSuccess;
    } catch (const CLI::Success&) {
        // --help of the tool or of a command: the page of the one parsed.
        WriteOut(line.app.help());
        return kExitSuccess;
    } catch (const CLI::ParseError& e) {
        return UsageError(ParseErrorMessage(line.app, args, e));
    }
    if (line.help->parsed())
        return RunHelp(line.app, *line.help);
    return line.Dispatch();
}

int OutOfMemory() {
    FinishOutput();
    WriteError("out of memory");
    return kExitUsage;
}

}  // namespace

const char* NotAllMeaningOf(const std::string& command) {
    for (const Command& row : kCommands) {
        if (command == row.name)
            return row.notAll;
    }
    return nullptr;
}

int RunRulelib(int argc, const char* const* argv) {
    // Out of memory is the only failure the library raises; the tool turns
    // it into a message instead of an abort, also where a stream swallowed
    // it (AllocationWatch), so that an exception raised for a result cut
    // short still says out of memory. A read of the input that fails ends
    // the command after the answers it wrote, with its reason. Any other
    // exception is a fault of the tool itself, with a status of its own.
    const AllocationWatch watch;
    int status = kExitUsage;
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const InputError& e) {
        if (watch.Failed())
            return OutOfMemory();
        FinishOutput();
        WriteError(e.Message());
        return kExitUsage;
    } catch (const std::exception& e) {
        if (watch.Failed())
            return OutOfMemory();
        FinishOutput();
        WriteError(std::string("internal fault: ") + e.what() + "; please report it");
        return kExitInternal;
    }
    if (watch.Failed())
        return OutOfMemory();
    return FinishOutput() ? status : kExitUsage;
}

// Builds the full parser without parsing anything. The app is gone when this returns, so inspect
// must not keep the reference, and an empty inspect would throw std::bad_function_call.
void InspectCommandLine(const std::function<void(const CLI::App&)>& inspect) {
    const CommandLine line;
    inspect(line.app);
}

}  // namespace rulelib
