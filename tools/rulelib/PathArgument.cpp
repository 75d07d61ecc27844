// SPDX-License-Identifier: MIT
#include "PathArgument.h"

#include "Console.h"
#include "inspect/PathEntry.h"

using inspect::PathKind;

namespace rulelib {

namespace {

bool Takes(PathTaken taken, PathKind kind) {
    switch (taken) {
        case PathTaken::RuleFile:
        case PathTaken::KeysFile:
            return kind == PathKind::File;
        case PathTaken::RuleFolder:
            return kind == PathKind::Folder;
        case PathTaken::RuleFileOrFolder:
            break;
    }
    return kind == PathKind::File || kind == PathKind::Folder;
}

const char* NotWhatIsTaken(PathTaken taken) {
    switch (taken) {
        case PathTaken::RuleFile:
            return "not a rule file";
        case PathTaken::RuleFolder:
            return "not a folder of rule files";
        case PathTaken::KeysFile:
            return "not a file of keys";
        case PathTaken::RuleFileOrFolder:
            break;
    }
    return "neither a folder of rule files nor a rule file";
}

std::string Cannot(const char* doing, const std::string& path) {
    return std::string("cannot ") + doing + " \"" + path + "\": ";
}

}  // namespace

bool PathFits(const std::string& path, const char* doing, PathTaken taken) {
    const inspect::PathEntry entry = inspect::EntryAt(ArgText(path));
    if (Takes(taken, entry.kind))
        return true;
    if (entry.kind == PathKind::Nothing)
        WriteError(Cannot(doing, path) + "it does not exist");
    else
        WriteError(Cannot(doing, path) + "it is " + entry.text + ", " + NotWhatIsTaken(taken));
    return false;
}

void FolderNotListed(const std::string& path, const char* doing) {
    WriteError(Cannot(doing, path) + "the folder cannot be listed");
}

}  // namespace rulelib
