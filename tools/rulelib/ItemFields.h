// SPDX-License-Identifier: MIT
// The fields of a rule item as dump and find show them, in one order for
// both commands and both output forms:
//   rule one: qdparent, qdchild, qdbm, ysparent, yschild, multichild;
//   rule two: ysparent, yschild, qdbm.
// Read through the host's interfaces only.
#ifndef QVZJQD2YS_TOOLS_ITEM_FIELDS_H
#define QVZJQD2YS_TOOLS_ITEM_FIELDS_H

#include <string>
#include <vector>

#include "JsonWriter.h"
#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "QvZjQd2YsRuleLib/RuleItems.h"
#include "inspect/RuleKind.h"

namespace rulelib {

using inspect::RuleKind;

// Field names, for table headers.
std::vector<std::string> ItemFieldNames(RuleKind kind);

// Writes the fields as members of the object being written.
void WriteItemFields(JsonWriter& json, QvBillGs2QdRuleLib::ICatalogRuleOneItem& item);
void WriteItemFields(JsonWriter& json, QvBillGs2QdRuleLib::ICatalogRuleTwoItem& item);

// The fields as texts; multichild reads "yes" or "no". Equal fields mean the
// host reads the same answer.
std::vector<CString> ItemFieldValues(QvBillGs2QdRuleLib::ICatalogRuleOneItem& item);
std::vector<CString> ItemFieldValues(QvBillGs2QdRuleLib::ICatalogRuleTwoItem& item);

// The same fields as UTF-8 table cells.
std::vector<std::string> ItemFieldCells(QvBillGs2QdRuleLib::ICatalogRuleOneItem& item);
std::vector<std::string> ItemFieldCells(QvBillGs2QdRuleLib::ICatalogRuleTwoItem& item);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_ITEM_FIELDS_H
