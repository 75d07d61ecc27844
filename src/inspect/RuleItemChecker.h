// SPDX-License-Identifier: MIT
// RuleItemChecker: what the loader does with the item elements of one file
// of a known category, as it tells it (LoadObserver), turned into warnings
// about what is likely a mistake: keys filed more than once, rule-one items
// with no or several bill-code elements, rule-two lists that yield no code,
// codes holding a character the matcher reads as the code separator, codes
// with blanks the matcher trims, values holding the key separator.
//
// Items are numbered in the order the loader first tells of them, which is
// the order of the root's children: the number tells elements apart even
// when a file is all on one line.
#ifndef QVZJQD2YS_INSPECT_RULE_ITEM_CHECKER_H
#define QVZJQD2YS_INSPECT_RULE_ITEM_CHECKER_H

#include <string>
#include <unordered_map>

#include "framework/Diagnostics.h"
#include "inspect/CheckReport.h"
#include "load/LoadObserver.h"

namespace inspect {

class RuleItemChecker {
  public:
    // document is the document being loaded; it and report must outlive the
    // checker.
    RuleItemChecker(const vantor::access::CXmdxDocumentReader& document, Layout layout,
                    FileReport& report)
        : m_positions(document), m_layout(layout), m_report(report) {}

    void BillCodeCounted(vantor::access::IXmdxElementReader* item,
                         vantor::access::IXmdxElementReader* counted, int codeElements);
    void ItemFiled(const CString& key, const LoadObserver::KeyPart* parts, int partCount,
                   vantor::access::IXmdxElementReader* item,
                   vantor::access::IXmdxElementReader* replaced);
    void ItemFiledNowhere(vantor::access::IXmdxElementReader* item, const CString& codeList);

  private:
    // Where an item element stands: its number among the items (1-based)
    // and the place of its name in the file.
    struct Item {
        int number;
        vantor::access::SourcePosition at;
    };

    const Item& ItemAt(vantor::access::IXmdxElementReader* element);
    Diagnostic& Warn(const vantor::access::SourcePosition& at, const char* code,
                     std::string message);
    void CheckValues(const CString& key, const LoadObserver::KeyPart* parts, int partCount,
                     const vantor::access::SourcePosition& at, bool firstFiling);
    void CheckSegments(const CString& key, const LoadObserver::KeyPart& part, int partCount,
                       const vantor::access::SourcePosition& at);

    vantor::access::DocumentDiagnostics m_positions;
    Layout m_layout;
    FileReport& m_report;
    std::unordered_map<const vantor::access::IXmdxElementReader*, Item> m_items;
    // Where a rule-one item's values come from: its counted bill-code element.
    std::unordered_map<const vantor::access::IXmdxElementReader*, vantor::access::SourcePosition>
        m_valuesAt;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_ITEM_CHECKER_H
