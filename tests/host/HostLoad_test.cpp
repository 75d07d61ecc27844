// SPDX-License-Identifier: MIT
// The rule library as a host sees it: loaded at run time, every entry point
// resolved by its exported name, nothing of it linked. Of the library's
// headers this program sees include/ alone, so it also shows that the public
// headers give a host everything it needs (the class library types are
// complete there, and storage crosses the boundary in both directions).
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>
#include "DynamicLibrary.h"
#include "support/TempDir.h"

using namespace QvBillGs2QdRuleLib;
namespace fs = std::filesystem;

namespace {

// The twelve undecorated functions, typed from their declarations.
struct EnumExports {
    // decltype does not evaluate its operand, so naming the functions here makes no link-time
    // reference to the library, and a changed declaration changes the field's type with it.
    decltype(&GsRuleTypeEnumToText) ruleTypeToText;
    decltype(&TextToGsRuleTypeEnum) textToRuleType;
    decltype(&GetGsRuleTypeEnumDefines) ruleTypeDefines;
    decltype(&GsRuleMangerEnumToText) ruleMangerToText;
    decltype(&TextToGsRuleMangerEnum) textToRuleManger;
    decltype(&GetGsRuleMangerEnumDefines) ruleMangerDefines;
    decltype(&GsBillStandardEnumToText) billStandardToText;
    decltype(&TextToGsBillStandardEnum) textToBillStandard;
    decltype(&GetGsBillStandardEnumDefines) billStandardDefines;
    decltype(&GsXLCharacterEnumToText) xlCharacterToText;
    decltype(&TextToGsXLCharacterEnum) textToXLCharacter;
    decltype(&GetGsXLCharacterEnumDefines) xlCharacterDefines;
};

// The factory keeps its C++ linkage: Itanium mangling on Linux and MinGW.
constexpr const char* kFactoryName = "_ZN18QvBillGs2QdRuleLib20API_NewGsRuleManagerEv";
using FactoryFn = decltype(&API_NewGsRuleManager);

// gtest builds a new fixture for each test, so the library is loaded before the test body and
// unloaded after it. Whatever the library creates should be a local of the test body, so that it
// is gone before its code is unloaded.
class SharedLibrary : public testing::Test {
  protected:
    // The file name is read as UTF-8; on Windows a plain narrow string would be taken in the local
    // code page.
    SharedLibrary() : m_library(fs::u8path(QV_RULELIB_FILE)) {}

    // Loading is checked here and not in the constructor, where ASSERT macros cannot be used. A
    // fatal failure in SetUp also keeps gtest from running the test body.
    void SetUp() override {
        ASSERT_TRUE(m_library.IsLoaded()) << QV_RULELIB_FILE << ": " << m_library.LoadError();
    }

    // A missing export is recorded as a non-fatal failure and returned as null, so one run can
    // report several of them. The caller must check the pointer, or HasFailure(), before calling
    // through it. F must be the true type of the named function, since the cast behind it checks
    // nothing.
    template <class F>
    F Resolve(const char* name) {
        F f = m_library.Function<F>(name);
        EXPECT_NE(f, nullptr) << name << " is not exported";
        return f;
    }

    // The list fills the struct by position, so its order must be that of the fields. The four
    // table functions share one signature: swapping two of them would still compile.
    EnumExports ResolveEnumExports() {
        return {
            Resolve<decltype(EnumExports::ruleTypeToText)>("GsRuleTypeEnumToText"),
            Resolve<decltype(EnumExports::textToRuleType)>("TextToGsRuleTypeEnum"),
            Resolve<decltype(EnumExports::ruleTypeDefines)>("GetGsRuleTypeEnumDefines"),
            Resolve<decltype(EnumExports::ruleMangerToText)>("GsRuleMangerEnumToText"),
            Resolve<decltype(EnumExports::textToRuleManger)>("TextToGsRuleMangerEnum"),
            Resolve<decltype(EnumExports::ruleMangerDefines)>("GetGsRuleMangerEnumDefines"),
            Resolve<decltype(EnumExports::billStandardToText)>("GsBillStandardEnumToText"),
            Resolve<decltype(EnumExports::textToBillStandard)>("TextToGsBillStandardEnum"),
            Resolve<decltype(EnumExports::billStandardDefines)>("GetGsBillStandardEnumDefines"),
            Resolve<decltype(EnumExports::xlCharacterToText)>("GsXLCharacterEnumToText"),
            Resolve<decltype(EnumExports::textToXLCharacter)>("TextToGsXLCharacterEnum"),
            Resolve<decltype(EnumExports::xlCharacterDefines)>("GetGsXLCharacterEnumDefines"),
        };
    }

