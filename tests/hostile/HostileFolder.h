// SPDX-License-Identifier: MIT
// A rule folder to fill with hostile entries between ordinary rule files,
// and what a real folder load made of it.
#ifndef QVZJQD2YS_TESTS_HOSTILE_FOLDER_H
#define QVZJQD2YS_TESTS_HOSTILE_FOLDER_H

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace qvtest {

// What LoadRuleLibs listed: one "name: type t, n entries" line per rules
// manager, in list order.
struct FolderLoad {
    bool loaded = false;  // what LoadRuleLibs returned
    std::vector<std::string> managers;
};

// A folder holding two ordinary rule files, sorted around the hostile entry
// name kHostileName: "a…" before it, "z…" after it.
class HostileFolder {
  public:
    static constexpr const char* kHostileName = "m项目划分.qvgzk5";

    HostileFolder();
    const TempDir& Dir() const noexcept { return m_dir; }
    // Where the hostile entry goes.
    std::filesystem::path Hostile() const;
    // Makes a symbolic link at link to target; false when no link can be
    // made here (under wine it may not).
    bool Link(const std::filesystem::path& target, const std::filesystem::path& link) const;

    FolderLoad Load() const;
    // The managers of the folder's load when the hostile entry is left out
    // of the listing, and when it is listed but cannot be opened (type 0,
    // nothing filed).
    static std::vector<std::string> LeftOut();
    static std::vector<std::string> Unopened();
    // A manager's line in FolderLoad::managers.
    static std::string Line(const std::string& name, int type, unsigned entries);

  private:
    TempDir m_dir;
};

// Writes files rule files to a fresh folder and checks that one load lists
// and loads every one of them.
void ExpectEveryFileLoads(int files);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_HOSTILE_FOLDER_H
