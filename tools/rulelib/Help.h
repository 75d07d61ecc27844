// SPDX-License-Identifier: MIT
// The tool's help, all taken from the parser itself: every page, the list of
// commands and the option names walk the commands and options declared on
// the CLI::App, so a command added there needs nothing here.
//
// A command's page shows its description, usage, arguments and options, then
// its footer (an example: "Example:\n  rulelib ..."), then its exit status.
#ifndef QVZJQD2YS_TOOLS_HELP_H
#define QVZJQD2YS_TOOLS_HELP_H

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

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_HELP_H
