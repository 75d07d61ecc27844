#include "RuleItemChecker.h"

#include <string>
#include <vector>

#include "rules/RuleKeys.h"

using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;

namespace rulelib {

namespace {

const CString kNone;
constexpr wchar_t kFullWidthComma = L'\xFF0C';

CString Attr(const CXmdxElmReader& element, const char* name) {
    return element.GetTextAttr(name, kNone);
}

int SegmentCount(const CString& key) {
    int count = 1;
    for (int i = 0; i < key.GetLength(); ++i)
        count += key[i] == rulekeys::kSegmentSeparator ? 1 : 0;
    return count;
}

bool HoldsSeparator(const CString& text) {
    // Find gives -1 when there is no separator and 0 for a leading one, so 0 has to count as
    // found.
    return text.Find(rulekeys::kSegmentSeparator) >= 0;
}

// The blanks the matcher trims from both ends (U+3000 is a space to it).
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\x3000';
}

bool HasSurroundingBlanks(const CString& text) {
    return !text.IsEmpty() && (IsBlank(text[0]) || IsBlank(text[text.GetLength() - 1]));
}

// A value holding ";" gives its key more segments than a lookup of the
// usual form has; what follows from that differs between the lookups.
std::string SegmentsMessage(const char* field, const CString& value, const CString& key,
                            int expected, const char* consequence) {
    return std::string(field) + " " + Quoted(value) + " holds \";\": the key " + Quoted(key) +
           " has " + std::to_string(SegmentCount(key)) + " segments, not " +
           std::to_string(expected) + "; " + consequence;
}

constexpr const char* kRuleOneLonger =
    "a lookup of 3 segments that meets this entry ends there and finds nothing";
constexpr const char* kRuleTwoLonger = "a lookup of 2 segments never matches it";

}  // namespace

int RuleItemChecker::LineOf(const IXmdxElementReader* element) const {
    return m_document.LineOf(element);
}

std::string RuleItemChecker::RuleOneOrderNote(const CString& key) {
    const auto& index = m_loaded.RuleOneEntries();
    // One walk of the index for the whole file, however many notes it takes.
    if (!m_orderKnown) {
        unsigned position = 0;
        for (auto* entry = index.FirstEntry(); entry; entry = index.NextEntry(entry))
            m_positions.emplace(entry->Key(), ++position);
        m_orderKnown = true;
    }
    const auto at = m_positions.find(key);
    if (at == m_positions.end())
        return "";
    return " (it is entry " + std::to_string(at->second) + " of " +
           std::to_string(index.EntryCount()) + " in lookup order)";
}

void RuleItemChecker::Warn(int line, std::string message) {
    m_report.Add(Severity::Warning, line, std::move(message));
}

void RuleItemChecker::File(const CString& key, Item at) {
    const auto earlier = m_filedBy.find(key);
    if (earlier != m_filedBy.end()) {
        const Item before = earlier->second;
        if (before.number == at.number) {
            Warn(at.line, "the key " + Quoted(key) + " is filed twice by this element's own list");
        } else {
            Warn(at.line, "the key " + Quoted(key) +
                              " is filed again: this element replaces the one at line " +
                              std::to_string(before.line) + " (item " +
                              std::to_string(before.number) + ")");
        }
    }
    m_filedBy[key] = at;
}

void RuleItemChecker::CheckRuleOneItems(CXmdxElmReader& root) {
    CXmdxElmFind children(root);
    for (int number = 1; children.FindNext(); ++number)
        CheckRuleOneItem(children->Get(), {number, LineOf(children->Get())});
}

void RuleItemChecker::CheckRuleOneItem(IXmdxElementReader* element, Item at) {
    const int line = at.line;
    CXmdxElmReader item(element);
    // Every child is a bill-code element, whatever its name; each overwrites
    // the three values, so the last one counts.
    int codeElements = 0;
    int lastLine = line;
    CString qdparent, qdchild, qdbm;
    CXmdxElmFind codes(item);
    while (codes.FindNext()) {
        ++codeElements;
        lastLine = LineOf(codes->Get());
        const CXmdxElmReader* code = codes.operator->();
        qdparent = Attr(*code, "qdparent");
        qdchild = Attr(*code, "qdchild");
        qdbm = Attr(*code, "qdbm");
    }
    const CString key = rulekeys::RuleOneKey(qdparent, qdchild, qdbm);
    if (codeElements == 0) {
        Warn(line, "the item has no bill-code element: it is filed under the key \";;\"");
    } else if (codeElements > 1) {
        Warn(line, "the item has " + std::to_string(codeElements) +
                       " bill-code elements: only the last one (line " + std::to_string(lastLine) +
                       ") counts");
    }
    const std::pair<const char*, const CString*> values[] = {
        {"qdparent", &qdparent}, {"qdchild", &qdchild}, {"qdbm", &qdbm}};
    for (const auto& [field, value] : values) {
        if (HoldsSeparator(*value))
            Warn(lastLine,
                 SegmentsMessage(field, *value, key, 3, kRuleOneLonger) + RuleOneOrderNote(key));
    }
    if (HasSurroundingBlanks(qdbm))
        Warn(lastLine, "the bill code " + Quoted(qdbm) + " has leading or trailing spaces");
    File(key, at);
}

void RuleItemChecker::CheckRuleTwoItems(CXmdxElmReader& root) {
    CXmdxElmFind children(root);
    for (int number = 1; children.FindNext(); ++number)
        CheckRuleTwoItem(children->Get(), {number, LineOf(children->Get())});
}

void RuleItemChecker::CheckRuleTwoItem(IXmdxElementReader* element, Item at) {
    const int line = at.line;
    CXmdxElmReader item(element);
    const CString ysparent = Attr(item, "ysparent");
    const CString qdbm = Attr(item, "qdbm");
    const std::vector<CString> codes = rulekeys::SplitCodeList(qdbm);
    if (codes.empty()) {
        Warn(line,
             "the bill-code list " + Quoted(qdbm) + " yields no code: the item is filed nowhere");
        return;
    }
    if (HoldsSeparator(ysparent)) {
        Warn(line,
             SegmentsMessage("ysparent", ysparent, rulekeys::RuleTwoKey(ysparent, codes.front()), 2,
                             kRuleTwoLonger));
    }
    for (const CString& code : codes)
        CheckRuleTwoCode(ysparent, code, at);
}

void RuleItemChecker::CheckRuleTwoCode(const CString& ysparent, const CString& code, Item at) {
    const int line = at.line;
    const CString key = rulekeys::RuleTwoKey(ysparent, code);
    if (code.Find(kFullWidthComma) >= 0) {
        Warn(line, "the code " + Quoted(code) +
                       " holds a full-width comma \"，\", which does not separate codes");
    }
    if (HoldsSeparator(code))
        Warn(line, SegmentsMessage("the code", code, key, 2, kRuleTwoLonger));
    if (HasSurroundingBlanks(code))
        Warn(line, "the code " + Quoted(code) + " has leading or trailing spaces");
    File(key, at);
}

}  // namespace rulelib
