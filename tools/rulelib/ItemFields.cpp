// SPDX-License-Identifier: MIT
#include "ItemFields.h"

#include "Console.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using QvBillGs2QdRuleLib::YsNamePair;

namespace rulelib {

std::vector<std::string> ItemFieldNames(RuleKind kind) {
    if (kind == RuleKind::One)
        return {ruleformat::kQdParent, ruleformat::kQdChild, ruleformat::kQdBm,
                ruleformat::kYsParent, ruleformat::kYsChild, ruleformat::kMultiChild};
    return {ruleformat::kYsParent, ruleformat::kYsChild, ruleformat::kQdBm};
}

void WriteItemFields(JsonWriter& json, ICatalogRuleOneItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    json.Key(ruleformat::kQdParent).String(item.GetQdParent());
    json.Key(ruleformat::kQdChild).String(item.GetQdChild());
    json.Key(ruleformat::kQdBm).String(item.GetQdCode());
    json.Key(ruleformat::kYsParent).String(ys.parent);
    json.Key(ruleformat::kYsChild).String(ys.child);
    json.Key(ruleformat::kMultiChild).Bool(item.IsMultiChild());
}

void WriteItemFields(JsonWriter& json, ICatalogRuleTwoItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    json.Key(ruleformat::kYsParent).String(ys.parent);
    json.Key(ruleformat::kYsChild).String(ys.child);
    json.Key(ruleformat::kQdBm).String(item.GetQdCode());
}

std::vector<CString> ItemFieldValues(ICatalogRuleOneItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    return {item.GetQdParent(), item.GetQdChild(), item.GetQdCode(),
            ys.parent,          ys.child,          CString(item.IsMultiChild() ? L"yes" : L"no")};
}

std::vector<CString> ItemFieldValues(ICatalogRuleTwoItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    // Three values, in step with the three names ItemFieldNames returns for rule two.
    return {ys.parent, ys.child, item.GetQdCode()};
}

namespace {

std::vector<std::string> Cells(const std::vector<CString>& values) {
    std::vector<std::string> cells;
    cells.reserve(values.size());
    for (const CString& value : values)
        cells.push_back(Utf8(value));
    return cells;
}

}  // namespace

std::vector<std::string> ItemFieldCells(ICatalogRuleOneItem& item) {
    return Cells(ItemFieldValues(item));
}

std::vector<std::string> ItemFieldCells(ICatalogRuleTwoItem& item) {
    return Cells(ItemFieldValues(item));
}

}  // namespace rulelib
