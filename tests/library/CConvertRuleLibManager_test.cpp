// SPDX-License-Identifier: MIT
#include "library/CConvertRuleLibManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "load/LoadObserver.h"
#include "platform/classlib/Utf8.h"
#include "rules/CBaseRulesManager.h"
#include "rules/CCatalogRulesManager.h"
#include "rules/RuleFileFixture.h"
#include "support/AllocationFailure.h"
#include "support/AllocationSweep.h"
#include "support/TempDir.h"

namespace {

using QvBillGs2QdRuleLib::IBaseRulesManager;
using qvtest::RuleDocument;

// Gives a manager of type 1 wherever it is loaded below. The tests that are about file names or
// list handling share it, so its content plays no part in their outcome.
const std::string kSubstationBuilding = RuleDocument::RuleOne().OneLine().Utf8();

// The file names of the loaded managers, in list order.
std::vector<std::string> Loaded(const CConvertRuleLibManager& m) {
    std::vector<std::string> names;
    for (int i = 0; i < m.GetManagerCount(); ++i) {
        // The file path is read through CBaseRulesManager, not through the interface that
        // GetManagerAt returns. The cast is used without a null check, so every manager in the
        // list has to derive from that class.
        auto* base = dynamic_cast<CBaseRulesManager*>(m.GetManagerAt(i));
        const std::string path = classlib::ToUtf8(base->GetFilePath());
        // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text
        // is kept as the name.
        names.push_back(path.substr(path.find_last_of("/\\") + 1));
    }
    return names;
}

// The length is passed along with the pointer so that a NUL inside a name reaches the CString.
// Building from the pointer alone would cut the name at the first NUL before the manager under
// test ever saw it.
CSimpleArray<CString> Names(const std::vector<std::wstring>& names) {
    CSimpleArray<CString> array;
    for (const std::wstring& n : names)
        array.Add(CString(n.c_str(), static_cast<int>(n.size())));
    return array;
}

// Before any load there is no type 0 manager to fall back on either, so the lookup by names gives
// null for rule type 2 as well as for 1.
TEST(CConvertRuleLibManager, FreshManagerHandsOutNothing) {
    CConvertRuleLibManager manager;
    EXPECT_EQ(manager.GetRulesManager(0), nullptr);
    EXPECT_EQ(manager.GetRulesManager(1), nullptr);
    EXPECT_EQ(manager.GetRulesManagerByNames(1, Names({L"变电站工程", L"建筑"})), nullptr);
    EXPECT_EQ(manager.GetRulesManagerByNames(2, Names({})), nullptr);
}

TEST(CConvertRuleLibManager, LoadsOnlyRuleFilesNamedForProjectDivision) {
    qvtest::TempDir dir;
    // A name qualifies when it contains 项目划分 anywhere and ends in exactly .qvgzk5. The rejected
    // names each miss one condition: no such text, a shorter or longer extension, capitals in the
    // extension, no extension, or another one after it.
    for (const char* name : {"X项目划分Y.qvgzk5", "项目划分.qvgzk5", "b.项目划分.qvgzk5",
                             "X.qvgzk5", "a项目划分.qvgzk", "a项目划分.qvgzk5x", "a项目划分.QVGZK5",
                             "a项目划分", "项目划分.qvgzk5.bak", ".qvgzk5"}) {
        dir.Write(name, kSubstationBuilding);
    }
    // A folder is not taken even when its name qualifies, and the file written below into sub
    // shows that the load does not descend into subfolders.
    dir.MakeFolder("d项目划分.qvgzk5");
    dir.Write("sub/e项目划分.qvgzk5", kSubstationBuilding);
    CConvertRuleLibManager manager;
    // The first letters decide here: X is 0x58, b is 0x62 and 项 is 0x9879, so the name that starts
    // with the Chinese text comes last.
    EXPECT_TRUE(manager.LoadRuleLibs(dir.Text()));
    // Listed in the order of the names' UTF-16 code units.
    EXPECT_EQ(Loaded(manager), (std::vector<std::string>{"X项目划分Y.qvgzk5", "b.项目划分.qvgzk5",
                                                         "项目划分.qvgzk5"}));
}

TEST(CConvertRuleLibManager, FirstListedManagerOfATypeIsSelected) {
    qvtest::TempDir dir;
    // Written before the a file on purpose: the list has to follow the names, not the order in
    // which the files were created.
    dir.Write("b项目划分.qvgzk5", kSubstationBuilding);
    dir.Write("a项目划分.qvgzk5", kSubstationBuilding);
    dir.Write("c项目划分.qvgzk5", RuleDocument::RuleTwo().OneLine().Utf8());
    dir.Write("d项目划分.qvgzk5", "not a document");
    dir.Write("e项目划分.qvgzk5", RuleDocument("未知", "建筑").OneLine().Utf8());
    CConvertRuleLibManager manager;
    ASSERT_TRUE(manager.LoadRuleLibs(dir.Text()));
    // The file that is not a document counts too. It stays in the list as a manager of type 0
    // instead of being dropped, so the positions used below run from 0 to 4.
    ASSERT_EQ(manager.GetManagerCount(), 5);
    struct Case {
        int type;
        int listed;  // position in the list, -1 for null
    };
    // The types in list order are 1, 1, 13, 0, 0. Type 1 therefore gives position 0 rather than 1,
    // and type 0 gives position 3, the unreadable file, rather than 4. Types 2 and -1 occur
    // nowhere in the list and give null.
    for (const Case& c : {Case{1, 0}, Case{13, 2}, Case{0, 3}, Case{2, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(manager.GetRulesManager(c.type),
                  c.listed < 0 ? nullptr : manager.GetManagerAt(c.listed));
    }
}

// For rule type 1 the first two names are joined and the result is looked up as one category text,
// so 变电站工程 and 建筑 give type 1, while 建筑规则二 as the second name gives type 13. A joined text that is
// no category falls to type 0, but fewer than two names give null. For the other rule types tried
// here the names are ignored and the first manager of type 0 is the answer.
TEST(CConvertRuleLibManager, ManagerByNamesJoinsTheFirstTwoNames) {
    qvtest::TempDir dir;
    dir.Write("a项目划分.qvgzk5", kSubstationBuilding);
    dir.Write("b项目划分.qvgzk5", RuleDocument::RuleTwo().OneLine().Utf8());
    dir.Write("c项目划分.qvgzk5", RuleDocument("未知", "").OneLine().Utf8());
    CConvertRuleLibManager manager;
    ASSERT_TRUE(manager.LoadRuleLibs(dir.Text()));
    IBaseRulesManager* type1 = manager.GetManagerAt(0);
    IBaseRulesManager* type13 = manager.GetManagerAt(1);
    IBaseRulesManager* type0 = manager.GetManagerAt(2);
    struct Case {
        const char* what;
        int ruleType;
        std::vector<std::wstring> names;
        IBaseRulesManager* expected;
    };
    using namespace std::string_literals;
    // The s suffix on the NUL row keeps the characters after the NUL in the wstring; a plain
    // literal would end there and the row would test nothing new. The "split anywhere" row shows
    // that the names are not compared one by one: 变电站 and 工程建筑 join to the same text as the usual
    // pair.
    const Case cases[] = {
        {"category and discipline", 1, {L"变电站工程", L"建筑"}, type1},
        {"rule variant two", 1, {L"变电站工程", L"建筑规则二"}, type13},
        {"third name ignored", 1, {L"变电站工程", L"建筑", L"规则二"}, type1},
        {"split anywhere", 1, {L"变电站", L"工程建筑"}, type1},
        {"each name up to its first NUL", 1, {L"变电站工程\0X"s, L"建筑规则二\0"s}, type13},
        {"no category: first manager of type 0", 1, {L"变电站工程", L"绿化"}, type0},
        {"one name", 1, {L"变电站工程建筑"}, nullptr},
        {"no names", 1, {}, nullptr},
        {"other rule type: names not looked at", 2, {L"变电站工程", L"建筑"}, type0},
        {"other rule type without names", 0, {}, type0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager.GetRulesManagerByNames(c.ruleType, Names(c.names)), c.expected);
    }
}

TEST(CConvertRuleLibManager, EachLoadReplacesTheWholeList) {
    qvtest::TempDir first;
    first.Write("a项目划分.qvgzk5", kSubstationBuilding);
    qvtest::TempDir empty;
    empty.Write("readme.txt", "no rule files here");
    // Taken after both folders exist and before the manager does, so the difference at the end
    // comes from the manager and its loads alone. The inner block ends the manager's life before
    // the second count.
    const long before = qvtest::LiveAllocationCount();
    {
        CConvertRuleLibManager manager;
        ASSERT_TRUE(manager.LoadRuleLibs(first.Text()));
        // Loading the same folder twice has to leave one manager, not two: the list is replaced,
        // not extended.
        ASSERT_TRUE(manager.LoadRuleLibs(first.Text()));
        EXPECT_EQ(manager.GetManagerCount(), 1);
        // A folder that exists but holds no rule file is a successful load of nothing. It returns
        // true and clears the list, unlike a folder that cannot be listed.
        EXPECT_TRUE(manager.LoadRuleLibs(empty.Text()));
        EXPECT_EQ(manager.GetManagerCount(), 0);
        EXPECT_EQ(manager.GetRulesManager(1), nullptr);
        ASSERT_TRUE(manager.LoadRuleLibs(first.Text()));
    }
    EXPECT_EQ(qvtest::LiveAllocationCount(), before)
        << "a rules manager leaked or was deleted twice";
}

// The three failing paths are a name that does not exist, a file where a folder is needed, and an
// empty text. Each has to return false without touching the list.
TEST(CConvertRuleLibManager, MissingFolderKeepsEarlierLoad) {
    qvtest::TempDir dir;
    dir.Write("a项目划分.qvgzk5", kSubstationBuilding);
    dir.Write("plain-file", "");
    CConvertRuleLibManager manager;
    ASSERT_TRUE(manager.LoadRuleLibs(dir.Text()));
    IBaseRulesManager* loaded = manager.GetRulesManager(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(manager.LoadRuleLibs(dir.Text("missing")));
    EXPECT_FALSE(manager.LoadRuleLibs(dir.Text("plain-file")));
    EXPECT_FALSE(manager.LoadRuleLibs(L""));
    EXPECT_EQ(manager.GetRulesManager(1), loaded);
    // Comparing pointers would also succeed for a manager that had been deleted but was still
    // listed, so the kept one is called as well.
    EXPECT_EQ(loaded->GetManagerType(), 1);
}

// The managers in list order, each as its file name and what it holds;
// checks on the way that each answers its lookups from what it holds.
std::vector<std::string> Contents(const CConvertRuleLibManager& m) {
    const std::vector<std::string> names = Loaded(m);
    std::vector<std::string> contents;
    for (int i = 0; i < m.GetManagerCount(); ++i) {
        // The result of the cast is dereferenced at once, so this helper may only be used on lists
        // whose managers are all CCatalogRulesManager.
        auto* catalog = dynamic_cast<CCatalogRulesManager*>(m.GetManagerAt(i));
        qvtest::ExpectLookupsAsLiteral(*catalog);
        // Loaded walks the list in the same order, so names[i] belongs to manager i. With the name
        // in front, two files of equal content still give different entries.
        contents.push_back(names[static_cast<std::size_t>(i)] + "\n" + qvtest::Describe(*catalog));
    }
    return contents;
}

// Out of memory at any allocation of a load, the parser's included, leaves
// LoadRuleLibs by std::bad_alloc. The managers appended before stay, each
// loaded whole (a failure before the listing is done keeps the earlier
// load), and loading again ends as a load that never failed.
TEST(CConvertRuleLibManager, OutOfMemoryAnywhereInALoadKeepsWhatWasAppended) {
    qvtest::TempDir small;
    small.Write("a项目划分.qvgzk5", RuleDocument::RuleOne()
                                        .OneLine()
                                        .Raw(R"(<item><qd qdparent="P" qdbm="B"/></item>)")
                                        .Utf8());
    small.Write("b项目划分.qvgzk5",
                RuleDocument::RuleTwo().OneLine().Raw(R"(<item qdbm="B1,B2"/>)").Utf8());
    const CString samples = classlib::FromUtf8(QV_EXAMPLES_DIR);
    const struct {
        const char* what;
        CString folder;
        bool loadedBefore;
    } cases[] = {
        {"two small files", small.Text(), false},
        {"the sample folder", samples, false},
        {"the sample folder over a loaded one", samples, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the contents after the attempt in which nothing fails. The failing attempts are
        // measured against it, so that attempt has to run before them; the vector lives outside
        // the lambda to last from one attempt to the next.
        std::vector<std::string> complete;
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                CConvertRuleLibManager manager;
                // Stays outside attempt.Run, because only the second load is the one under test.
                // The result is the earlier list that an early failure has to leave in place.
                if (c.loadedBefore)
                    manager.LoadRuleLibs(c.folder);
                // The body runs when an allocation failed inside the load. It looks at what
                // survived first and loads again afterwards, since the second load replaces the
                // evidence.
                if (attempt.Run([&] { EXPECT_TRUE(manager.LoadRuleLibs(c.folder)); })) {
                    const std::vector<std::string> kept = Contents(manager);
                    EXPECT_LE(kept.size(), complete.size());
                    // The survivors have to be a prefix of the full list, with equal contents. The
                    // size is tested again because EXPECT_LE lets the test go on, and std::equal
                    // would read past the end of complete if kept were longer. With a folder
                    // loaded before, an early failure leaves the whole earlier list, which passes
                    // as the longest possible prefix.
                    EXPECT_TRUE(kept.size() <= complete.size() &&
                                std::equal(kept.begin(), kept.end(), complete.begin()));
                    manager.LoadRuleLibs(c.folder);
                }
                std::vector<std::string> contents = Contents(manager);
                if (attempt.Failing() == 0)
                    complete = contents;
                return contents;
            });
        // Guards against a sweep that met no allocation and so proved nothing.
        EXPECT_GT(points, 0);
    }
}

// The caller owns what the factory returns and deletes it through the interface. Loading into one
// manager must not show in the other, which rules out a list shared between them.
TEST(CConvertRuleLibManager, FactoryCreatesIndependentEmptyManagers) {
    std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager> a(
        QvBillGs2QdRuleLib::API_NewGsRuleManager());
    std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager> b(
        QvBillGs2QdRuleLib::API_NewGsRuleManager());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    qvtest::TempDir dir;
    dir.Write("a项目划分.qvgzk5", kSubstationBuilding);
    ASSERT_TRUE(a->LoadRuleLibs(dir.Text()));
    EXPECT_NE(a->GetRulesManager(1), nullptr);
    EXPECT_EQ(b->GetRulesManager(1), nullptr);
}

// The factory's one allocation failing gives null, not an exception.
TEST(CConvertRuleLibManager, FactoryThatCannotAllocateReturnsNull) {
    using Manager = std::unique_ptr<QvBillGs2QdRuleLib::IGs2QdRuleLibManager>;
    const long points =
        qvtest::FailEachAllocation(qvtest::OnFailure::Reports, [](qvtest::SweepAttempt& attempt) {
            // Declared outside the run so that the failed result can be inspected afterwards and
            // then replaced by a second call, made when allocation works again.
            Manager manager;
            if (attempt.Run([&] { manager.reset(QvBillGs2QdRuleLib::API_NewGsRuleManager()); })) {
                EXPECT_EQ(manager, nullptr);
                manager.reset(QvBillGs2QdRuleLib::API_NewGsRuleManager());
            }
            return manager && manager->GetRulesManager(0) == nullptr;
        });
    // One point means that creating an empty manager takes a single allocation. A member that
    // allocated in its constructor would raise this number.
    EXPECT_EQ(points, 1);
}

// An observer that writes down what it is told, and checks that every
// element it is handed names an element of the document being loaded.
class RecordingObserver : public LoadObserver {
  public:
    std::vector<std::string> events;
    std::vector<const QvBillGs2QdRuleLib::IBaseRulesManager*> taken;

    void EntryLeftOut(const CString& path, vantor::os::EntryKind kind) override {
        Add("left-out " + Name(path) + " " + std::to_string(static_cast<int>(kind)));
    }
    void FileSkipped(const CString& path, Skip reason) override {
        Add("skipped " + Name(path) + (reason == Skip::Extension ? " extension" : " name"));
    }
    void FileTaken(const CString& path,
                   const QvBillGs2QdRuleLib::IBaseRulesManager* manager) override {
        Add("taken " + Name(path));
        taken.push_back(manager);
    }
    void FileFailed(const CString& path, Failure why) override {
        Add("failed " + Name(path) + (why == Failure::CannotRead ? " read" : " xml"));
    }
    void CategorySettled(vantor::access::IXmdxElementReader*, const CString&, const CString&,
                         int managerType) override {
        Add("category " + std::to_string(managerType));
    }
    void LayoutSettled(vantor::access::IXmdxElementReader*, bool ruleTwo) override {
        Add(ruleTwo ? "rule two" : "rule one");
    }
    void BillCodeCounted(vantor::access::IXmdxElementReader* item,
                         vantor::access::IXmdxElementReader* counted, int codeElements) override {
        Add("codes " + std::to_string(codeElements) + " of " + Attr(item, "ysparent") +
            " counted " + (counted ? Attr(counted, "qdbm") : "none"));
    }
    void ItemFiled(const CString& key, const KeyPart*, int partCount,
                   vantor::access::IXmdxElementReader* item,
                   vantor::access::IXmdxElementReader* replaced) override {
        Add("filed " + classlib::ToUtf8(key) + " by " + Attr(item, "ysparent") + " (" +
            std::to_string(partCount) + " parts)" +
            (replaced ? " replacing " + Attr(replaced, "ysparent") : ""));
    }
    void ItemFiledNowhere(vantor::access::IXmdxElementReader* item, const CString&) override {
        Add("nowhere " + Attr(item, "ysparent"));
    }
    void FileLoaded(const CString& path) override { Add("loaded " + Name(path)); }

  private:
    void Add(std::string event) { events.push_back(std::move(event)); }
    static std::string Name(const CString& path) {
        const std::string text = classlib::ToUtf8(path);
        return text.substr(text.find_last_of("/\\") + 1);
    }
    // An absent attribute reads as an empty text, so it leaves a gap in the line instead of
    // failing.
    static std::string Attr(vantor::access::IXmdxElementReader* element, const char* name) {
        return classlib::ToUtf8(vantor::access::CXmdxElmReader(element).GetTextAttr(name, L""));
    }
};

// Every decision of a load is told, in the order it is made, with the
// elements it came from; the load itself files what an unwatched one does.
TEST(CConvertRuleLibManager, AnObserverIsToldEveryDecisionAndChangesNothing) {
    qvtest::TempDir dir;
    dir.Write("a.txt", "");
    dir.Write("b草稿.qvgzk5", kSubstationBuilding);
    dir.MakeFolder("c项目划分.qvgzk5");
    dir.Write("d项目划分.qvgzk5", "<rulelib");
    dir.Write("e项目划分.qvgzk5",
              RuleDocument("变电站工程", "建筑")
                  .OneLine()
                  .Raw("<item ysparent=\"1\"><qd qdbm=\"x\"/><qd qdbm=\"y\"/></item>"
                       "<item ysparent=\"2\"/><item ysparent=\"3\"><qd qdbm=\"y\"/></item>")
                  .Utf8());
    dir.Write("f规则二项目划分.qvgzk5",
              RuleDocument("变电站工程", "建筑规则二")
                  .OneLine()
                  .Raw("<item ysparent=\"P\" qdbm=\"1,2,1\"/><item ysparent=\"Q\" qdbm=\",\"/>")
                  .Utf8());
    dir.Write("g项目划分.qvgzk5", RuleDocument("变电站工程", "土建").OneLine().Utf8());

    RecordingObserver observer;
    CConvertRuleLibManager watched;
    watched.SetLoadObserver(&observer);
    ASSERT_TRUE(watched.LoadRuleLibs(dir.Text()));
    const int directory = static_cast<int>(vantor::os::EntryKind::Directory);
    EXPECT_EQ(observer.events, (std::vector<std::string>{
                                   "left-out c项目划分.qvgzk5 " + std::to_string(directory),
                                   "skipped a.txt extension",
                                   "skipped b草稿.qvgzk5 name",
                                   "taken d项目划分.qvgzk5",
                                   "failed d项目划分.qvgzk5 xml",
                                   "category 0",
                                   "loaded d项目划分.qvgzk5",
                                   "taken e项目划分.qvgzk5",
                                   "category 1",
                                   "rule one",
                                   "codes 2 of 1 counted y",
                                   "filed ;;y by 1 (3 parts)",
                                   "codes 0 of 2 counted none",
                                   "filed ;; by 2 (3 parts)",
                                   "codes 1 of 3 counted y",
                                   "filed ;;y by 3 (3 parts) replacing 1",
                                   "loaded e项目划分.qvgzk5",
                                   "taken f规则二项目划分.qvgzk5",
                                   "category 13",
                                   "rule two",
                                   "filed P;1 by P (2 parts)",
                                   "filed P;2 by P (2 parts)",
                                   "filed P;1 by P (2 parts) replacing P",
                                   "nowhere Q",
                                   "loaded f规则二项目划分.qvgzk5",
                                   "taken g项目划分.qvgzk5",
                                   "category 0",
                                   "loaded g项目划分.qvgzk5",
                               }));
    // Each taken file's manager is the one the library lists for it, failed
    // loads included.
    ASSERT_EQ(observer.taken.size(), static_cast<std::size_t>(watched.GetManagerCount()));
    for (int i = 0; i < watched.GetManagerCount(); ++i)
        EXPECT_EQ(observer.taken[static_cast<std::size_t>(i)], watched.GetManagerAt(i));

    CConvertRuleLibManager unwatched;
    ASSERT_TRUE(unwatched.LoadRuleLibs(dir.Text()));
    ASSERT_EQ(Loaded(watched), Loaded(unwatched));
    for (int i = 0; i < watched.GetManagerCount(); ++i) {
        auto* a = dynamic_cast<CCatalogRulesManager*>(watched.GetManagerAt(i));
        auto* b = dynamic_cast<CCatalogRulesManager*>(unwatched.GetManagerAt(i));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(qvtest::Describe(*a), qvtest::Describe(*b));
    }
}

}  // namespace
