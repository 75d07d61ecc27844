#include "ItemFields.h"

#include "Console.h"

using QvBillGs2QdRuleLib::ICatalogRuleOneItem;
using QvBillGs2QdRuleLib::ICatalogRuleTwoItem;
using QvBillGs2QdRuleLib::YsNamePair;

namespace rulelib {

std::vector<std::string> ItemFieldNames(RuleKind kind) {
    if (kind == RuleKind::One)
        return {"qdparent", "qdchild", "qdbm", "ysparent", "yschild", "multichild"};
    return {"ysparent", "yschild", "qdbm"};
}

void WriteItemFields(JsonWriter& json, ICatalogRuleOneItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    json.Key("qdparent").String(item.GetQdParent());
    json.Key("qdchild").String(item.GetQdChild());
    json.Key("qdbm").String(item.GetQdCode());
    json.Key("ysparent").String(ys.parent);
    json.Key("yschild").String(ys.child);
    json.Key("multichild").Bool(item.IsMultiChild());
}

void WriteItemFields(JsonWriter& json, ICatalogRuleTwoItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    json.Key("ysparent").String(ys.parent);
    json.Key("yschild").String(ys.child);
    json.Key("qdbm").String(item.GetQdCode());
}

std::vector<std::string> ItemFieldCells(ICatalogRuleOneItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    return {Utf8(item.GetQdParent()), Utf8(item.GetQdChild()), Utf8(item.GetQdCode()),
            Utf8(ys.parent),          Utf8(ys.child),          item.IsMultiChild() ? "yes" : "no"};
}

std::vector<std::string> ItemFieldCells(ICatalogRuleTwoItem& item) {
    const YsNamePair ys = item.GetYsNamePair();
    return {Utf8(ys.parent), Utf8(ys.child), Utf8(item.GetQdCode())};
}

}  // namespace rulelib
