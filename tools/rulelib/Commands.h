// SPDX-License-Identifier: MIT
// The tool's commands. Each takes its parsed arguments (UTF-8, as given),
// writes its results to standard output and its messages to standard error,
// and returns the exit status.
#ifndef QVZJQD2YS_TOOLS_COMMANDS_H
#define QVZJQD2YS_TOOLS_COMMANDS_H

#include <optional>
#include <string>
#include <vector>

namespace rulelib {

enum ExitStatus : int {
    kExitSuccess = 0,
    // find, explain, coverage: a key not found; match: a text not matched; check: an
    // error, or with --strict a warning; diff: a difference.
    kExitNotAll = 1,
    // A usage error, a folder or file missing or of the wrong kind, no
    // manager for the selection; also out of memory, a failed read of the
    // input and a failed write to
    // standard output.
    kExitUsage = 2,
    // An internal fault: the tool found itself wrong (explain's traced answer
    // is not the lookup's, an exception no command expects), never the
    // input. Its own status, so that a script tells a bug from a mistake in
    // its own use of the tool.
    kExitInternal = 3,
};

struct ListOptions {
    std::string dir;
    bool json = false;
};

struct DumpOptions {
    std::string file;
    bool json = false;
    bool csv = false;  // excludes json
};

struct FindOptions {
    std::string dir;
    std::optional<int> type;         // --type N
    std::vector<std::string> names;  // --names XM LX
    bool ruleTwo = false;            // --two; --one otherwise
    std::vector<std::string> keys;   // none or "-": one key a line from standard input
    bool json = false;
    bool csv = false;  // excludes json
};

// The near misses explain shows of one key without --all.
inline constexpr int kNearMissCap = 10;

struct ExplainOptions {
    FindOptions lookup;  // the folder, the selection, the lookup and the keys, as for find
    bool all = false;    // --all: every near miss, not the first kNearMissCap
};

struct CheckOptions {
    // Files and folders, checked in this order; "-": one document read from
    // standard input.
    std::vector<std::string> paths;
    std::string format = "text";               // text, json, sarif or github
    std::string columnUnit = "character";      // character, byte or utf-16
    std::vector<std::string> ignore;           // lists of codes, separated by ','
    std::optional<std::string> stdinFilename;  // the name of the document "-" stands for
    bool quiet = false;                        // leave the infos out
    bool strict = false;
};

struct MatchOptions {
    std::string pattern;
    std::vector<std::string> texts;  // none: one text a line from standard input
    bool json = false;
};

struct DiffOptions {
    std::string oldPath;  // a folder, or one file
    std::string newPath;
    std::optional<std::string> keys;  // --keys FILE, "-" for standard input
    bool json = false;
};

struct EnumsOptions {
    std::string name;  // empty: all four
    bool json = false;
};

struct ReportOptions {
    std::string dir;
    std::optional<std::string> output;  // -o FILE; standard output without it
    // --keys FILE ("-": standard input): the bill whose coverage the page
    // shows, with the selection and the lookup in selection (as coverage
    // takes them; its dir is dir).
    std::optional<std::string> keys;
    FindOptions selection;
    std::optional<std::string> title;  // --title TEXT
};

// What exit status 1 means for the command named command (its row of the
// tool's table of commands); null for a command that never exits with 1.
const char* NotAllMeaningOf(const std::string& command);

int RunList(const ListOptions& options);
int RunDump(const DumpOptions& options);
int RunFind(const FindOptions& options);
// coverage takes the arguments of find: the folder, the selection, the
// lookup, the keys and the form.
int RunCoverage(const FindOptions& options);
int RunExplain(const ExplainOptions& options);
int RunCheck(const CheckOptions& options);
int RunMatch(const MatchOptions& options);
int RunEnums(const EnumsOptions& options);
int RunDiff(const DiffOptions& options);
int RunReport(const ReportOptions& options);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_COMMANDS_H
