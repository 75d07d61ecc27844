// A host's translation unit, compiled for the host's compiler's ABI by
// CheckHostAbi.cmake: it implements every public interface, so that each
// interface's virtual table is laid out and dumped, calls every entry point,
// so that their names as the host imports them appear in the output, and
// asserts the layout of the structures that cross the boundary.
#include <cstddef>

#include "QvZjQd2YsRuleLib.h"

namespace probe {

using namespace QvBillGs2QdRuleLib;

class RuleOneItem final : public ICatalogRuleOneItem {
  public:
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
    CString GetQdParent() override { return {}; }
    CString GetQdChild() override { return {}; }
    CString GetQdCode() override { return {}; }
    YsNamePair GetYsNamePair() override { return {}; }
    bool IsMultiChild() override { return false; }
};

class RuleTwoItem final : public ICatalogRuleTwoItem {
  public:
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
    CString GetYsParent() override { return {}; }
    CString GetQdCode() override { return {}; }
    YsNamePair GetYsNamePair() override { return {}; }
};

class RulesManager final : public IBaseRulesManager {
  public:
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
    bool OpenRuleFile(CString) override { return false; }
    int GetManagerType() override { return 0; }
    int GetRuleType() override { return 0; }
    ICatalogRuleOneItem* FindCatalogRuleOneItem(const CString&) override { return nullptr; }
    ICatalogRuleTwoItem* FindCatalogRuleTwoItem(const CString&) override { return nullptr; }
};

class RuleLibManager final : public IGs2QdRuleLibManager {
  public:
    bool LoadRuleLibs(CString) override { return false; }
    IBaseRulesManager* GetRulesManager(int) override { return nullptr; }
    IBaseRulesManager* GetRulesManagerByNames(int, CSimpleArray<CString>) override {
        return nullptr;
    }
};

// Constructing each implementation lays out the tables of all its bases.
vantor::access::IXmdxStorage* MakeStorage(int kind) {
    switch (kind) {
        case 0:
            return new RuleOneItem;
        case 1:
            return new RuleTwoItem;
        default:
            return new RulesManager;
    }
}

IGs2QdRuleLibManager* MakeLibManager() {
    return new RuleLibManager;
}

// Every entry point, called as a host calls it.
int CallEntryPoints() {
    delete API_NewGsRuleManager();
    CSimpleArray<GsEnumDefine> rows;
    int count = GetGsRuleTypeEnumDefines(rows) + GetGsRuleMangerEnumDefines(rows) +
                GetGsBillStandardEnumDefines(rows) + GetGsXLCharacterEnumDefines(rows);
    const wchar_t* texts[] = {
        GsRuleTypeEnumToText(GsRuleType_None), GsRuleMangerEnumToText(GsRuleManger_None),
        GsBillStandardEnumToText(GsBillStandard_None), GsXLCharacterEnumToText(GsXLCharacter_None)};
    count += TextToGsRuleTypeEnum(texts[0], GsRuleType_None) +
             TextToGsRuleMangerEnum(texts[1], GsRuleManger_None) +
             TextToGsBillStandardEnum(texts[2], GsBillStandard_None) +
             TextToGsXLCharacterEnum(texts[3], GsXLCharacter_None);
    return count;
}

// The structures the host reads by offset.
#if defined(_WIN64)
static_assert(offsetof(GsEnumDefine, value) == 0 && offsetof(GsEnumDefine, text) == 8 &&
                  offsetof(GsEnumDefine, reserved) == 16,
              "GsEnumDefine on x64: value, text, reserved at offsets 0, 8, 16");
static_assert(sizeof(GsEnumDefine) == 24 && alignof(GsEnumDefine) == 8,
              "GsEnumDefine on x64: 24 bytes, aligned to 8");
static_assert(offsetof(YsNamePair, parent) == 0 && offsetof(YsNamePair, child) == 8,
              "YsNamePair on x64: parent, child at offsets 0, 8");
static_assert(sizeof(YsNamePair) == 16 && alignof(YsNamePair) == 8,
              "YsNamePair on x64: 16 bytes, aligned to 8");
#else
static_assert(offsetof(GsEnumDefine, value) == 0 && offsetof(GsEnumDefine, text) == 4 &&
                  offsetof(GsEnumDefine, reserved) == 8,
              "GsEnumDefine on x86: value, text, reserved at offsets 0, 4, 8");
static_assert(sizeof(GsEnumDefine) == 12 && alignof(GsEnumDefine) == 4,
              "GsEnumDefine on x86: 12 bytes, aligned to 4");
static_assert(offsetof(YsNamePair, parent) == 0 && offsetof(YsNamePair, child) == 4,
              "YsNamePair on x86: parent, child at offsets 0, 4");
static_assert(sizeof(YsNamePair) == 8 && alignof(YsNamePair) == 4,
              "YsNamePair on x86: 8 bytes, aligned to 4");
#endif

}  // namespace probe
