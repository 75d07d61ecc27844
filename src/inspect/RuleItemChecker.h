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

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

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
    // and the place of its name in the file; for a rule-one item, where its
    // values come from (its counted bill-code element), once told.
    struct Item {
        int number;
        vantor::access::SourcePosition at;
        std::ptrdiff_t offset;  // of its start tag in the parser's view; -1 when not known
        bool valuesKnown = false;
        std::ptrdiff_t valuesOffset = -1;  // of the element its values come from
    };

    // A place in the file, worked out only when a diagnostic needs it: most
    // items draw none.
    class LazyPosition {
      public:
        LazyPosition(const vantor::access::DocumentDiagnostics& positions,
                     std::ptrdiff_t offset) noexcept
            : m_positions(&positions), m_offset(offset) {}
        explicit LazyPosition(const vantor::access::SourcePosition& at) noexcept
            : m_at(at), m_known(true) {}
        const vantor::access::SourcePosition& Get() noexcept {
            if (!m_known) {
                m_at = m_positions->PositionOfOffset(m_offset);
                m_known = true;
            }
            return m_at;
        }

      private:
        const vantor::access::DocumentDiagnostics* m_positions = nullptr;
        std::ptrdiff_t m_offset = -1;
        vantor::access::SourcePosition m_at;
        bool m_known = false;
    };

    // The item element, numbered when first told of.
    Item& ItemAt(vantor::access::IXmdxElementReader* element);
    // The item element told of before, or null.
    Item* Known(const vantor::access::IXmdxElementReader* element, std::ptrdiff_t offset);
    Diagnostic& Warn(const vantor::access::SourcePosition& at, const char* code,
                     std::string message);
    void CheckValues(const CString& key, const LoadObserver::KeyPart* parts, int partCount,
                     LazyPosition& at, bool firstFiling);
    void CheckSegments(const CString& key, const LoadObserver::KeyPart& part, int partCount,
                       LazyPosition& at);

    vantor::access::DocumentDiagnostics m_positions;
    Layout m_layout;
    FileReport& m_report;
    // The items told of, those with a known offset in document order (the
    // order the loader tells of them) and any other by its element.
    std::vector<Item> m_ordered;
    std::unordered_map<const vantor::access::IXmdxElementReader*, Item> m_others;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_ITEM_CHECKER_H
