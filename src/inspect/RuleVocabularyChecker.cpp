// SPDX-License-Identifier: MIT
#include "inspect/RuleVocabularyChecker.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/ClassLib.h"
#include "framework/Vantor.h"
#include "inspect/Suggest.h"
#include "rules/RuleKeys.h"

using ruleformat::Attribute;
using ruleformat::Place;
using ruleformat::Role;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::IXmdxElementReader;
using vantor::access::SourceAttribute;
using vantor::access::SourcePosition;
using vantor::access::SourceText;

namespace inspect {

namespace {

constexpr const char* kUnknown = "unknown-attribute";
constexpr const char* kMissing = "missing-attribute";

// The layout whose files hold elements of a place: the root is in both.
enum class PlaceLayout { Both, RuleOne, RuleTwo };

PlaceLayout LayoutOf(Place place) {
    switch (place) {
        case Place::Root:
            return PlaceLayout::Both;
        case Place::RuleOneItem:
        case Place::BillCode:
            return PlaceLayout::RuleOne;
        case Place::RuleTwoItem:
            break;
    }
    return PlaceLayout::RuleTwo;
}

// An element of the place, for "the loader does not read … on …".
const char* PlaceName(Place place) {
    switch (place) {
        case Place::Root:
            return "the root element";
        case Place::RuleOneItem:
            return "a rule-one item";
        case Place::BillCode:
            return "a bill-code element";
        case Place::RuleTwoItem:
            break;
    }
    return "a rule-two item";
}

// Where elements of the place stand, for "it reads it on …".
const char* PlaceWay(Place place) {
    switch (place) {
        case Place::Root:
            return "the root element";
        case Place::BillCode:
            return "a bill-code element (a child of an item)";
        case Place::RuleOneItem:
        case Place::RuleTwoItem:
            break;
    }
    return "an item (a child of the root)";
}

// Whether name is the zero-terminated text, its first unit compared first:
// most names differ there.
bool IsName(std::string_view name, const char* text) {
    return name.empty() ? *text == '\0' : name.front() == *text && name == text;
}

bool ReadsAt(Place place, std::string_view name) {
    for (const Attribute& attribute : ruleformat::AttributesAt(place)) {
        if (IsName(name, attribute.name))
            return true;
    }
    return false;
}

// xmlns, xmlns:… and xml:…, which XML reserves for itself.
bool IsXmlOwn(std::string_view name) {
    return name == "xmlns" || name.substr(0, 6) == "xmlns:" || name.substr(0, 4) == "xml:";
}

// The places other than place that read name, of place's layout (the root
// counting as of both) or of the other one, as "A and B"; "" for none.
std::string PlacesReading(std::string_view name, Place place, bool sameLayout) {
    std::string ways;
    for (const Place other : ruleformat::kPlaces) {
        const bool same = LayoutOf(place) == PlaceLayout::Both ||
                          LayoutOf(other) == PlaceLayout::Both ||
                          LayoutOf(other) == LayoutOf(place);
        if (other == place || same != sameLayout || !ReadsAt(other, name))
            continue;
        if (ways.find(PlaceWay(other)) == std::string::npos)
            ways += (ways.empty() ? "" : " and ") + std::string(PlaceWay(other));
    }
    return ways;
}

// The names read at place as "a", "b" and "c".
std::string NamesAt(Place place) {
    const auto attributes = ruleformat::AttributesAt(place);
    std::string names;
    for (const Attribute* at = attributes.begin(); at != attributes.end(); ++at) {
        if (at != attributes.begin())
            names += at + 1 == attributes.end() ? " and " : ", ";
        names += QuotedName(at->name);
    }
    return names;
}

std::string UnknownMessage(std::string_view name, Place place) {
    const std::string lead =
        "the loader does not read " + Quoted(classlib::FromUtf8(name)) + " on " + PlaceName(place);
    std::string elsewhere = PlacesReading(name, place, true);
    if (!elsewhere.empty())
        return lead + ": it reads it on " + elsewhere;
    elsewhere = PlacesReading(name, place, false);
    if (!elsewhere.empty()) {
        return lead + ": it reads it only in " +
               (LayoutOf(place) == PlaceLayout::RuleTwo ? "rule-one" : "rule-two") + " files, on " +
               elsewhere;
    }
    std::vector<std::string> candidates;
    for (const Attribute& attribute : ruleformat::AttributesAt(place))
        candidates.emplace_back(attribute.name);
    const std::string nearest = NearestName(name, candidates);
    if (!nearest.empty())
        return lead + ": did you mean " + QuotedName(nearest.c_str()) + "?";
    return lead + ", where it reads " + NamesAt(place);
}

// What the loader reads in the stead of a missing attribute of the role;
// key, when not empty, is the key the item is filed under then.
std::string MissingConsequence(const Attribute& attribute, const CString& key) {
    const std::string meaning = std::string("the ") + attribute.meaning;
    switch (attribute.role) {
        case Role::YsPlace:
            return meaning + " it answers with is empty";
        case Role::KeyPart:
            if (key.IsEmpty())
                return meaning + " of its keys is empty";
            return meaning + " of the item's key is empty, so the item is filed under " +
                   Quoted(key);
        case Role::CodeList:
            return meaning + " is empty: the item is filed nowhere";
        case Role::Category:
        case Role::Flag:
            break;
    }
    return meaning + " is empty";
}

bool IsAsciiSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Whether value, which reads as false, says so: "0", "false", "f", "no",
// "n", "off", "否" or nothing, in any case, with blanks around (trimmed and
// folded as the loader's reading of a flag does).
bool IsEvidentFalse(const CString& value) {
    int begin = 0;
    int end = value.GetLength();
    while (begin < end && IsAsciiSpace(value[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(value[end - 1]))
        --end;
    std::wstring folded;
    for (int i = begin; i < end; ++i) {
        const wchar_t c = value[i];
        folded += c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    for (const wchar_t* word : {L"", L"0", L"false", L"f", L"no", L"n", L"off", L"否"}) {
        if (folded == word)
            return true;
    }
    return false;
}

// The key the loader files a rule-one item under whose last bill-code
// element is code.
CString BillCodeKey(IXmdxElementReader* code) {
    const CXmdxElmReader reader(code);
    const CString none;
    return rulekeys::RuleOneKey(reader.GetTextAttr(ruleformat::kQdParent, none),
                                reader.GetTextAttr(ruleformat::kQdChild, none),
                                reader.GetTextAttr(ruleformat::kQdBm, none));
}

const SourceAttribute* Find(const std::vector<SourceAttribute>& attributes, const char* name) {
    for (const SourceAttribute& attribute : attributes) {
        if (IsName(attribute.name, name))
            return &attribute;
    }
    return nullptr;
}

}  // namespace

void RuleVocabularyChecker::Add(std::ptrdiff_t offset, Severity severity, const char* code,
                                std::string message) {
    m_findings.push_back(
        {offset, m_findings.size(), false, SourceText{}, severity, code, std::move(message)});
}

void RuleVocabularyChecker::CheckAttributes(IXmdxElementReader* element, Place place,
                                            std::vector<SourceAttribute>& attributes) {
    m_positions.AttributesOf(element, attributes);
    for (const SourceAttribute& attribute : attributes) {
        if (!IsXmlOwn(attribute.name) && !ReadsAt(place, attribute.name))
            Add(attribute.offset, Severity::Warning, kUnknown,
                UnknownMessage(attribute.name, place));
    }
}

void RuleVocabularyChecker::CheckMissing(IXmdxElementReader* element, Place place,
                                         const std::vector<SourceAttribute>& present) {
    const bool billCode = place == Place::BillCode;
    const char* const what = billCode ? "the bill-code element" : "the item";
    for (const Attribute& attribute : ruleformat::AttributesAt(place)) {
        if (attribute.role == Role::Flag || Find(present, attribute.name))
            continue;
        const std::ptrdiff_t at = m_positions.OffsetOf(element);
        if (billCode) {
            Add(at, Severity::Warning, kMissing,
                std::string(what) + " has no " + QuotedName(attribute.name) + ": " +
                    MissingConsequence(attribute, BillCodeKey(element)));
            continue;
        }
        // An item's message depends on the attribute alone: made once.
        auto made = std::find_if(m_missingItemMessages.begin(), m_missingItemMessages.end(),
                                 [&](const auto& m) { return m.first == &attribute; });
        if (made == m_missingItemMessages.end()) {
            m_missingItemMessages.emplace_back(
                &attribute, std::string(what) + " has no " + QuotedName(attribute.name) + ": " +
                                MissingConsequence(attribute, CString()));
            made = m_missingItemMessages.end() - 1;
        }
        Add(at, Severity::Warning, kMissing, made->second);
    }
}

void RuleVocabularyChecker::CheckTexts(IXmdxElementReader* element, const char* where) {
    m_positions.TextsOf(element, m_texts);
    for (const SourceText& text : m_texts) {
        m_findings.push_back({text.offset, m_findings.size(), true, text, Severity::Info,
                              "ignored-text",
                              std::string("text inside ") + where +
                                  " is never read (the loader reads only elements and "
                                  "attributes): " +
                                  Quoted(classlib::FromUtf8(text.text))});
    }
}

void RuleVocabularyChecker::CheckIgnoredChildren(IXmdxElementReader* element, Place place) {
    CXmdxElmReader parent(element);
    CXmdxElmFind children(parent);
    const bool ruleTwo = place == Place::RuleTwoItem;
    const CString none;
    while (children.FindNext()) {
        IXmdxElementReader* const child = children->Get();
        std::string message = std::string("the loader never reads a child of ") + PlaceName(place);
        if (ruleTwo)
            m_positions.AttributesOf(child, m_childAttributes);
        const bool listsCodes = ruleTwo && Find(m_childAttributes, ruleformat::kQdBm);
        if (ruleTwo) {
            message +=
                ": a rule-two item takes its codes from its own " + QuotedName(ruleformat::kQdBm);
        }
        if (listsCodes) {
            message += ", and this element's " + QuotedName(ruleformat::kQdBm) + " " +
                       Quoted(children->GetTextAttr(ruleformat::kQdBm, none)) +
                       " is none of its codes";
        }
        Add(m_positions.OffsetOf(child), Severity::Warning, "ignored-element", std::move(message));
    }
}

void RuleVocabularyChecker::CheckMultiChild(IXmdxElementReader* item,
                                            const std::vector<SourceAttribute>& present) {
    const SourceAttribute* const flag = Find(present, ruleformat::kMultiChild);
    if (!flag)
        return;
    const CString value = CXmdxElmReader(item).GetTextAttr(ruleformat::kMultiChild, CString());
    if (vantor::commkit::DataConvert::Text2Bool(value) || IsEvidentFalse(value))
        return;
    Add(flag->offset, Severity::Warning, "multichild-value",
        QuotedName(ruleformat::kMultiChild) + " " + Quoted(value) +
            " reads as false, though it does not look false: write \"1\" for true or \"0\" for "
            "false");
}

void RuleVocabularyChecker::CheckRuleOneItem(IXmdxElementReader* item) {
    CheckAttributes(item, Place::RuleOneItem, m_itemAttributes);
    CheckMissing(item, Place::RuleOneItem, m_itemAttributes);
    CheckMultiChild(item, m_itemAttributes);
    CheckTexts(item, "the item");
    // The loader takes the three bill-side values from the last bill-code
    // element, so only what that one lacks changes the key.
    CXmdxElmReader reader(item);
    CXmdxElmFind codes(reader);
    IXmdxElementReader* counted = nullptr;
    while (codes.FindNext()) {
        counted = codes->Get();
        CheckAttributes(counted, Place::BillCode, m_codeAttributes);
        CheckTexts(counted, "the bill-code element");
        CheckIgnoredChildren(counted, Place::BillCode);
    }
    if (!counted)
        return;
    CheckMissing(counted, Place::BillCode, m_codeAttributes);
}

void RuleVocabularyChecker::CheckRuleTwoItem(IXmdxElementReader* item) {
    CheckAttributes(item, Place::RuleTwoItem, m_itemAttributes);
    CheckMissing(item, Place::RuleTwoItem, m_itemAttributes);
    CheckTexts(item, "the item");
    CheckIgnoredChildren(item, Place::RuleTwoItem);
}

bool RuleVocabularyChecker::CheckRoot(IXmdxElementReader* root) {
    std::vector<SourceAttribute> attributes;
    CheckAttributes(root, Place::Root, attributes);
    const bool hasXm = Find(attributes, ruleformat::kXm) != nullptr;
    const bool hasLx = Find(attributes, ruleformat::kLx) != nullptr;
    const std::string xm = QuotedName(ruleformat::kXm);
    const std::string lx = QuotedName(ruleformat::kLx);
    const CXmdxElmReader reader(root);
    const CString none;
    const std::ptrdiff_t at = m_positions.OffsetOf(root);
    if (!hasXm && !hasLx) {
        Add(at, Severity::Warning, kMissing,
            "the root has neither " + xm + " nor " + lx +
                ": the category text is empty, and names no category");
    } else if (!hasXm) {
        Add(at, Severity::Warning, kMissing,
            "the root has no " + xm + ": the category text is " + lx + " alone (" +
                Quoted(reader.GetTextAttr(ruleformat::kLx, none)) + ")");
    } else if (!hasLx) {
        Add(at, Severity::Warning, kMissing,
            "the root has no " + lx + ": the category text is " + xm + " alone (" +
                Quoted(reader.GetTextAttr(ruleformat::kXm, none)) +
                "), and the items are read as rule one, since only " + lx +
                " can give the rule-two layout");
    }
    CheckTexts(root, "the root element");
    Flush();
    return hasXm && hasLx;
}

void RuleVocabularyChecker::CheckItems(IXmdxElementReader* root, Layout layout) {
    CXmdxElmReader reader(root);
    CXmdxElmFind items(reader);
    // Findings go to the report a batch of items at a time, so that their
    // room stays small and warm. An item's findings lie within it, and the
    // report orders its diagnostics by place, those at one place in the
    // order they were added: batches give the order one flush would.
    constexpr std::size_t kBatch = 256;
    while (items.FindNext()) {
        if (layout == Layout::RuleTwo)
            CheckRuleTwoItem(items->Get());
        else
            CheckRuleOneItem(items->Get());
        if (m_findings.size() >= kBatch)
            Flush();
    }
    Flush();
}

void RuleVocabularyChecker::Flush() {
    // Places are found in one pass over the file when asked in its order.
    // Findings at one offset keep the order they were made in.
    // Made in document order almost always: sorted only when not.
    const auto before = [](const Finding& a, const Finding& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.sequence < b.sequence;
    };
    if (!std::is_sorted(m_findings.begin(), m_findings.end(), before))
        std::sort(m_findings.begin(), m_findings.end(), before);
    const std::size_t needed = m_report.diagnostics.size() + m_findings.size();
    const std::size_t capacity = m_report.diagnostics.capacity();
    if (needed > capacity)
        m_report.diagnostics.reserve(std::max(needed + needed / 4, capacity * 2));
    for (Finding& finding : m_findings) {
        const SourcePosition at = finding.atText ? m_positions.PositionOfText(finding.text)
                                                 : m_positions.PositionOfOffset(finding.offset);
        m_report.Add(finding.severity, finding.code, at, std::move(finding.message));
    }
    m_findings.clear();
}

}  // namespace inspect
