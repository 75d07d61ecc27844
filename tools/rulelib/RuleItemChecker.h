// RuleItemChecker: walks the item elements of a rule file of a known
// category the way the loader does (every child of the root in document
// order, the same attributes, the same keys through rulekeys) and reports
// what is likely a mistake: keys filed more than once, rule-one items with
// no or several bill-code elements, rule-two lists that yield no code or
// hold a full-width comma, codes with surrounding spaces, values holding the
// key separator ";".
#ifndef QVZJQD2YS_TOOLS_RULE_ITEM_CHECKER_H
#define QVZJQD2YS_TOOLS_RULE_ITEM_CHECKER_H

#include <map>

#include "CheckReport.h"
#include "platform/vantor/XmdxDocument.h"
#include "rules/CCatalogRulesManager.h"

namespace rulelib {

class RuleItemChecker {
  public:
    // document is the file's document and loaded the file as the library
    // loads it; both must outlive the checker. Findings go to report.
    RuleItemChecker(const vantor::access::CXmdxDocumentReader& document,
                    const CCatalogRulesManager& loaded, FileReport& report)
        : m_document(document), m_loaded(loaded), m_report(report) {}

    void CheckRuleOneItems(vantor::access::CXmdxElmReader& root);
    void CheckRuleTwoItems(vantor::access::CXmdxElmReader& root);

  private:
    // Where an item element stands: its number among the root's children
    // (1-based) tells elements apart even when a file is all on one line.
    struct Item {
        int number;
        int line;
    };

    void CheckRuleOneItem(vantor::access::IXmdxElementReader* element, Item at);
    void CheckRuleTwoItem(vantor::access::IXmdxElementReader* element, Item at);
    void CheckRuleTwoCode(const CString& ysparent, const CString& code, Item at);
    // Records that the element at files key; warns when an earlier element
    // (or the same one) filed it already.
    void File(const CString& key, Item at);
    void Warn(int line, std::string message);
    int LineOf(const vantor::access::IXmdxElementReader* element) const;
    // Where a rule-one key with too many segments stands in lookup order,
    // which decides how many lookups it cuts short.
    std::string RuleOneOrderNote(const CString& key);

    const vantor::access::CXmdxDocumentReader& m_document;
    const CCatalogRulesManager& m_loaded;
    FileReport& m_report;
    std::map<CString, Item> m_filedBy;  // key -> the element that filed it last
    // key -> its 1-based place in the rule-one index's lookup order, taken in
    // one walk when the first note needs it.
    std::map<CString, unsigned> m_positions;
    bool m_orderKnown = false;
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_RULE_ITEM_CHECKER_H
