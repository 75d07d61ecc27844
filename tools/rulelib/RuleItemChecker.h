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
    void CheckRuleOneItem(vantor::access::IXmdxElementReader* element);
    void CheckRuleTwoItem(vantor::access::IXmdxElementReader* element);
    void CheckRuleTwoCode(const CString& ysparent, const CString& code, int line);
    // Records that the element at line files key; warns when an earlier
    // element (or the same one) filed it already.
    void File(const CString& key, int line);
    void Warn(int line, std::string message);
    int LineOf(const vantor::access::IXmdxElementReader* element) const;
    // Where a rule-one key with too many segments stands in lookup order,
    // which decides how many lookups it cuts short.
    std::string RuleOneOrderNote(const CString& key) const;

    const vantor::access::CXmdxDocumentReader& m_document;
    const CCatalogRulesManager& m_loaded;
    FileReport& m_report;
    std::map<CString, int> m_filedAt;  // key -> line of the element that filed it last
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_RULE_ITEM_CHECKER_H
