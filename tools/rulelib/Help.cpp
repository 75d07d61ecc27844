#include "Help.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "Commands.h"
#include "Console.h"
#include "Suggest.h"

namespace rulelib {

namespace {

// text as lines of at most 78 columns (ASCII text), the first starting with
// lead, the others indented as far.
std::string Wrapped(const std::string& lead, const std::string& text) {
    constexpr std::size_t kPageWidth = 78;
    std::string lines;
    std::string line = lead;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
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
                   "a usage error, a missing folder or file, no rules manager for the "
                   "selection, out of memory, or a failed write to standard output") +
           Wrapped("  3  ", "an internal fault of the tool (\"internal fault: ...\"): please "
                            "report it");
}

// CLI11's pages, each closed by the footer of its command and the exit
// statuses.
class HelpFormatter : public CLI::Formatter {
  public:
    std::string make_footer(const CLI::App* app) const override {
        const std::string footer = app->get_footer();
        return (footer.empty() ? "" : footer + "\n\n") + ExitStatusOf(*app);
    }
};

const CLI::App* FindCommand(const CLI::App& app, const std::string& word) {
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == word)
            return command;
    }
    return nullptr;
}

// "a, b and c".
std::string Enumeration(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

std::string UnknownCommandMessage(const CLI::App& app, const std::string& word) {
    const std::vector<std::string> names = CommandNames(app);
    const std::string nearest = NearestName(word, names);
    std::string message = "unknown command \"" + word + "\"; ";
    if (!nearest.empty())
        return message + "did you mean \"" + nearest + "\"?";
    return message + "the commands are " + Enumeration(names);
}

bool IsNameStart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// An argument the parser takes for an option: "-x..." or "--name...", but
// not "-", "--" or a negative number.
bool LooksLikeOption(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return false;
    if (arg[1] != '-')
        return IsNameStart(arg[1]) && std::isdigit(static_cast<unsigned char>(arg[1])) == 0;
    return arg.size() > 2 && IsNameStart(arg[2]);
}

// The option as typed, without a value given as "--name=value".
std::string OptionPart(const std::string& arg) {
    return arg[1] == '-' ? arg.substr(0, arg.find('=')) : arg;
}

std::string UnknownOptionMessage(const CLI::App& command, const std::string& option) {
    std::vector<std::string> longNames;
    for (const CLI::Option* known : command.get_options())
        longNames.insert(longNames.end(), known->get_lnames().begin(), known->get_lnames().end());
    const std::string nearest =
        NearestName(option.substr(option.find_first_not_of('-')), longNames);
    std::string message = "unknown option \"" + option + "\"";
    if (command.get_parent() != nullptr)
        message += " for " + command.get_name();
    if (!nearest.empty())
        message += "; did you mean \"--" + nearest + "\"?";
    return message;
}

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
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        command->formatter(formatter);
        command->group("Commands");
    }
    return help;
}

int RunHelp(const CLI::App& app, const CLI::App& help) {
    const std::vector<std::string>& words = help.get_option("COMMAND")->results();
    if (words.empty()) {
        WriteOut(app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal));
        return kExitSuccess;
    }
    const CLI::App* command = FindCommand(app, words.front());
    if (command == nullptr) {
        WriteError(UnknownCommandMessage(app, words.front()), "Run \"rulelib --help\" for usage.");
        return kExitUsage;
    }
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
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    }
    return names;
}

std::optional<std::string> CheckCommandWord(const CLI::App& app,
                                            const std::vector<std::string>& args) {
    if (args.empty())
        return "no command given; the commands are " + Enumeration(CommandNames(app));
    const auto word = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
        return arg.empty() || arg[0] != '-';
    });
    if (word == args.end() || FindCommand(app, *word) != nullptr)
        return std::nullopt;
    return UnknownCommandMessage(app, *word);
}

std::optional<std::string> UnknownOption(const CLI::App& app,
                                         const std::vector<std::string>& args) {
    const CLI::App* command = &app;
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (!LooksLikeOption(arg)) {
            if (command == &app && (command = FindCommand(app, arg)) == nullptr)
                return std::nullopt;
            continue;
        }
        const std::string option = OptionPart(arg);
        const std::vector<std::string> known = OptionNames(*command);
        if (std::find(known.begin(), known.end(), option) == known.end())
            return UnknownOptionMessage(*command, option);
    }
    return std::nullopt;
}

}  // namespace rulelib
