// SPDX-License-Identifier: MIT
#include "Help.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "Commands.h"
#include "Console.h"
#include "UsageErrors.h"

namespace rulelib {

namespace {

// text as lines of at most 78 columns (ASCII text), the first starting with
// lead, the others indented as far.
std::string Wrapped(const std::string& lead, const std::string& text) {
    // The width counts bytes, which equal columns only for ASCII.
    constexpr std::size_t kPageWidth = 78;
    std::string lines;
    std::string line = lead;
    std::istringstream words(text);
    // Extraction splits at any whitespace, so line breaks and runs of spaces in text do not
    // survive.
    for (std::string word; words >> word;) {
        // The first test asks whether the line already holds a word, so an overlong word gets a
        // line of its own instead of leaving an empty one. A line of 70 columns still takes a word
        // of 7 letters (70 + 1 + 7 = 78), while one of 8 wraps.
        if (line.size() > lead.size() && line.size() + 1 + word.size() > kPageWidth) {
            lines += line + "\n";
            line.assign(lead.size(), ' ');
        }
        if (line.size() > lead.size())
            line += ' ';
        line += word;
    }
    return lines + line + "\n";
}

// The exit statuses of command; for the tool as a whole, what 1 means for
// each of its commands.
std::string ExitStatusOf(const CLI::App& command) {
    std::string notAll;
    if (command.get_parent() != nullptr) {
        if (const char* meaning = NotAllMeaningOf(command.get_name()))
            notAll = meaning;
    } else {
        for (const std::string& name : CommandNames(command)) {
            if (const char* meaning = NotAllMeaningOf(name))
                notAll += (notAll.empty() ? "" : "; ") + name + ": " + meaning;
        }
    }
    return "Exit status:\n" + Wrapped("  0  ", "success") +
           (notAll.empty() ? "" : Wrapped("  1  ", notAll)) +
           Wrapped("  2  ",
                   "a usage error (a mistyped command or option, a value of the wrong "
                   "form, a missing or extra argument), a folder or file missing or of the "
                   "wrong kind, no rules manager for the selection, out of memory, a failed "
                   "read of the input, or a failed write to standard output") +
           Wrapped("  3  ",
                   "an internal fault of the tool (\"internal fault: ...\"): please "
                   "report it");
}

// CLI11's pages, each closed by the footer of its command and the exit
// statuses.
class HelpFormatter : public CLI::Formatter {
  public:
    std::string make_footer(const CLI::App* app) const override {
        const std::string footer = app->get_footer();
        // The blank line belongs to the footer, so a command without one starts directly with the
        // exit statuses.
        return (footer.empty() ? "" : footer + "\n\n") + ExitStatusOf(*app);
    }
};

}  // namespace

CLI::App* AddHelp(CLI::App& app) {
    const auto formatter = std::make_shared<HelpFormatter>();
    formatter->label("SUBCOMMAND", "COMMAND");
    app.formatter(formatter);
    app.footer(
        "Run \"rulelib help COMMAND\" or \"rulelib COMMAND --help\" for the arguments and\n"
        "options of a command and an example.");
    CLI::App* help = app.add_subcommand("help", "The arguments, options and an example of COMMAND");
    help->add_option("COMMAND", "A command; without one, the commands");
    help->footer("Example:\n  rulelib help find");
    // The walk comes after add_subcommand so that help itself also gets the formatter and the
    // group.
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        command->formatter(formatter);
        command->group("Commands");
    }
    return help;
}

int RunHelp(const CLI::App& app, const CLI::App& help) {
    const std::vector<std::string>& words = help.get_option("COMMAND")->results();
    if (words.empty()) {
        // App::help would hand over to the parsed subcommand, which is help itself, so the
        // formatter is asked for the app's page directly.
        WriteOut(app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal));
        return kExitSuccess;
    }
    const CLI::App* command = FindCommand(app, words.front());
    if (command == nullptr) {
        WriteError(UnknownCommandMessage(app, words.front()), "Run \"rulelib --help\" for usage.");
        return kExitUsage;
    }
    // The app's name is passed as the prefix, so the usage line shows the command as typed,
    // "rulelib find".
    WriteOut(command->help(app.get_name()));
    return kExitSuccess;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({}))
        names.push_back(command->get_name());
    return names;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 stores names without their dashes; they are put back so that the names compare
        // equal to arguments as typed.
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    }
    return names;
}

}  // namespace rulelib
