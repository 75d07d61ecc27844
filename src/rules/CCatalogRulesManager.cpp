// SPDX-License-Identifier: MIT
#include "rules/CCatalogRulesManager.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "framework/Vantor.h"
#include "index/FlatTable.h"
#include "index/RuleItemFiler.h"
#include "items/CCatalogRuleOneItem.h"
#include "items/CCatalogRuleTwoItem.h"
#include "load/LoadObserver.h"
#include "rules/RuleFileFormat.h"
#include "rules/RuleKeys.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

const wchar_t* RuleTwoLayoutMarker() noexcept {
    return ruleformat::kRuleTwoLayoutMarker;
}

bool NamesRuleTwoLayout(const CString& lx) {
    return lx.Find(ruleformat::kRuleTwoLayoutMarker) >= 0;
}

// What one load needs to file items: the filer of the index it fills and
// the buffer its keys are formed in, both reused from item to item; with an
// observer, which element filed each entry, to name the one an entry
// replaces.
template <class Index>
struct CCatalogRulesManager::Filing {
    Filing(Index& index, LoadObserver* watching) : filer(index), observer(watching) {}

    // Tells the observer where the element's item went, under the entry's
    // own key: the text it was filed under, still in the key buffer.
    void Report(const typename RuleItemFiler<Index>::Filed& filed, IXmdxElementReader* element,
                const LoadObserver::KeyPart* parts, int partCount) {
        IXmdxElementReader* replaced = nullptr;
        if (filed.replaced) {
            // An entry's address names the element that filed it last: a
            // released entry's address is taken over by the next entry made
            // there, which sets it anew before anyone asks.
            IndexFilings();
            if (IXmdxElementReader* const* at = filedBy.Find(Address(filed.replaced)))
                replaced = *at;
        }
        if (indexed)
            filedBy.Assign(Address(filed.entry), element);
        else
            filings.emplace_back(Address(filed.entry), element);
        observer->ItemFiled(key.ToString(), parts, partCount, element, replaced);
    }

    RuleItemFiler<Index> filer;
    rulekeys::RuleKeyBuffer key;
    LoadObserver* observer;  // null: nobody watches

  private:
    // Until an entry is first replaced, the filings are only noted in their
    // order: a file that replaces none then costs no table, whose every
    // filing is a probe far from the last. The table, made from them, gives
    // each address the element that filed there last.
    void IndexFilings() {
        if (indexed)
            return;
        filedBy.Reserve(filings.size() + 1);
        for (const auto& [address, by] : filings)
            filedBy.Assign(address, by);
        filings = {};
        indexed = true;
    }

    std::vector<std::pair<std::uint64_t, IXmdxElementReader*>> filings;
    ruleindex::FlatTable<IXmdxElementReader*> filedBy;
    bool indexed = false;

    static std::uint64_t Address(const void* entry) noexcept {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry));
    }
};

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
    const CString xm = reader.GetTextAttr(ruleformat::kXm, none);
    const CString lx = reader.GetTextAttr(ruleformat::kLx, none);
    const auto type =
        QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(xm + lx, QvBillGs2QdRuleLib::GsRuleManger_None);
    SetManagerType(type);
    LoadObserver* const observer = Observer();
    if (observer)
        observer->CategorySettled(root, xm, lx, type);
    // A file of no known category leaves the indexes as they were.
    if (type == QvBillGs2QdRuleLib::GsRuleManger_None)
        return;

    ClearRules();
    // Only "lx" decides the layout, never "xm".
    const bool ruleTwo = NamesRuleTwoLayout(lx);
    if (observer)
        observer->LayoutSettled(root, ruleTwo);
    if (ruleTwo) {
        LoadItems(reader, m_ruleTwo, &CCatalogRulesManager::LoadRuleTwoItem);
    } else {
        LoadItems(reader, m_ruleOne, &CCatalogRulesManager::LoadRuleOneItem);
    }
    // The tables need nothing of the document: it goes first, so that the
    // two never take memory at once.
    ReleaseDocument();
    // Only a load that ran to its end answers from tables; one left by an
    // exception answers through the literal scan of what was filed.
    PrepareLookupTables();
}

