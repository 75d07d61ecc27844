#include "rules/CCatalogRulesManager.h"

#include <memory>
#include <utility>

#include "GsEnums.h"
#include "framework/Vantor.h"
#include "items/CCatalogRuleOneItem.h"
#include "items/CCatalogRuleTwoItem.h"
#include "rules/RuleKeys.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

namespace {

constexpr const wchar_t* kRuleTwoMarker = L"规则二";

// Holds a new item until its index owns it. If filing throws, the item is
// deleted unless the index had already linked it (an entry owns its item
// from the moment it is linked).
template <class Index, class Item>
class PendingItem {
  public:
    PendingItem(Index& index, const CString& key, std::unique_ptr<Item> item) noexcept
        : m_index(index), m_key(key), m_item(std::move(item)) {}
    ~PendingItem() {
        if (!m_item)
            return;
        const auto* entry = m_index.FindEntry(m_key).entry;
        if (entry && entry->Item() == m_item.get())
            m_item.release();
    }
    PendingItem(const PendingItem&) = delete;
    PendingItem& operator=(const PendingItem&) = delete;

    Item* Get() const noexcept { return m_item.get(); }
    void Filed() noexcept { m_item.release(); }

  private:
    Index& m_index;
    const CString& m_key;
    std::unique_ptr<Item> m_item;
};

// Files item under key. An entry with that key is removed first, releasing
// its item, so the new entry goes to the head of its bin like any new entry
// rather than into the old one's place.
template <class Index, class Item>
void StoreEntry(Index& index, const CString& key, std::unique_ptr<Item> item) {
    if (index.FindEntry(key).entry)
        index.RemoveAndDeleteEntry(key);
    PendingItem<Index, Item> pending(index, key, std::move(item));
    index.InsertEntry(key, pending.Get());
    pending.Filed();
}

}  // namespace

CCatalogRulesManager::~CCatalogRulesManager() {
    CCatalogRulesManager::ClearRules();
}

void CCatalogRulesManager::ClearRules() {
    DiscardLookupTables();
    m_ruleOne.DeleteAllEntries();
    m_ruleTwo.DeleteAllEntries();
}

void CCatalogRulesManager::SaveXmdx(std::int32_t) {}

void CCatalogRulesManager::LoadXmdx(IXmdxElementReader* root) {
    const CString none;
    CXmdxElmReader reader(root);
    const CString xm = reader.GetTextAttr("xm", none);
    const CString lx = reader.GetTextAttr("lx", none);
    const auto type =
        QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(xm + lx, QvBillGs2QdRuleLib::GsRuleManger_None);
    SetManagerType(type);
    // A file of no known category leaves the indexes as they were.
    if (type == QvBillGs2QdRuleLib::GsRuleManger_None)
        return;

    ClearRules();
    // Only "lx" decides the layout, never "xm".
    const bool ruleTwo = lx.Find(kRuleTwoMarker) >= 0;
    CXmdxElmFind children(reader);
    while (children.FindNext()) {
        IXmdxElementReader* element = children->Detach();
        if (ruleTwo) {
            LoadRuleTwoItem(element);
        } else {
            LoadRuleOneItem(element);
        }
    }
    // Only a load that ran to its end answers from tables; one left by an
    // exception answers through the literal scan of what was filed.
    PrepareLookupTables();
}

void CCatalogRulesManager::LoadRuleOneItem(IXmdxElementReader* element) {
    auto item = std::make_unique<CCatalogRuleOneItem>();
    item->LoadXmdx(element);
    const CString key =
        rulekeys::RuleOneKey(item->GetQdParent(), item->GetQdChild(), item->GetQdCode());
    StoreEntry<RuleOneIndex, ICatalogRuleOneItem>(m_ruleOne, key, std::move(item));
}

void CCatalogRulesManager::LoadRuleTwoItem(IXmdxElementReader* element) {
    auto item = std::make_unique<CCatalogRuleTwoItem>();
    item->LoadXmdx(element);
    const std::vector<CString> codes = rulekeys::SplitCodeList(item->GetQdCode());
    if (codes.empty())
        return;  // filed nowhere; released here

    // The element's values are taken once, before anything is filed: a list
    // that repeats a code replaces (and releases) the entry holding the
    // element's own item while later codes still need its values.
    const CString ysparent = item->GetYsParent();
    const CString yschild = item->GetYsChild();
    const CString qdbm = item->GetQdCode();

    StoreEntry<RuleTwoIndex, ICatalogRuleTwoItem>(
        m_ruleTwo, rulekeys::RuleTwoKey(ysparent, codes.front()), std::move(item));
    for (std::size_t i = 1; i < codes.size(); ++i) {
        // A copy carries the whole list, not the code it is filed under.
        auto copy = std::make_unique<CCatalogRuleTwoItem>();
        copy->SetYsParent(ysparent);
        copy->SetYsChild(yschild);
        copy->SetQdCode(qdbm);
        StoreEntry<RuleTwoIndex, ICatalogRuleTwoItem>(
            m_ruleTwo, rulekeys::RuleTwoKey(ysparent, codes[i]), std::move(copy));
    }
}
