// SPDX-License-Identifier: MIT
// CCatalogRuleTwoItem: one item element of a rule file in the rule-two
// layout: a budget-side place and its comma-separated list of bill codes,
// kept as one text exactly as read.
//
// Created by CCatalogRulesManager, loaded from an element or made from the
// three texts of another (the copies filed under the second and later codes
// of a list),
// owned by the index that files it, borrowed by the host.
#ifndef QVZJQD2YS_ITEMS_CCATALOG_RULE_TWO_ITEM_H
#define QVZJQD2YS_ITEMS_CCATALOG_RULE_TWO_ITEM_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/RuleItems.h"

class CCatalogRuleTwoItem : public QvBillGs2QdRuleLib::ICatalogRuleTwoItem {
  public:
    CCatalogRuleTwoItem() = default;
    // An item holding the three texts, sharing their buffers: the copies a
    // load files under the later codes of a list.
    CCatalogRuleTwoItem(const CString& ysparent, const CString& yschild,
                        const CString& qdbm) noexcept
        : m_ysparent(ysparent), m_yschild(yschild), m_qdbm(qdbm) {}
    ~CCatalogRuleTwoItem() override = default;

    // Reads "ysparent", "yschild" and "qdbm" of element itself; its children
    // are not read. A missing attribute stores the empty text.
    void LoadXmdx(vantor::access::IXmdxElementReader* element) override;
    // Rule items are never written.
    void SaveXmdx(std::int32_t options) override;

    // The three values, for the loader.
    const CString& YsParent() const noexcept { return m_ysparent; }
    const CString& YsChild() const noexcept { return m_yschild; }
    const CString& QdCode() const noexcept { return m_qdbm; }

    CString GetYsParent() override { return m_ysparent; }
    CString GetQdCode() override { return m_qdbm; }
    QvBillGs2QdRuleLib::YsNamePair GetYsNamePair() override { return {m_ysparent, m_yschild}; }

    // Slots 6 to 9, beyond the host's interface. Setters store the text
    // unchanged.
    virtual CString GetYsChild() { return m_yschild; }
    virtual void SetYsParent(CString text) { m_ysparent = text; }
    virtual void SetYsChild(CString text) { m_yschild = text; }
    virtual void SetQdCode(CString text) { m_qdbm = text; }

  private:
    CString m_ysparent;
    CString m_yschild;
    CString m_qdbm;
};

#endif  // QVZJQD2YS_ITEMS_CCATALOG_RULE_TWO_ITEM_H
