// SPDX-License-Identifier: MIT
#include "inspect/RuleItemChecker.h"

#include <algorithm>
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

RuleItemChecker::Item* RuleItemChecker::Known(const IXmdxElementReader* element,
                                              std::ptrdiff_t offset) {
    // Elements stand at distinct offsets, so an offset names one element.
    if (offset >= 0 && !m_ordered.empty() && offset <= m_ordered.back().offset) {
        if (m_ordered.back().offset == offset)
            return &m_ordered.back();
        const auto found =
            std::lower_bound(m_ordered.begin(), m_ordered.end(), offset,
                             [](const Item& item, std::ptrdiff_t at) { return item.offset < at; });
        if (found != m_ordered.end() && found->offset == offset)
            return &*found;
    }
    if (m_others.empty())
        return nullptr;
    const auto found = m_others.find(element);
    return found == m_others.end() ? nullptr : &found->second;
}

RuleItemChecker::Item& RuleItemChecker::ItemAt(IXmdxElementReader* element) {
    const std::ptrdiff_t offset = m_positions.OffsetOf(element);
    if (Item* const known = Known(element, offset))
        return *known;
    const int number = static_cast<int>(m_ordered.size() + m_others.size()) + 1;
    const Item item{number, m_positions.PositionOfOffset(offset), offset, false, {}};
    if (offset >= 0 && (m_ordered.empty() || offset > m_ordered.back().offset)) {
        m_ordered.push_back(item);
        return m_ordered.back();
    }
    return m_others.emplace(element, item).first->second;
}

Diagnostic& RuleItemChecker::Warn(const SourcePosition& at, const char* code, std::string message) {
    return m_report.Add(Severity::Warning, code, at, std::move(message));
}

void RuleItemChecker::BillCodeCounted(IXmdxElementReader* item, IXmdxElementReader* counted,
                                      int codeElements) {
    Item& at = ItemAt(item);
    at.valuesKnown = true;
    at.valuesOffset = counted ? m_positions.OffsetOf(counted) : at.offset;
    if (codeElements == 0) {
        Warn(at.at, "no-bill-code",
             "the item has no bill-code element: it is filed under the key " +
                 Quoted(rulekeys::RuleOneKeyWithoutBillCode()));
    } else if (codeElements > 1) {
        Warn(at.at, "several-bill-codes",
             "the item has " + std::to_string(codeElements) +
                 " bill-code elements: only the last one (" +
                 Position(m_positions.PositionOfOffset(at.valuesOffset).line) + ") counts");
    }
}

void RuleItemChecker::ItemFiled(const CString& key, const LoadObserver::KeyPart* parts,
                                int partCount, IXmdxElementReader* item,
                                IXmdxElementReader* replaced) {
    // A rule-two list files its item once per code; what concerns the place
    // alone is said at the first.
    const bool firstFiling = Known(item, m_positions.OffsetOf(item)) == nullptr;
    const Item at = ItemAt(item);
    m_report.filed.push_back({key, at.at, KeyHashOf(key)});
    LazyPosition valuesAt =
        at.valuesKnown ? LazyPosition(m_positions, at.valuesOffset) : LazyPosition(at.at);
    CheckValues(key, parts, partCount, valuesAt, firstFiling);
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
                                    int partCount, LazyPosition& at) {
    if (!HoldsSeparator(part.value))
        return;
    const bool ruleTwo = m_layout == Layout::RuleTwo;
    Warn(at.Get(), "extra-segments",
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
                                  int partCount, LazyPosition& at, bool firstFiling) {
    const bool ruleTwo = m_layout == Layout::RuleTwo;
    const LoadObserver::KeyPart& code = parts[partCount - 1];
    for (int i = 0; i + 1 < partCount; ++i) {
        if (!ruleTwo || firstFiling)
            CheckSegments(key, parts[i], partCount, at);
    }
    const wchar_t lookalike = ruleTwo ? LookalikeCodeSeparator(code.value) : 0;
    if (lookalike != 0) {
        Warn(at.Get(), "code-separator-lookalike",
             "the code " + Quoted(code.value) + " holds " + Quoted(CString(&lookalike, 1)) +
                 ", which lookups read as \",\" but which does not separate codes");
    }
    CheckSegments(key, code, partCount, at);
    if (HasTrimmedEnds(code.value)) {
        Warn(at.Get(), "trimmed-blanks",
             std::string(ruleTwo ? "the code " : "the bill code ") + Quoted(code.value) +
                 " has leading or trailing spaces");
    }
}

void RuleItemChecker::ItemFiledNowhere(IXmdxElementReader* item, const CString& codeList) {
    Warn(ItemAt(item).at, "no-code",
         "the bill-code list " + Quoted(codeList) + " yields no code: the item is filed nowhere");
}

}  // namespace inspect
