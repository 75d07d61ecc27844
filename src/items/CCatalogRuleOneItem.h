// SPDX-License-Identifier: MIT
// CCatalogRuleOneItem: one item element of a rule file in the rule-one
// layout. The budget-side names and the flag come from the item element, the
// three bill-side values from its last bill-code child element.
//
// Created and loaded by CCatalogRulesManager, owned by the index that files
// it, borrowed by the host. Not thread-safe; only read after loading.
#ifndef QVZJQD2YS_ITEMS_CCATALOG_RULE_ONE_ITEM_H
#define QVZJQD2YS_ITEMS_CCATALOG_RULE_ONE_ITEM_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/RuleItems.h"

class LoadObserver;

class CCatalogRuleOneItem : public QvBillGs2QdRuleLib::ICatalogRuleOneItem {
  public:
    CCatalogRuleOneItem() = default;
    ~CCatalogRuleOneItem() override = default;

    // Reads "ysparent", "yschild" and "multichild" of element, then each child
    // element in document order as a bill-code element whose "qdparent",
    // "qdchild" and "qdbm" replace all three bill-side values. A missing
    // attribute stores the empty text; nothing is trimmed or checked.
    void LoadXmdx(vantor::access::IXmdxElementReader* element) override;
    // The same, telling observer (null: nobody) which bill-code element
    // counted.
    void LoadXmdx(vantor::access::IXmdxElementReader* element, LoadObserver* observer);
    // Rule items are never written.
    void SaveXmdx(std::int32_t options) override;

    // The three bill-side values, for the loader, which forms the item's
    // key from them without copies.
    const CString& QdParent() const noexcept { return m_qdparent; }
    const CString& QdChild() const noexcept { return m_qdchild; }
    const CString& QdCode() const noexcept { return m_qdbm; }

    CString GetQdParent() override { return m_qdparent; }
    CString GetQdChild() override { return m_qdchild; }
    CString GetQdCode() override { return m_qdbm; }
    QvBillGs2QdRuleLib::YsNamePair GetYsNamePair() override { return {m_ysparent, m_yschild}; }
    bool IsMultiChild() override { return m_multichild; }

  private:
    CString m_qdparent;
    CString m_qdchild;
    CString m_qdbm;
    CString m_ysparent;
    CString m_yschild;
    bool m_multichild = false;
};

#endif  // QVZJQD2YS_ITEMS_CCATALOG_RULE_ONE_ITEM_H
