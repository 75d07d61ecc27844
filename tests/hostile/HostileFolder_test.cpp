// SPDX-License-Identifier: MIT
// Folder entries named like rule files that are no ordinary rule file: each
// is left out of the listing or listed as a file that cannot be opened, the
// load never blocks, and the files listed around it load as they would
// without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HostileFolder.h"
#include "HostileLoad.h"
#include "library/CConvertRuleLibManager.h"
#include "platform/vantor/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using qvtest::HostileFolder;

TEST(HostileFolder, EntriesThatAreNoRuleFile) {
    const struct {
        const char* what;
        std::function<void(const HostileFolder&)> make;
        std::vector<std::string> managers;
    } kCases[] = {
        {"a directory", [](const HostileFolder& f) { fs::create_directory(f.Hostile()); },
         HostileFolder::LeftOut()},
        {"an empty file",
         [](const HostileFolder& f) { f.Dir().Write(HostileFolder::kHostileName, ""); },
         HostileFolder::Unopened()},
        {"a file one byte past the size ceiling",
         [](const HostileFolder& f) {
             f.Dir().Write(HostileFolder::kHostileName, "<rulelib/>");
             fs::resize_file(f.Hostile(), vantor::os::kMaxFileBytes + 1);
         },
         HostileFolder::Unopened()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const HostileFolder folder;
        c.make(folder);
        const qvtest::FolderLoad load = folder.Load();
        EXPECT_TRUE(load.loaded);
        EXPECT_EQ(load.managers, c.managers);
    }
}

// Links are followed: one to an ordinary rule file loads it; one that leads
// nowhere a file is, is left out.
TEST(HostileFolder, LinksThatLeadNowhereAreLeftOut) {
    const struct {
        const char* what;
        const char* target;  // in the folder
        std::vector<std::string> managers;
    } kCases[] = {
        {"a dangling link", "missing.qvgzk5", HostileFolder::LeftOut()},
        {"a link to itself", HostileFolder::kHostileName, HostileFolder::LeftOut()},
        {"a link to a directory", "sub", HostileFolder::LeftOut()},
        {"a link to a rule file",
         "z项目划分.qvgzk5",
         {HostileFolder::Line("a项目划分.qvgzk5", 1, 1),
          HostileFolder::Line(HostileFolder::kHostileName, 13, 2),
          HostileFolder::Line("z项目划分.qvgzk5", 13, 2)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const HostileFolder folder;
        folder.Dir().MakeFolder("sub");
        if (!folder.Link(folder.Dir().Path() / qvtest::Utf8Path(c.target), folder.Hostile()))
            GTEST_SKIP() << "symbolic links cannot be made here";
        EXPECT_EQ(folder.Load().managers, c.managers);
    }
}

TEST(HostileFolder, LinkLoopIsLeftOut) {
    const HostileFolder folder;
    const fs::path other = folder.Dir().Path() / "loop";
    if (!folder.Link(other, folder.Hostile()) || !folder.Link(folder.Hostile(), other))
        GTEST_SKIP() << "symbolic links cannot be made here";
    EXPECT_EQ(folder.Load().managers, HostileFolder::LeftOut());
}

TEST(HostileFolder, EmptyFolderLoadsNothing) {
    qvtest::TempDir dir;
    CConvertRuleLibManager manager;
    EXPECT_TRUE(manager.LoadRuleLibs(dir.Text()));
    EXPECT_EQ(manager.GetManagerCount(), 0);
}

}  // namespace
