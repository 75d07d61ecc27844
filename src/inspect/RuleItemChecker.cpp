// SPDX-License-Identifier: MIT
#include "inspect/RuleItemChecker.h"

#include <string>

#include "framework/ProjectLib.h"
#include "rules/RuleKeys.h"

using GS2BillCommonToolkit::FoldingReader;
using vantor::access::IXmdxElementReader;
using vantor::access::SourcePosition;

namespace inspect {

namespace {

// As many segments as a lookup splits key into.
int SegmentCount(const CString& key) {
    return GS2BillCommonToolkit::API_GetValueList(key, rulekeys::kSegmentSeparator).GetSize();
}

bool HoldsSeparator(const CString& text) {
    return text.Find(rulekeys::kSegmentSeparator) >= 0;
}

// Whether the matcher trims units from either end of text.
bool HasTrimmedEnds(const CString& text) {
    return !text.IsEmpty() && (FoldingReader::IsTrimmed(text[0]) ||
                               FoldingReader::IsTrimmed(text[text.GetLength() - 1]));
}

// The first unit of text that the matcher reads as the code separator
// though the code list does not split at it (the full-width comma), or 0.
wchar_t LookalikeCodeSeparator(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t unit = text[i];
        if (unit != rulekeys::kCodeSeparator && FoldingReader::Fold(static_cast<char32_t>(unit)) ==
                                                    static_cast<char32_t>(rulekeys::kCodeSeparator))
            return unit;
    }
    return 0;
}

std::string Position(int line) {
    return "line " + std::to_string(line);
}

}  // namespace

const RuleItemChecker::Item& RuleItemChecker::ItemAt(IXmdxElementReader* element) {
    const auto found = m_items.find(element);
    if (found != m_items.end())
        return found->second;
    const Item item{static_cast<int>(m_items.size()) + 1, m_positions.PositionOf(element)};
    return m_items.emplace(element, item).first->second;
}

Diagnostic& RuleItemChecker::Warn(const SourcePosition& at, const char* code, std::string message) {
    return m_report.Add(Severity::Warning, code, at, std::move(message));
}

void RuleItemChecker::BillCodeCounted(IXmdxElementReader* item, IXmdxElementReader* counted,
                                      int codeElements) {
    const Item& at = ItemAt(item);
    const SourcePosition valuesAt = counted ? m_positions.PositionOf(counted) : at.at;
    m_valuesAt[item] = valuesAt;
    if (codeElements == 0) {
        Warn(at.at, "no-bill-code",
             "the item has no bill-code element: it is filed under the key " +
                 Quoted(rulekeys::RuleOneKeyWithoutBillCode()));
    } else if (codeElements > 1) {
        Warn(at.at, "several-bill-codes",
             "the item has " + std::to_string(codeElements) +
                 " bill-code elements: only the last one (" + Position(valuesAt.line) + ") counts");
    }
}

void RuleItemChecker::ItemFiled(const CString& key, const LoadObserver::KeyPart* parts,
                                int partCount, IXmdxElementReader* item,
                                IXmdxElementReader* replaced) {
    // A rule-two list files its item once per code; what concerns the place
    // alone is said at the first.
    const bool firstFiling = m_items.count(item) == 0;
    const Item at = ItemAt(item);
    m_report.filed.push_back({key, at.at});
    const auto values = m_valuesAt.find(item);
    CheckValues(key, parts, partCount, values != m_valuesAt.end() ? values->second : at.at,
                firstFiling);
    if (!replaced)
        return;
    if (replaced == item) {
        Warn(at.at, "duplicate-code",
             "the key " + Quoted(key) + " is filed twice by this element's own list")
            .key = key;
        return;
    }
    const Item& before = ItemAt(replaced);
    Warn(at.at, "duplicate-key",
         "the key " + Quoted(key) + " is filed again: this element replaces the one at " +
             Position(before.at.line) + " (item " + std::to_string(before.number) + ")")
        .key = key;
}

void RuleItemChecker::CheckSegments(const CString& key, const LoadObserver::KeyPart& part,
                                    int partCount, const SourcePosition& at) {
    if (!HoldsSeparator(part.value))
        return;
    const bool ruleTwo = m_layout == Layout::RuleTwo;
    Warn(at, "extra-segments",
         std::string(part.attribute) + " " + Quoted(part.value) + " holds \";\": the key " +
             Quoted(key) + " has " + std::to_string(SegmentCount(key)) + " segments, not " +
             std::to_string(partCount) + "; a lookup of " + std::to_string(partCount) +
             " segments " +
             (ruleTwo ? "never matches it" : "that meets this entry ends there and finds nothing"));
    // How many lookups it cuts short depends on where it stands in lookup
    // order, known once the load is over.
    if (!ruleTwo)
        m_report.orderNotes.emplace_back(m_report.diagnostics.size() - 1, key);
}

void RuleItemChecker::CheckValues(const CString& key, const LoadObserver::KeyPart* parts,
                                  int partCount, const SourcePosition& at, bool firstFiling) {
    const bool ruleTwo = m_layout == Layout::RuleTwo;
    const LoadObserver::KeyPart& code = parts[partCount - 1];
    for (int i = 0; i + 1 < partCount; ++i) {
        if (!ruleTwo || firstFiling)
            CheckSegments(key, parts[i], partCount, at);
    }
    const wchar_t lookalike = ruleTwo ? LookalikeCodeSeparator(code.value) : 0;
    if (lookalike != 0) {
        Warn(at, "code-separator-lookalike",
             "the code " + Quoted(code.value) + " holds " + Quoted(CString(&lookalike, 1)) +
                 ", which lookups read as \",\" but which does not separate codes");
    }
    CheckSegments(key, code, partCount, at);
    if (HasTrimmedEnds(code.value)) {
        Warn(at, "trimmed-blanks",
             std::string(ruleTwo ? "the code " : "the bill code ") + Quoted(code.value) +
                 " has leading or trailing spaces");
    }
}

void RuleItemChecker::ItemFiledNowhere(IXmdxElementReader* item, const CString& codeList) {
    Warn(ItemAt(item).at, "no-code",
         "the bill-code list " + Quoted(codeList) + " yields no code: the item is filed nowhere");
}

}  // namespace inspect