    qvtest::DynamicLibrary m_library;
};

// The first item has plain segments; the second has a wildcard in qdchild and multichild set, for
// the pattern and IsMultiChild checks.
constexpr const char* kRuleOneFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<rulelib xm="变电站工程" lx="建筑">
  <item ysparent="主要生产建筑" yschild="主控通信楼" multichild="0">
    <qd qdparent="主控通信楼" qdchild="土石方工程" qdbm="BT1101"/>
  </item>
  <item ysparent="主要生产建筑" yschild="继电器室" multichild="1">
    <qd qdparent="继电器室" qdchild="基础*" qdbm="BT1111"/>
  </item>
</rulelib>
)";

// Here the codes stand on the item itself: a comma-separated list in one item, a pattern with ? in
// the other.
constexpr const char* kRuleTwoFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<rulelib xm="变电站工程" lx="建筑规则二">
  <item ysparent="主要生产建筑" yschild="主控通信楼" qdbm="BT1101,BT1102"/>
  <item ysparent="配电装置建筑" yschild="构支架及基础" qdbm="BT12??"/>
</rulelib>
)";

// Names no category: listed with manager type 0.
constexpr const char* kUnknownCategoryFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<rulelib xm="变电站工程" lx="土建">
  <item ysparent="主要生产建筑" yschild="主控通信楼" multichild="0">
    <qd qdparent="主控通信楼" qdchild="土石方工程" qdbm="BT1101"/>
  </item>
</rulelib>
)";

// Well-formed content under a category the tests ask for, so that its absence after loading comes
// from the file names it is written under.
constexpr const char* kInstallationFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<rulelib xm="变电站工程" lx="安装">
  <item ysparent="主变压器系统" yschild="主变压器" multichild="0">
    <qd qdparent="主变压器安装" qdchild="三相双绕组变压器" qdbm="BA2101"/>
  </item>
</rulelib>
)";

// Five files are written and three of them load: building, building rule two and the unknown
// category.
void WriteRuleFiles(const qvtest::TempDir& folder) {
    folder.Write(u8"变电站工程建筑项目划分.qvgzk5", kRuleOneFile);
    folder.Write(u8"变电站工程建筑规则二项目划分.qvgzk5", kRuleTwoFile);
    folder.Write(u8"变电站工程土建项目划分.qvgzk5", kUnknownCategoryFile);
    // Skipped: the name lacks the project-division text, or the extension
    // is not exactly ".qvgzk5".
    folder.Write(u8"变电站工程安装.qvgzk5", kInstallationFile);
    folder.Write(u8"变电站工程安装项目划分.qvgzk", kInstallationFile);
}

// Add reports failure through its result. Throwing here keeps a test from going on with a shorter
// list of names, which would select something else.
CSimpleArray<CString> Names(std::initializer_list<const wchar_t*> names) {
    CSimpleArray<CString> array;
    for (const wchar_t* name : names) {
        if (!array.Add(CString(name)))
            throw std::bad_alloc();
    }
    return array;
}

// A ManagerPtr local to a test body deletes the manager while the fixture still has the library
// loaded.
struct ManagerDeleter {
    void operator()(IGs2QdRuleLibManager* manager) const { delete manager; }
};
using ManagerPtr = std::unique_ptr<IGs2QdRuleLibManager, ManagerDeleter>;

}  // namespace

