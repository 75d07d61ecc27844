// SPDX-License-Identifier: MIT
// A path argument checked against what its command takes, so that a folder
// given for a file (or a file for a folder, or a FIFO for either) is named
// for what it is instead of failing as if nothing were there.
#ifndef QVZJQD2YS_TOOLS_PATH_ARGUMENT_H
#define QVZJQD2YS_TOOLS_PATH_ARGUMENT_H

#include <string>

namespace rulelib {

enum class PathTaken {
    RuleFile,          // dump FILE
    RuleFolder,        // list DIR, find DIR, explain DIR
    RuleFileOrFolder,  // diff OLD NEW
    KeysFile,          // diff --keys FILE
};

// Whether path (UTF-8, as given) names what is taken, links followed. When
// not, says so on standard error as "cannot <doing> "PATH": it is a folder,
// not a rule file", or "...: it does not exist".
bool PathFits(const std::string& path, const char* doing, PathTaken taken);

// Says on standard error that the folder at path, which exists, cannot be
// listed: "cannot <doing> "PATH": the folder cannot be listed".
void FolderNotListed(const std::string& path, const char* doing);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_PATH_ARGUMENT_H
