// The tool's help and its answers to a mistyped command line, all taken from
// the parser itself: every page, the list of commands, the option names and
// the suggestions walk the commands and options declared on the CLI::App, so
// a command added there needs nothing here.
//
// A command's page shows its description, usage, arguments and options, then
// its footer (an example: "Example:\n  rulelib ..."), then its exit status.
#ifndef QVZJQD2YS_TOOLS_HELP_H
#define QVZJQD2YS_TOOLS_HELP_H

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace rulelib {

// Completes app, once every other command is declared on it: the help
// formatter for app and each command, and the command "help [COMMAND]",
// which is returned.
CLI::App* AddHelp(CLI::App& app);

// Runs the parsed help command of app: writes the page of its COMMAND, or
// app's own page without one. COMMAND names no command: a usage error.
int RunHelp(const CLI::App& app, const CLI::App& help);

// The names of app's commands, in declaration order.
std::vector<std::string> CommandNames(const CLI::App& app);

// Every name an option of command answers to, as typed ("--json", "-h"), in
// declaration order; positional arguments have none.
std::vector<std::string> OptionNames(const CLI::App& command);

// The message for args (argv without the program) when they hold no command
// word at all (no argument) or their command word, the first argument that
// is no option, names no command of app: with the nearest command name, or
// the list of commands when none is near.
std::optional<std::string> CheckCommandWord(const CLI::App& app,
                                            const std::vector<std::string>& args);

// The message for the first of args that has the form of an option but is
// none of the command it follows (of app before the command word), with the
// nearest long option of that command when one is near. Stops at "--"; "-"
// and "-1" are arguments, not options.
std::optional<std::string> UnknownOption(const CLI::App& app, const std::vector<std::string>& args);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_HELP_H
