// SPDX-License-Identifier: MIT
#include "HostileFolder.h"

#include <gtest/gtest.h>

#include <system_error>

#include "HostileLoad.h"
#include "library/CConvertRuleLibManager.h"
#include "platform/classlib/Utf8.h"
#include "rules/CCatalogRulesManager.h"
#include "support/RuleDocument.h"

namespace qvtest {

namespace {

const char* const kFirst = "a项目划分.qvgzk5";
const char* const kLast = "z项目划分.qvgzk5";

}  // namespace

HostileFolder::HostileFolder() {
    m_dir.Write(kFirst, RuleDocument::RuleOne()
                            .Raw("<item><qd qdparent=\"A\" qdchild=\"B\" qdbm=\"C\"/></item>")
                            .Utf8());
    // The comma in qdbm makes two codes, so this single item counts as two entries of type 13.
    m_dir.Write(kLast, RuleDocument::RuleTwo().Raw("<item ysparent=\"P\" qdbm=\"X,Y\"/>").Utf8());
}

std::filesystem::path HostileFolder::Hostile() const {
    return m_dir.Path() / Utf8Path(kHostileName);
}

bool HostileFolder::Link(const std::filesystem::path& target,
                         const std::filesystem::path& link) const {
    // With the error_code overload a refused link gives false instead of an exception, and callers
    // can skip.
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

FolderLoad HostileFolder::Load() const {
    CConvertRuleLibManager manager;
    FolderLoad load;
    load.loaded = manager.LoadRuleLibs(m_dir.Text());
    for (int i = 0; i < manager.GetManagerCount(); ++i) {
        auto* catalog = dynamic_cast<CCatalogRulesManager*>(manager.GetManagerAt(i));
        const std::string path = classlib::ToUtf8(catalog->GetFilePath());
        // Cuts at either separator. An empty path stays an empty name, since npos + 1 wraps to 0.
        load.managers.push_back(
            Line(path.substr(path.find_last_of("/\\") + 1), catalog->GetManagerType(),
                 catalog->RuleOneEntries().EntryCount() + catalog->RuleTwoEntries().EntryCount()));
    }
    return load;
}

std::string HostileFolder::Line(const std::string& name, int type, unsigned entries) {
    return name + ": type " + std::to_string(type) + ", " + std::to_string(entries) + " entries";
}

std::vector<std::string> HostileFolder::LeftOut() {
    return {Line(kFirst, 1, 1), Line(kLast, 13, 2)};
}

std::vector<std::string> HostileFolder::Unopened() {
    return {Line(kFirst, 1, 1), Line(kHostileName, 0, 0), Line(kLast, 13, 2)};
}

void ExpectEveryFileLoads(int files) {
    TempDir dir;
    for (int i = 0; i < files; ++i) {
        dir.Write("r" + std::to_string(i) + "项目划分.qvgzk5",
                  RuleDocument::RuleTwo()
                      .Raw("<item ysparent=\"P\" qdbm=\"B" + std::to_string(i) + "\"/>")
                      .Utf8());
    }
    CConvertRuleLibManager manager;
    ASSERT_TRUE(manager.LoadRuleLibs(dir.Text()));
    // Must hold before the loop below indexes managers up to files - 1.
    ASSERT_EQ(manager.GetManagerCount(), files);
    int loaded = 0;
    for (int i = 0; i < files; ++i)
        loaded += manager.GetManagerAt(i)->GetManagerType() == 13;
    EXPECT_EQ(loaded, files);
}

}  // namespace qvtest
