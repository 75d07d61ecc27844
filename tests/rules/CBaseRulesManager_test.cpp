// SPDX-License-Identifier: MIT
#include "rules/CBaseRulesManager.h"

#include <gtest/gtest.h>

#include "framework/Vantor.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

// Keeps the default lookups and records what OpenRuleFile hands over.
class RecordingManager : public CBaseRulesManager {
  public:
    void LoadXmdx(vantor::access::IXmdxElementReader* root) override {
        ++loads;
        // The default text shows that the root had no xm attribute, which an empty string could
        // not tell from an empty value.
        vantor::access::CXmdxElmReader reader(root);
        xm = reader.GetTextAttr("xm", L"(missing)");
    }
    void SaveXmdx(std::int32_t) override {}

    int loads = 0;
    CString xm;
};

TEST(CBaseRulesManager, NewManagerHasNoTypeAndAnswersNoLookup) {
    RecordingManager manager;
    EXPECT_EQ(manager.GetManagerType(), 0);
    EXPECT_EQ(manager.GetRuleType(), 1);
    EXPECT_EQ(manager.GetFilePath(), L"");
    for (const wchar_t* key : {L"", L"a;b;c", L"a;other"}) {
        EXPECT_EQ(manager.FindCatalogRuleOneItem(key), nullptr);
        EXPECT_EQ(manager.FindCatalogRuleTwoItem(key), nullptr);
    }
}

TEST(CBaseRulesManager, OpenRuleFileHandsTheRootToLoadXmdxOnce) {
    qvtest::TempDir dir;
    const CString path =
        dir.Write("a项目划分.qvgzk5", R"(<rulelib xm="变电站工程"><x/></rulelib>)");
    RecordingManager manager;
    EXPECT_TRUE(manager.OpenRuleFile(path));
    EXPECT_EQ(manager.loads, 1);
    EXPECT_EQ(manager.xm, L"变电站工程");
    EXPECT_EQ(manager.GetFilePath(), path);
}

TEST(CBaseRulesManager, UnparsableFileOpensAndLoadsAnEmptyRoot) {
    qvtest::TempDir dir;
    RecordingManager manager;
    // The second text spells out xm but its tag is never closed, so nothing of it reaches the
    // root. One manager takes all three files, hence the count of 3 below.
    for (const char* content : {"", "<rulelib xm=\"变电站工程\"", "\x01\x02\xff binary"}) {
        SCOPED_TRACE(content);
        EXPECT_TRUE(manager.OpenRuleFile(dir.Write("bad.qvgzk5", content)));
        EXPECT_EQ(manager.xm, L"(missing)");
    }
    EXPECT_EQ(manager.loads, 3);
}

TEST(CBaseRulesManager, MissingFileChangesNothing) {
    qvtest::TempDir dir;
    const CString path = dir.Write("a.qvgzk5", "<rulelib/>");
    RecordingManager manager;
    // A successful open comes first, so that the path and the count have values a failed open
    // could disturb.
    ASSERT_TRUE(manager.OpenRuleFile(path));
    // A folder bearing a rule file's name counts as missing, so its path is not remembered.
    dir.MakeFolder("folder.qvgzk5");
    for (const CString& missing : {dir.Text("none.qvgzk5"), dir.Text("folder.qvgzk5")}) {
        EXPECT_FALSE(manager.OpenRuleFile(missing));
    }
    EXPECT_EQ(manager.loads, 1);
    EXPECT_EQ(manager.GetFilePath(), path);
}

// A file that exists but cannot be read: the path is remembered, nothing
// is loaded and the manager type stays as it was.
TEST(CBaseRulesManager, FileThatCannotBeOpenedOnlyReplacesThePath) {
    qvtest::TempDir dir;
    RecordingManager manager;
    const qvtest::UnreadableFile unreadable(dir);
    EXPECT_FALSE(manager.OpenRuleFile(unreadable.Path()));
    EXPECT_EQ(manager.loads, 0);
    EXPECT_EQ(manager.GetManagerType(), 0);
    EXPECT_EQ(manager.GetFilePath(), unreadable.Path());
}

}  // namespace
