// SPDX-License-Identifier: MIT
// The vocabulary of a rule file: which attributes the loader reads, on which
// element, and what each one is to it; the text that picks the rule-two
// layout; the number of segments of each layout's key; the categories a
// rule file is meant to have.
//
// The loader (CCatalogRulesManager and the items it reads) reads a file by
// these names and by no others, and a tool that explains a file learns from
// here what the loader reads, so the two cannot disagree.
//
// Element names are never looked at: an element's place follows from where
// it stands. Every child of the root is an item of the file's layout; every
// child of a rule-one item is one of its bill-code elements, and the last
// one counts; the children of a rule-two item and of a bill-code element
// are not read. Attribute names are compared exactly, byte by byte, so case
// counts.
#ifndef QVZJQD2YS_RULES_RULE_FILE_FORMAT_H
#define QVZJQD2YS_RULES_RULE_FILE_FORMAT_H

#include <iterator>

#include "QvZjQd2YsRuleLib/GsEnums.h"

namespace ruleformat {

// The root: the engineering category, then the discipline with its rule
// variant. The category text is the two values joined, "xm" first.
inline constexpr char kXm[] = "xm";
inline constexpr char kLx[] = "lx";
// Items of both layouts: the budget-side place, parent and child name.
inline constexpr char kYsParent[] = "ysparent";
inline constexpr char kYsChild[] = "yschild";
// A rule-one item: the flag handed to the host, read by
// DataConvert::Text2Bool; missing reads as false.
inline constexpr char kMultiChild[] = "multichild";
// A rule-one bill-code element: the bill side, parent name, child name and
// bill code. On a rule-two item "qdbm" is the comma-separated code list.
inline constexpr char kQdParent[] = "qdparent";
inline constexpr char kQdChild[] = "qdchild";
inline constexpr char kQdBm[] = "qdbm";

// The text whose presence in "lx" gives a file the rule-two layout; "xm"
// never decides the layout.
inline constexpr wchar_t kRuleTwoLayoutMarker[] = L"规则二";

// The elements whose attributes the loader reads.
enum class Place { Root, RuleOneItem, BillCode, RuleTwoItem };

// What an attribute is to the loader. Every role but Flag is one that an
// element of its place is meant to have: without it the loader reads the
// empty text in its stead.
enum class Role {
    Category,  // a part of the category text
    YsPlace,   // a name of the budget-side place an entry answers with
    KeyPart,   // a segment of the key
    CodeList,  // the list a rule-two key takes its last segment from, one code per key
    Flag,      // a flag, false when missing
};

struct Attribute {
    const char* name;
    Role role;
    const char* meaning;  // what the value is, in a few words
};

// The attributes the loader reads at one place, in the order it reads them.
struct Attributes {
    const Attribute* first;
    const Attribute* last;
    constexpr const Attribute* begin() const noexcept { return first; }
    constexpr const Attribute* end() const noexcept { return last; }
};

inline constexpr Attribute kRootAttributes[] = {
    {kXm, Role::Category, "engineering category"},
    {kLx, Role::Category, "discipline and rule variant"}};
inline constexpr Attribute kRuleOneItemAttributes[] = {
    {kYsParent, Role::YsPlace, "budget-side parent name"},
    {kYsChild, Role::YsPlace, "budget-side child name"},
    {kMultiChild, Role::Flag, "flag handed to the host"}};
inline constexpr Attribute kBillCodeAttributes[] = {
    {kQdParent, Role::KeyPart, "bill-side parent name"},
    {kQdChild, Role::KeyPart, "bill-side child name"},
    {kQdBm, Role::KeyPart, "bill code"}};
inline constexpr Attribute kRuleTwoItemAttributes[] = {
    {kYsParent, Role::KeyPart, "budget-side parent name"},
    {kYsChild, Role::YsPlace, "budget-side child name"},
    {kQdBm, Role::CodeList, "list of bill codes"}};

// Every place, in the order an element of each first appears in a file.
inline constexpr Place kPlaces[] = {Place::Root, Place::RuleOneItem, Place::BillCode,
                                    Place::RuleTwoItem};

constexpr Attributes AttributesAt(Place place) noexcept {
    switch (place) {
        case Place::Root:
            return {std::begin(kRootAttributes), std::end(kRootAttributes)};
        case Place::RuleOneItem:
            return {std::begin(kRuleOneItemAttributes), std::end(kRuleOneItemAttributes)};
        case Place::BillCode:
            return {std::begin(kBillCodeAttributes), std::end(kBillCodeAttributes)};
        case Place::RuleTwoItem:
            break;
    }
    return {std::begin(kRuleTwoItemAttributes), std::end(kRuleTwoItemAttributes)};
}

constexpr int KeyPartCount(Place place) noexcept {
    int count = 0;
    for (const Attribute& attribute : AttributesAt(place))
        count += attribute.role == Role::KeyPart || attribute.role == Role::CodeList ? 1 : 0;
    return count;
}

// The segments of each layout's key, as many as a lookup of the usual form
// has: a rule-one key joins the counted bill-code element's three values, a
// rule-two key the item's parent name and one code of its list.
inline constexpr int kRuleOneKeySegments = KeyPartCount(Place::BillCode);
inline constexpr int kRuleTwoKeySegments = KeyPartCount(Place::RuleTwoItem);

// Whether managerType is a project category, one of types 1 to 16, which a
// host selects a project-division rule file by. The other categories name
// other kinds of rule content.
constexpr bool IsProjectCategory(int managerType) noexcept {
    return managerType >= QvBillGs2QdRuleLib::GsRuleManger_SubstationBuilding &&
           managerType <= QvBillGs2QdRuleLib::GsRuleManger_CommStationInstallationRuleTwo;
}

}  // namespace ruleformat

#endif  // QVZJQD2YS_RULES_RULE_FILE_FORMAT_H