TEST_F(SharedLibrary, EnumerationFunctionsAnswerThroughTheirPlainNames) {
    const EnumExports e = ResolveEnumExports();
    // Resolve does not stop the test, so this check must come before the first call through a
    // pointer that may be null.
    ASSERT_FALSE(HasFailure());
    EXPECT_STREQ(e.ruleTypeToText(GsRuleType_ProjectDivision), L"项目划分");
    // The second argument comes back for null text. Empty or unmatched text gives the None value
    // instead, even when another fallback is passed, as the next cases show.
    EXPECT_EQ(e.textToRuleType(nullptr, GsRuleType_LineMaterials), GsRuleType_LineMaterials);
    EXPECT_EQ(e.textToRuleType(L"", GsRuleType_LineMaterials), GsRuleType_None);
    EXPECT_STREQ(e.ruleMangerToText(GsRuleManger_SubstationFees), L"变电取费表");
    EXPECT_EQ(e.textToRuleManger(L"变电站工程建筑规则二", GsRuleManger_None),
              GsRuleManger_SubstationBuildingRuleTwo);
    // Only the beginning of a known text, which is not enough for a match.
    EXPECT_EQ(e.textToRuleManger(L"变电站工程", GsRuleManger_CommStationBuilding),
              GsRuleManger_None);
    EXPECT_STREQ(e.billStandardToText(GsBillStandard_2014), L"2014版");
    // The trailing space is not trimmed, so this matches no row.
    EXPECT_EQ(e.textToBillStandard(L"2011版 ", GsBillStandard_2014), GsBillStandard_None);
    EXPECT_STREQ(e.xlCharacterToText(GsXLCharacter_None), L"");
    // A value outside the table gives null, which a host can tell from the empty text of None.
    EXPECT_EQ(e.xlCharacterToText(static_cast<GsXLCharacter>(7)), nullptr);
    EXPECT_EQ(e.textToXLCharacter(L"线路特征", GsXLCharacter_None),
              GsXLCharacter_LineCharacteristics);

    // One array serves all four calls. Each call replaces its rows, so the second count is 31 and
    // not 10 + 31.
    CSimpleArray<GsEnumDefine> defines;
    EXPECT_EQ(e.ruleTypeDefines(defines), 10);
    EXPECT_EQ(e.ruleMangerDefines(defines), 31);
    EXPECT_EQ(e.billStandardDefines(defines), 3);
    EXPECT_EQ(e.xlCharacterDefines(defines), 7);
}

// The host's array is emptied by the library (its block freed there), grown
// by the library, then grown further and destroyed by the host: every block
// must go back to the heap it came from.
TEST_F(SharedLibrary, TableCopyFillsAnArrayTheHostOwns) {
    const auto copy = Resolve<decltype(&GetGsRuleMangerEnumDefines)>("GetGsRuleMangerEnumDefines");
    ASSERT_NE(copy, nullptr);
    // Held by pointer so that the array can be destroyed before the end of the test, while its
    // copy is still in use.
    auto defines = std::make_unique<CSimpleArray<GsEnumDefine>>();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(defines->Add(GsEnumDefine{100 + i, L"host", 0}));

    // The five host rows must be gone: row 0 is now the empty entry and not the one with value
    // 100.
    ASSERT_EQ(copy(*defines), 31);
    EXPECT_EQ((*defines)[0].value, 0);
    EXPECT_STREQ((*defines)[0].text, L"");
    // A row's position is not its value: row 7 holds 17, although row 30 happens to hold 30.
    EXPECT_EQ((*defines)[7].value, 17);
    EXPECT_STREQ((*defines)[7].text, L"变电取费表");
    EXPECT_EQ((*defines)[30].value, 30);
    EXPECT_STREQ((*defines)[30].text, L"运输地形");
    EXPECT_EQ((*defines)[30].reserved, 0);

    ASSERT_TRUE(defines->Add(GsEnumDefine{99, L"host", 0}));
    ASSERT_TRUE(defines->Add(GsEnumDefine{98, L"host", 0}));  // grows past 32
    EXPECT_EQ(defines->GetSize(), 33);
    // The copy needs a block of its own, as it is read after the original is destroyed. With 31
    // table rows and two host rows, index 32 is the last one.
    CSimpleArray<GsEnumDefine> kept(*defines);
    defines.reset();
    EXPECT_STREQ(kept[12].text, L"陆上电缆线路工程安装");
    EXPECT_EQ(kept[32].value, 98);
}

