// SPDX-License-Identifier: MIT
#include "UsageErrors.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

#include "Help.h"
#include "Suggest.h"

namespace rulelib {

namespace {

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

// One option as args give it: the word as typed (without "=value"), and
// the values that follow it, as many as the option takes at most, up to
// the next word that has the form of an option.
struct OptionUse {
    const CLI::Option* option = nullptr;
    std::string word;
    std::vector<std::string> values;
    bool inlineValue = false;  // "--name=value"
};

// What args give the command they name: each declared option they use, in
// order. Stops at "--"; words that are no option of the command are left
// out (UnknownOption names them).
struct CommandUse {
    const CLI::App* command = nullptr;
    std::vector<OptionUse> options;
};

const CLI::Option* DeclaredOption(const CLI::App& command, const std::string& word) {
    for (const CLI::Option* option : command.get_options()) {
        if (!option->get_lnames().empty() || !option->get_snames().empty()) {
            if (option->check_name(word))
                return option;
        }
    }
    return nullptr;
}

CommandUse UseOf(const CLI::App& app, const std::vector<std::string>& args) {
    CommandUse use;
    use.command = &app;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            break;
        if (!LooksLikeOption(arg)) {
            if (use.command == &app && (use.command = FindCommand(app, arg)) == nullptr) {
                use.command = &app;
                break;  // no command: CheckCommandWord names the word
            }
            continue;
        }
        OptionUse option;
        option.word = OptionPart(arg);
        option.option = DeclaredOption(*use.command, option.word);
        if (option.option == nullptr)
            continue;
        const auto max = static_cast<std::size_t>(option.option->get_items_expected_max());
        if (option.word.size() < arg.size()) {
            option.inlineValue = true;
            if (arg.size() > option.word.size() + 1)
                option.values.push_back(arg.substr(option.word.size() + 1));
        }
        while (!option.inlineValue && option.values.size() < max && i + 1 < args.size() &&
               !LooksLikeOption(args[i + 1]) && args[i + 1] != "--")
            option.values.push_back(args[++i]);
        use.options.push_back(std::move(option));
    }
    return use;
}

// "--type of find": the option as typed, and the command it belongs to.
std::string Named(const CommandUse& use, const std::string& word) {
    return use.command->get_parent() != nullptr ? word + " of " + use.command->get_name() : word;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The description of a declaration, as the middle of a sentence.
std::string Described(const std::string& description) {
    std::string text = description;
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])) != 0 &&
        (text.size() < 2 || std::isupper(static_cast<unsigned char>(text[1])) == 0))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// An option given fewer values than it takes, or given more often than once.
std::optional<std::string> CountMismatch(const CommandUse& use) {
    for (const OptionUse& option : use.options) {
        const auto min = static_cast<std::size_t>(option.option->get_items_expected_min());
        if (option.values.size() >= min)
            continue;
        std::string message =
            Named(use, option.word) + " needs " +
            (min == 1 ? std::string("a value") : std::to_string(min) + " values") + " (" +
            Described(option.option->get_description()) + ")";
        if (!option.values.empty()) {
            const std::size_t given = option.values.size();
            message +=
                ", and " + std::to_string(given) + (given == 1 ? " was" : " were") + " given: ";
            for (std::size_t i = 0; i < option.values.size(); ++i)
                message += (i > 0 ? " " : "") + Quoted(option.values[i]);
        }
        return message;
    }
    for (std::size_t i = 0; i < use.options.size(); ++i) {
        const OptionUse& first = use.options[i];
        if (first.option->get_items_expected_max() == 0)
            continue;  // a flag may be repeated
        for (std::size_t j = i + 1; j < use.options.size(); ++j) {
            if (use.options[j].option == first.option)
                return use.command->get_name() + " takes " + first.word + " once";
        }
    }
    return std::nullopt;
}

