// SPDX-License-Identifier: MIT
// RuleVocabularyChecker: what a rule file holds that the loader reads
// otherwise than its author likely meant, judged by the format's own
// vocabulary (rules/RuleFileFormat.h), the one the loader reads by:
// - unknown-attribute: an attribute the loader does not read where it
//   stands, with the nearest name it reads there, or where it reads it;
// - missing-attribute: an attribute the element is meant to have and lacks,
//   with what the loader reads in its stead;
// - multichild-value: a "multichild" that reads as false without looking
//   false;
// - ignored-element, ignored-text: elements and text the loader never
//   reaches.
// Attributes of XML's own (xmlns, xmlns:*, xml:*) are not the file's
// vocabulary and are passed over.
//
// Walks the elements the loader walks, as it walks them (CXmdxElmFind), and
// reads only; each check adds its findings to the report in document order.
#ifndef QVZJQD2YS_INSPECT_RULE_VOCABULARY_CHECKER_H
#define QVZJQD2YS_INSPECT_RULE_VOCABULARY_CHECKER_H

#include <cstddef>
#include <string>
#include <vector>

#include "framework/Diagnostics.h"
#include "inspect/CheckReport.h"
#include "rules/RuleFileFormat.h"

namespace inspect {

class RuleVocabularyChecker {
  public:
    // document is the document being loaded; it and report must outlive the
    // checker.
    RuleVocabularyChecker(const vantor::access::CXmdxDocumentReader& document, FileReport& report)
        : m_positions(document), m_report(report) {}

    // The root's attributes and text. Returns whether the root has both
    // category attributes: only then is a near category worth proposing.
    bool CheckRoot(vantor::access::IXmdxElementReader* root);
    // Every item of the root, read in the given layout, and what stands
    // below it.
    void CheckItems(vantor::access::IXmdxElementReader* root, Layout layout);

  private:
    struct Finding {
        std::ptrdiff_t offset;  // orders the findings
        std::size_t sequence;   // orders those at one offset
        bool atText;            // placed at text's first character, else at offset
        vantor::access::SourceText text;
        Severity severity;
        const char* code;
        std::string message;
    };

    void Add(std::ptrdiff_t offset, Severity severity, const char* code, std::string message);
    // Checks the attributes of element, an element of place; returns them.
    std::vector<vantor::access::SourceAttribute> CheckAttributes(
        vantor::access::IXmdxElementReader* element, ruleformat::Place place);
    void CheckMissing(vantor::access::IXmdxElementReader* element, ruleformat::Place place,
                      const std::vector<vantor::access::SourceAttribute>& present);
    void CheckTexts(vantor::access::IXmdxElementReader* element, const char* where);
    void CheckIgnoredChildren(vantor::access::IXmdxElementReader* element, ruleformat::Place place);
    void CheckMultiChild(vantor::access::IXmdxElementReader* item,
                         const std::vector<vantor::access::SourceAttribute>& present);
    void CheckRuleOneItem(vantor::access::IXmdxElementReader* item);
    void CheckRuleTwoItem(vantor::access::IXmdxElementReader* item);
    // Adds the findings to the report, in document order.
    void Flush();

    vantor::access::DocumentDiagnostics m_positions;
    FileReport& m_report;
    std::vector<Finding> m_findings;
};

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_RULE_VOCABULARY_CHECKER_H