TEST_F(SharedLibrary, FactoryLoadsAFolderAndSelectsManagers) {
    const auto factory = Resolve<FactoryFn>(kFactoryName);
    ASSERT_NE(factory, nullptr);
    qvtest::TempDir folder;
    WriteRuleFiles(folder);

    ManagerPtr manager(factory());
    ASSERT_NE(manager, nullptr);
    // Nothing is loaded yet, so the managers found further down must come from LoadRuleLibs.
    EXPECT_EQ(manager->GetRulesManager(GsRuleManger_SubstationBuilding), nullptr);
    ASSERT_TRUE(manager->LoadRuleLibs(folder.Text()));

    IBaseRulesManager* building = manager->GetRulesManager(GsRuleManger_SubstationBuilding);
    IBaseRulesManager* ruleTwo = manager->GetRulesManager(GsRuleManger_SubstationBuildingRuleTwo);
    // Type None is a valid request here: it selects the library whose category is not known.
    IBaseRulesManager* unknown = manager->GetRulesManager(GsRuleManger_None);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(ruleTwo, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(building->GetManagerType(), GsRuleManger_SubstationBuilding);
    EXPECT_EQ(building->GetRuleType(), GsRuleType_ProjectDivision);
    EXPECT_EQ(ruleTwo->GetManagerType(), GsRuleManger_SubstationBuildingRuleTwo);
    EXPECT_EQ(unknown->GetManagerType(), GsRuleManger_None);
    // Both installation files were passed over because of their names, so this type has no
    // manager.
    EXPECT_EQ(manager->GetRulesManager(GsRuleManger_SubstationInstallation), nullptr);

    // The two names are the xm and lx values of the rule file. The pointer must be the one found
    // by type, and in the next case a third name makes no difference.
    EXPECT_EQ(manager->GetRulesManagerByNames(1, Names({L"变电站工程", L"建筑"})), building);
    EXPECT_EQ(manager->GetRulesManagerByNames(1, Names({L"变电站工程", L"建筑规则二", L"x"})),
              ruleTwo);
    EXPECT_EQ(manager->GetRulesManagerByNames(1, Names({L"变电站工程", L"土建"})), unknown);
    // The same text joined into a single name does not select the manager.
    EXPECT_EQ(manager->GetRulesManagerByNames(1, Names({L"变电站工程建筑"})), nullptr);
    // Under rule type 2 these names no longer lead to the building manager; the result is the
    // manager of type None, which this folder provides.
    EXPECT_EQ(manager->GetRulesManagerByNames(2, Names({L"变电站工程", L"建筑"})), unknown);

    // A folder that cannot be loaded leaves the earlier rules in place, and pointers already
    // handed out stay the same.
    EXPECT_FALSE(manager->LoadRuleLibs(folder.Text("missing")));
    EXPECT_EQ(manager->GetRulesManager(GsRuleManger_SubstationBuilding), building);
    manager.reset();  // deleted through the interface
}

// Lookups through the interfaces the factory hands out. Segments are
// compared with width and case folded, and a stored segment may hold * and ?.
TEST_F(SharedLibrary, FactoryManagersAnswerLookups) {
    const auto factory = Resolve<FactoryFn>(kFactoryName);
    ASSERT_NE(factory, nullptr);
    qvtest::TempDir folder;
    WriteRuleFiles(folder);
    ManagerPtr manager(factory());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->LoadRuleLibs(folder.Text()));
    IBaseRulesManager* building = manager->GetRulesManager(GsRuleManger_SubstationBuilding);
    IBaseRulesManager* ruleTwo = manager->GetRulesManager(GsRuleManger_SubstationBuildingRuleTwo);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(ruleTwo, nullptr);

    // --- rule one: "qdparent;qdchild;qdbm" ---
    ICatalogRuleOneItem* one = building->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;BT1101");
    ASSERT_NE(one, nullptr);
    EXPECT_STREQ(one->GetQdParent(), L"主控通信楼");
    EXPECT_STREQ(one->GetQdChild(), L"土石方工程");
    EXPECT_STREQ(one->GetQdCode(), L"BT1101");
    const YsNamePair ys = one->GetYsNamePair();
    EXPECT_STREQ(ys.parent, L"主要生产建筑");
    EXPECT_STREQ(ys.child, L"主控通信楼");
    EXPECT_FALSE(one->IsMultiChild());
    // Full-width and lower-case letters in the code lead to the same item object, not merely to an
    // equal one.
    EXPECT_EQ(building->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;ｂｔ1101"), one);
    // 基础工程 fits the stored 基础*, while the other two segments match as written.
    ICatalogRuleOneItem* wildcard = building->FindCatalogRuleOneItem(L"继电器室;基础工程;BT1111");
    ASSERT_NE(wildcard, nullptr);
    EXPECT_TRUE(wildcard->IsMultiChild());
    // Two matching segments are not enough: a code that differs finds nothing.
    EXPECT_EQ(building->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;BT9999"), nullptr);

    // --- rule two: "ysparent;one bill code" ---
    ICatalogRuleTwoItem* two = ruleTwo->FindCatalogRuleTwoItem(L"主要生产建筑;BT1102");
    ASSERT_NE(two, nullptr);
    EXPECT_STREQ(two->GetYsParent(), L"主要生产建筑");
    // The getter returns the whole stored list, although the query named just one code of it.
    EXPECT_STREQ(two->GetQdCode(), L"BT1101,BT1102");
    EXPECT_STREQ(two->GetYsNamePair().child, L"主控通信楼");
    ICatalogRuleTwoItem* pattern = ruleTwo->FindCatalogRuleTwoItem(L"配电装置建筑;BT1201");
    ASSERT_NE(pattern, nullptr);
    EXPECT_STREQ(pattern->GetYsNamePair().child, L"构支架及基础");

    // --- a manager of the other layout has no such items ---
    EXPECT_EQ(ruleTwo->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;BT1101"), nullptr);
    // Both keys find an item in their own manager above, so null here comes from the layout and
    // not from the key.
    EXPECT_EQ(building->FindCatalogRuleTwoItem(L"主要生产建筑;BT1102"), nullptr);
}

// The texts the getters return are the caller's: they hold their values
// after the items, their rules managers and the library's manager are gone,
// and so do copies of texts that many items share (a name repeated in the
// file, the list a rule-two item's copies carry).
TEST_F(SharedLibrary, GetterTextsOutliveTheManagers) {
    const auto factory = Resolve<FactoryFn>(kFactoryName);
    ASSERT_NE(factory, nullptr);
    qvtest::TempDir folder;
    WriteRuleFiles(folder);
    std::vector<std::pair<CString, const wchar_t*>> kept;
    {
        ManagerPtr manager(factory());
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->LoadRuleLibs(folder.Text()));
        IBaseRulesManager* building = manager->GetRulesManager(GsRuleManger_SubstationBuilding);
        IBaseRulesManager* ruleTwo =
            manager->GetRulesManager(GsRuleManger_SubstationBuildingRuleTwo);
        ASSERT_NE(building, nullptr);
        ASSERT_NE(ruleTwo, nullptr);
        ICatalogRuleOneItem* one =
            building->FindCatalogRuleOneItem(L"主控通信楼;土石方工程;BT1101");
        ASSERT_NE(one, nullptr);
        kept.push_back({one->GetQdParent(), L"主控通信楼"});
        kept.push_back({one->GetQdChild(), L"土石方工程"});
        kept.push_back({one->GetQdCode(), L"BT1101"});
        kept.push_back({one->GetYsNamePair().parent, L"主要生产建筑"});
        // The element's own item and the copy filed under the list's second
        // code.
        for (const wchar_t* key : {L"主要生产建筑;BT1101", L"主要生产建筑;BT1102"}) {
            ICatalogRuleTwoItem* two = ruleTwo->FindCatalogRuleTwoItem(key);
            ASSERT_NE(two, nullptr);
            kept.push_back({two->GetYsParent(), L"主要生产建筑"});
            kept.push_back({two->GetQdCode(), L"BT1101,BT1102"});
            kept.push_back({two->GetYsNamePair().child, L"主控通信楼"});
        }
    }
    for (const auto& [text, expected] : kept)
        EXPECT_STREQ(text, expected);
}

// The sample library of examples/rules, every kind of lookup, through the
// factory alone.
TEST_F(SharedLibrary, FactoryServesTheSampleLibrary) {
    const auto factory = Resolve<FactoryFn>(kFactoryName);
    ASSERT_NE(factory, nullptr);
    ManagerPtr manager(factory());
    ASSERT_NE(manager, nullptr);
    // Going through a path turns the UTF-8 directory name into the wide text that CString takes.
    ASSERT_TRUE(manager->LoadRuleLibs(CString(fs::u8path(QV_EXAMPLES_DIR).wstring().c_str())));

    // Both ways of selecting must agree; that this manager is not null is asserted by the lookups
    // below.
    EXPECT_EQ(manager->GetRulesManagerByNames(1, Names({L"变电站工程", L"建筑"})),
              manager->GetRulesManager(GsRuleManger_SubstationBuilding));
    EXPECT_NE(manager->GetRulesManager(GsRuleManger_None), nullptr);

    // One row of the lookup table: type selects the manager, ruleTwo selects which of the two find
    // functions gets the key, and what names the row in a failure message.
    struct Lookup {
        const char* what;
        GsRuleManger type;
        bool ruleTwo;
        const wchar_t* key;
        const wchar_t* yschild;  // null: no item
    };
    // A rule one query may be longer than the stored key but not shorter: a fourth segment is
    // ignored, while two segments against a three-segment entry find nothing. For rule two, BT1302
    // goes to the item that names it although a catch-all stands earlier, and BT1399 falls to the
    // catch-all.
    const Lookup lookups[] = {
        {"exact names and code", GsRuleManger_SubstationBuilding, false,
         L"主控通信楼;土石方工程;BT1101", L"主控通信楼"},
        {"width and case folded", GsRuleManger_SubstationBuilding, false,
         L"主控通信楼;土石方工程;ｂｔ１１０１", L"主控通信楼"},
        {"query longer than the stored key", GsRuleManger_SubstationBuilding, false,
         L"主控通信楼;土石方工程;BT1101;单位：m³", L"主控通信楼"},
        {"wildcard", GsRuleManger_SubstationBuilding, false, L"构支架;钢管构架;BT1205",
         L"构支架及基础"},
        {"rule one ends at a longer entry", GsRuleManger_SubstationBuilding, false,
         L"主控通信楼;土石方工程", nullptr},
        {"rule two by parent and one code", GsRuleManger_SubstationBuildingRuleTwo, true,
         L"主要生产建筑;BT1102", L"主控通信楼"},
        {"catch-all", GsRuleManger_SubstationBuildingRuleTwo, true, L"站区性建筑;BT1399",
         L"站区其他建筑"},
        {"full match over an earlier catch-all", GsRuleManger_SubstationBuildingRuleTwo, true,
         L"站区性建筑;BT1302", L"围墙及大门"},
        {"UTF-16 rule file", GsRuleManger_OverheadLineRuleTwo, true, L"架线工程;XL2315",
         L"跨越架设"},
        {"overhead line rule one", GsRuleManger_OverheadLine, false, L"杆塔工程;铁塔组立;XL2205",
         L"杆塔组立"},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.what);
        IBaseRulesManager* rules = manager->GetRulesManager(l.type);
        ASSERT_NE(rules, nullptr);
        // Filled in by either branch, so that one comparison after them serves both item types.
        CString child;
        bool found = false;
        if (l.ruleTwo) {
            ICatalogRuleTwoItem* item = rules->FindCatalogRuleTwoItem(l.key);
            found = item != nullptr;
            if (item) {
                child = item->GetYsNamePair().child;
            }
        } else {
            ICatalogRuleOneItem* item = rules->FindCatalogRuleOneItem(l.key);
            found = item != nullptr;
            if (item) {
                child = item->GetYsNamePair().child;
            }
        }
        // Checked before the text, because yschild is null in a row that expects no item. A
        // failure here ends the whole test, so the remaining rows are not tried.
        ASSERT_EQ(found, l.yschild != nullptr);
        if (found) {
            EXPECT_STREQ(child, l.yschild);
        }
    }
}
