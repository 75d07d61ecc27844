// SPDX-License-Identifier: MIT
// The rule items handed to the host by the lookups of IBaseRulesManager.
//
// A rule item is one item element of a rule file. Its rules manager owns it;
// the host only borrows it and never deletes it. A borrowed item stays valid
// until its key is filed again, its rules manager loads a file of a known
// category or is destroyed, or the rule-library manager that handed the
// rules manager out loads again or is destroyed.
//
// The host calls the virtual operations by position: never insert, reorder
// or remove one. Getters return the caller's own copy of a text. Items only
// change while their rules manager loads; between loads any number of threads
// may call the getters at once (see QvZjQd2YsRuleLib.h).
#ifndef QVZJQD2YS_RULE_ITEMS_H
#define QVZJQD2YS_RULE_ITEMS_H

#include "ClassLibTypes.h"
#include "XmdxStorage.h"

namespace QvBillGs2QdRuleLib {

// The pair of budget-side names of a rule item.
struct YsNamePair {
    CString parent;  // "ysparent"
    CString child;   // "yschild"
};

// Common base of both kinds of item. Slots 0 to 2 come from IXmdxStorage:
// destructor, LoadXmdx, SaveXmdx.
class IBaseRuleItem : public vantor::access::IXmdxStorage {
  public:
    ~IBaseRuleItem() override = default;
};

// A rule-one item: a bill-of-quantities item (parent name, child name, bill
// code) tied to a budget-side catalogue place and a flag.
class ICatalogRuleOneItem : public IBaseRuleItem {
  public:
    ~ICatalogRuleOneItem() override = default;
    // Slot 3: bill-side parent name ("qdparent").
    virtual CString GetQdParent() = 0;
    // Slot 4: bill-side child name ("qdchild").
    virtual CString GetQdChild() = 0;
    // Slot 5: bill code ("qdbm").
    virtual CString GetQdCode() = 0;
    // Slot 6: budget-side parent and child names.
    virtual YsNamePair GetYsNamePair() = 0;
    // Slot 7: the "multichild" flag.
    virtual bool IsMultiChild() = 0;
};

// A rule-two item: a budget-side catalogue place and the comma-separated list
// of bill codes filed under it.
class ICatalogRuleTwoItem : public IBaseRuleItem {
  public:
    ~ICatalogRuleTwoItem() override = default;
    // Slot 3: budget-side parent name ("ysparent").
    virtual CString GetYsParent() = 0;
    // Slot 4: the whole list of bill codes ("qdbm"), as stored.
    virtual CString GetQdCode() = 0;
    // Slot 5: budget-side parent and child names.
    virtual YsNamePair GetYsNamePair() = 0;
};

}  // namespace QvBillGs2QdRuleLib

#endif  // QVZJQD2YS_RULE_ITEMS_H
