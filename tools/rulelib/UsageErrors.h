// SPDX-License-Identifier: MIT
// The tool's answers to a command line it cannot run, in its own words and
// one form: what is wrong, naming the word as typed and the command it
// belongs to ("--type of find takes a whole number ..., not "abc""), never
// the parser's own text. Taken from the parser's declarations, so a command
// or option added there needs nothing here.
#ifndef QVZJQD2YS_TOOLS_USAGE_ERRORS_H
#define QVZJQD2YS_TOOLS_USAGE_ERRORS_H

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace rulelib {

// The command of app named word; null when none is.
const CLI::App* FindCommand(const CLI::App& app, const std::string& word);

// "unknown command "WORD"", with the nearest command name, or the list of
// commands when none is near.
std::string UnknownCommandMessage(const CLI::App& app, const std::string& word);

// The message for args (argv without the program) when they hold no command
// word at all (no argument) or their command word, the first argument that
// is no option, names no command of app.
std::optional<std::string> CheckCommandWord(const CLI::App& app,
                                            const std::vector<std::string>& args);

// The message for the first of args that has the form of an option but is
// none of the command it follows (of app before the command word), with the
// nearest long option of that command when one is near. Stops at "--"; "-"
// and "-1" are arguments, not options.
std::optional<std::string> UnknownOption(const CLI::App& app, const std::vector<std::string>& args);

// The message for error, which app's parser raised on args: an unknown
// option first (UnknownOption), whatever the parser found wrong first;
// otherwise what error is about, read from args and app's declarations:
// an option missing its value or given too few, an option given twice, a
// value that is no whole number or not one the option takes, a value given
// to a flag, options that exclude each other, a missing argument, an
// argument too many.
std::string ParseErrorMessage(const CLI::App& app, const std::vector<std::string>& args,
                              const CLI::ParseError& error);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_USAGE_ERRORS_H