template <class Index>
void CCatalogRulesManager::LoadItems(CXmdxElmReader& root, Index& index,
                                     void (CCatalogRulesManager::*load)(IXmdxElementReader*,
                                                                        Filing<Index>&)) {
    // Lives for this load only: if an exception leaves it, the next load
    // starts from a cleared index and a filing of its own.
    Filing<Index> filing(index, Observer());
    CXmdxElmFind children(root);
    while (children.FindNext())
        (this->*load)(children->Detach(), filing);
}

void CCatalogRulesManager::LoadRuleOneItem(IXmdxElementReader* element,
                                           Filing<RuleOneIndex>& filing) {
    auto item = std::make_unique<CCatalogRuleOneItem>();
    item->LoadXmdx(element, filing.observer);
    filing.key.FormRuleOne(item->QdParent(), item->QdChild(), item->QdCode());
    ICatalogRuleOneItem* const filedItem = item.get();  // owned by the index from here on
    rulekeys::RuleOneStoredKey stored(item->QdParent(), item->QdChild(), item->QdCode());
    const auto filed = filing.filer.StoreMade(
        filing.key.Units(), filing.key.Length(), std::move(stored),
        [&item] { return std::unique_ptr<ICatalogRuleOneItem>(std::move(item)); });
    if (filing.observer) {
        const CString qdparent = filedItem->GetQdParent();
        const CString qdchild = filedItem->GetQdChild();
        const CString qdbm = filedItem->GetQdCode();
        const LoadObserver::KeyPart parts[] = {{ruleformat::kQdParent, qdparent},
                                               {ruleformat::kQdChild, qdchild},
                                               {ruleformat::kQdBm, qdbm}};
        static_assert(std::size(parts) == std::size_t{ruleformat::kRuleOneKeySegments});
        filing.Report(filed, element, parts, ruleformat::kRuleOneKeySegments);
    }
}

void CCatalogRulesManager::LoadRuleTwoItem(IXmdxElementReader* element,
                                           Filing<RuleTwoIndex>& filing) {
    auto item = std::make_unique<CCatalogRuleTwoItem>();
    item->LoadXmdx(element);
    // The element's values are taken once, before anything is filed: a list
    // that repeats a code replaces (and releases) the entry holding the
    // element's own item while later codes still need its values. The codes
    // are read out of qdbm's buffer, which this copy keeps alive.
    const CString ysparent = item->YsParent();
    const CString yschild = item->YsChild();
    const CString qdbm = item->QdCode();

    // The element's own item for the first code, a copy for every later
    // one. A copy carries the whole list, not the code it is filed under.
    const auto itemOrCopy = [&]() -> std::unique_ptr<ICatalogRuleTwoItem> {
        if (item)
            return std::move(item);
        return std::make_unique<CCatalogRuleTwoItem>(ysparent, yschild, qdbm);
    };
    bool filedAny = false;
    rulekeys::ForEachCode(qdbm, [&](const wchar_t* code, int length) {
        filing.key.FormRuleTwo(ysparent, code, length);
        // Made once the entry the key replaces is gone, so a copy that
        // cannot be allocated leaves that removal done.
        const auto filed = filing.filer.StoreMade(
            filing.key.Units(), filing.key.Length(),
            rulekeys::RuleTwoStoredKey(ysparent, qdbm, code, length), itemOrCopy);
        filedAny = true;
        if (filing.observer) {
            const CString listed(code, length);
            const LoadObserver::KeyPart parts[] = {{ruleformat::kYsParent, ysparent},
                                                   {ruleformat::kQdBm, listed}};
            static_assert(std::size(parts) == std::size_t{ruleformat::kRuleTwoKeySegments});
            filing.Report(filed, element, parts, ruleformat::kRuleTwoKeySegments);
        }
    });
    // A list without a code files nothing; the item is released here.
    if (!filedAny && filing.observer)
        filing.observer->ItemFiledNowhere(element, qdbm);
}
