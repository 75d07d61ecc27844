// SPDX-License-Identifier: MIT
// A host's translation unit, compiled for the host's compiler's ABI by
// CheckHostAbi.cmake: it implements every public interface, so that each
// interface's virtual table is laid out and dumped, calls every entry point,
// so that their names as the host imports them appear in the output, and
// asserts the layout of the structures that cross the boundary.
#include <cstddef>

#include <QvZjQd2YsRuleLib/QvZjQd2YsRuleLib.h>

namespace probe {

using namespace QvBillGs2QdRuleLib;

// The two slots every loadable object shares.
template <class Interface>
class Stored : public Interface {
  public:
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
};

class RuleOneItem final : public Stored<ICatalogRuleOneItem> {
  public:
    CString GetQdParent() override { return {}; }
    CString GetQdChild() override { return {}; }
    CString GetQdCode() override { return {}; }
    YsNamePair GetYsNamePair() override { return {}; }
    bool IsMultiChild() override { return false; }
};

class RuleTwoItem final : public Stored<ICatalogRuleTwoItem> {
  public:
    CString GetYsParent() override { return {}; }
    CString GetQdCode() override { return {}; }
    YsNamePair GetYsNamePair() override { return {}; }
};

class RulesManager final : public Stored<IBaseRulesManager> {
  public:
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

// The structures the host reads by offset: every member is 4 bytes or a
// pointer, and a pointer is 8 bytes on x64, 4 on x86.
#if defined(_WIN64)
constexpr std::size_t kPointer = 8;
#else
constexpr std::size_t kPointer = 4;
#endif
static_assert(offsetof(GsEnumDefine, value) == 0 && offsetof(GsEnumDefine, text) == kPointer &&
                  offsetof(GsEnumDefine, reserved) == 2 * kPointer,
              "GsEnumDefine: value, text, reserved at 0, 8, 16 on x64 and 0, 4, 8 on x86");
static_assert(sizeof(GsEnumDefine) == 3 * kPointer && alignof(GsEnumDefine) == kPointer,
              "GsEnumDefine: 24 bytes aligned to 8 on x64, 12 aligned to 4 on x86");
static_assert(offsetof(YsNamePair, parent) == 0 && offsetof(YsNamePair, child) == kPointer,
              "YsNamePair: parent, child at 0, 8 on x64 and 0, 4 on x86");
static_assert(sizeof(YsNamePair) == 2 * kPointer && alignof(YsNamePair) == kPointer,
              "YsNamePair: 16 bytes aligned to 8 on x64, 8 aligned to 4 on x86");

}  // namespace probe