// A value of a whole-number option that is no whole number an int holds,
// or a value given to a flag.
std::optional<std::string> BadValue(const CommandUse& use) {
    for (const OptionUse& option : use.options) {
        if (option.option->get_items_expected_max() == 0 && option.inlineValue) {
            return Named(use, option.word) + " is a flag: give it alone, without \"=" +
                   (option.values.empty() ? std::string() : option.values.front()) + "\"";
        }
        if (option.option->get_type_name() != "INT")
            continue;
        for (const std::string& value : option.values) {
            int number = 0;
            if (!CLI::detail::lexical_cast(value, number)) {
                return Named(use, option.word) + " takes a whole number from " +
                       std::to_string(std::numeric_limits<int>::min()) + " to " +
                       std::to_string(std::numeric_limits<int>::max()) + ", not " + Quoted(value);
            }
        }
    }
    return std::nullopt;
}

// A value that the option's own check refused (a value not in its list):
// the parser's text starts with the option's name.
std::optional<std::string> RefusedValue(const CommandUse& use, const CLI::ParseError& error) {
    const std::string text = error.what();
    for (const OptionUse& option : use.options) {
        const std::string prefix = option.option->get_name() + ": ";
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        return Named(use, option.word) + " does not take " +
               (option.values.size() == 1 ? Quoted(option.values.front()) : "those values") + " (" +
               Described(option.option->get_description()) + ")";
    }
    return std::nullopt;
}

// Two options given that exclude each other.
std::optional<std::string> BothGiven(const CommandUse& use) {
    for (const OptionUse& first : use.options) {
        for (const OptionUse& second : use.options) {
            const std::set<CLI::Option*> excluded = first.option->get_excludes();
            if (std::any_of(excluded.begin(), excluded.end(),
                            [&second](const CLI::Option* o) { return o == second.option; }))
                return use.command->get_name() + " takes " + first.word + " or " + second.word +
                       ", not both";
        }
    }
    return std::nullopt;
}

// A required argument or option that the command was not given.
std::optional<std::string> Missing(const CLI::App& app, const CommandUse& use) {
    if (use.command == &app)
        return CheckCommandWord(app, {});
    for (const CLI::Option* option : use.command->get_options()) {
        if (option->get_required() && option->count() == 0)
            return use.command->get_name() + " needs " + option->get_name() + " (" +
                   Described(option->get_description()) + ")";
    }
    return std::nullopt;
}

// An argument that no argument of the command takes.
std::optional<std::string> Unexpected(const CLI::App& app, const CommandUse& use) {
    const std::vector<std::string> extras = app.remaining(true);
    if (extras.empty())
        return std::nullopt;
    std::string message = "unexpected argument " + Quoted(extras.front());
    if (use.command != &app)
        message += " for " + use.command->get_name();
    return message;
}

}  // namespace

const CLI::App* FindCommand(const CLI::App& app, const std::string& word) {
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == word)
            return command;
    }
    return nullptr;
}

std::string UnknownCommandMessage(const CLI::App& app, const std::string& word) {
    const std::vector<std::string> names = CommandNames(app);
    const std::string nearest = NearestName(word, names);
    std::string message = "unknown command \"" + word + "\"; ";
    if (!nearest.empty())
        return message + "did you mean \"" + nearest + "\"?";
    return message + "the commands are " + Enumeration(names);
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
    // "rulelib --type 1": the word is the value of an option the tool does
    // not have, which is the mistake to name.
    if (auto option = UnknownOption(app, std::vector<std::string>(args.begin(), word)))
        return option;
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

std::string ParseErrorMessage(const CLI::App& app, const std::vector<std::string>& args,
                              const CLI::ParseError& error) {
    if (auto message = UnknownOption(app, args))
        return *message;
    const CommandUse use = UseOf(app, args);
    std::optional<std::string> message;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
        message = CountMismatch(use);
    else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr)
        // "--type --one": the parser took the next option for the value.
        message = CountMismatch(use).has_value() ? CountMismatch(use) : BadValue(use);
    else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
        message = RefusedValue(use, error);
    else if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr)
        message = BothGiven(use);
    else if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
        message = Missing(app, use);
    else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
        message = Unexpected(app, use);
    // Every kind of error the tool's declarations can raise is read above;
    // another one keeps the parser's words rather than none.
    return message.value_or(error.what());
}

}  // namespace rulelib
