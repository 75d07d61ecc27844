// SPDX-License-Identifier: MIT
// rulelib check against the file's vocabulary: what the loader does not read
// where it stands, what an element lacks, what reads as false without
// looking false, and what the loader never reaches, each at its place.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

// A diagnostic as "code@line:column", words its message holds and words
// it must not hold.
struct Said {
    std::string where;
    std::string words;
    std::string without = "\x01";
};

std::string Where(const json& d) {
    return d["code"].get<std::string>() + "@" + std::to_string(d["line"].get<int>()) + ":" +
           std::to_string(d["column"].get<int>());
}

// The diagnostics of the one file in dir, the loaded info left out.
std::vector<json> Diagnostics(const qvtest::TempDir& dir) {
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    const json report = json::parse(run.out);
    std::vector<json> found;
    for (const json& d : report["files"][0]["diagnostics"]) {
        if (d["code"] != "loaded")
            found.push_back(d);
    }
    return found;
}

void ExpectSaid(const std::vector<json>& found, const std::vector<Said>& said) {
    ASSERT_EQ(found.size(), said.size()) << json(found).dump();
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(Where(found[i]), said[i].where);
        const std::string message = found[i]["message"].get<std::string>();
        EXPECT_NE(message.find(said[i].words), std::string::npos) << message;
        EXPECT_EQ(message.find(said[i].without), std::string::npos) << message;
    }
}

// A bill-code element the loader reads whole. In the documents below the
// declaration is line 1, the root line 2, and the items stand on lines of
// their own from line 3 on.
const std::string kRuleOne = R"(<qd qdparent="主控通信楼" qdchild="土石方工程" qdbm="BT1101"/>)";

// Each misspelling an author makes, and each attribute the loader reads
// elsewhere or nowhere: reported with its code, the place of the attribute
// (or of the element that lacks one) and the name concerned; every one is a
// warning, so --strict fails on it.
TEST(RulelibVocabulary, EachWordTheLoaderDoesNotReadIsNamedAtItsPlace) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<Said> said;
    };
    const std::vector<Case> cases = {
        {"ysparnet",
         RuleDocument::RuleOne()
             .Raw("<item ysparnet=\"主要生产建筑\" yschild=\"主控通信楼\">" + kRuleOne +
                  "</item>\n")
             .Utf8(),
         {{"missing-attribute@3:1", "no \"ysparent\""},
          {"unknown-attribute@3:7",
           "\"ysparnet\" on a rule-one item: did you mean \"ysparent\"?"}}},
        {"qdbn",
         RuleDocument::RuleOne()
             .Raw(R"(<item ysparent="主要生产建筑" yschild="主控通信楼">)"
                  R"(<qd qdparent="主控通信楼" qdchild="土石方工程" qdbn="BT1101"/></item>)"
                  "\n")
             .Utf8(),
         {{"missing-attribute@3:41", "filed under \"主控通信楼;土石方工程;\""},
          {"unknown-attribute@3:78", "\"qdbn\" on a bill-code element: did you mean \"qdbm\"?"}}},
        // The category is then "建筑" alone: no category, and no hint either,
        // since the missing name is the mistake.
        {"xn",
         "<rulelib xn=\"变电站工程\" lx=\"建筑\">\n<item/>\n</rulelib>\n",
         {{"missing-attribute@1:1", "no \"xm\": the category text is \"lx\" alone (\"建筑\")"},
          {"unknown-category@1:1", "which names no category", "nearest"},
          {"unknown-attribute@1:10", "\"xn\" on the root element: did you mean \"xm\"?"}}},
        {"multichild",
         RuleDocument::RuleOne()
             .Raw("<item ysparent=\"a\" yschild=\"b\" multichild=\"2\">" + kRuleOne + "</item>\n")
             .Utf8(),
         {{"multichild-value@3:32", "\"multichild\" \"2\" reads as false"}}},
        {"qdbm_on_a_rule_one_item",
         RuleDocument::RuleOne()
             .Raw(
                 R"(<item ysparent="a" yschild="b" qdbm="BT1"><qd qdparent="p" qdchild="c"/></item>)"
                 "\n")
             .Utf8(),
         {{"unknown-attribute@3:32", "it reads it on a bill-code element"},
          {"missing-attribute@3:43",
           "no \"qdbm\": the bill code of the item's key is empty, so "
           "the item is filed under \"p;c;\""}}},
        {"qdparent_on_a_rule_two_item",
         RuleDocument::RuleTwo()
             .Raw(R"(<item ysparent="a" yschild="b" qdparent="p" qdbm="BT1"/>)"
                  "\n")
             .Utf8(),
         {{"unknown-attribute@3:32",
           "\"qdparent\" on a rule-two item: it reads it only in rule-one files, on a bill-code "
           "element"}}},
        {"ysparent_on_a_bill_code_element",
         RuleDocument::RuleOne()
             .Raw(R"(<item yschild="b"><qd ysparent="a" qdparent="p" qdchild="c" qdbm="1"/></item>)"
                  "\n")
             .Utf8(),
         {{"missing-attribute@3:1", "no \"ysparent\""},
          {"unknown-attribute@3:23", "it reads it on an item (a child of the root)"}}},
        {"a_name_near_none",
         RuleDocument::RuleTwo()
             .Raw(R"(<item ysparent="a" yschild="b" qdbm="1" author="me"/>)"
                  "\n")
             .Utf8(),
         {{"unknown-attribute@3:41",
           "\"author\" on a rule-two item, where it reads \"ysparent\", \"yschild\" and "
           "\"qdbm\""}}},
        {"names_are_case_sensitive",
         RuleDocument::RuleOne()
             .Raw("<item YSPARENT=\"a\" yschild=\"b\">" + kRuleOne + "</item>\n")
             .Utf8(),
         {{"missing-attribute@3:1", "no \"ysparent\""},
          {"unknown-attribute@3:7", "did you mean \"ysparent\"?"}}},
        {"rule_two_item_without_names",
         RuleDocument::RuleTwo()
             .Raw("<item qdbm=\"1\"/>\n<item ysparent=\"a\" yschild=\"b\"/>\n")
             .Utf8(),
         {{"missing-attribute@3:1", "no \"ysparent\": the budget-side parent name of its keys"},
          {"missing-attribute@3:1", "no \"yschild\": the budget-side child name it answers with"},
          {"missing-attribute@4:1", "no \"qdbm\": the list of bill codes is empty"},
          {"no-code@4:1", "yields no code"}}},
        // "xm" alone names a category, but only "lx" gives the rule-two layout.
        {"a_root_without_lx",
         RuleDocument().Xm("变电站工程建筑规则二").Utf8(),
         {{"missing-attribute@2:1",
           "no \"lx\": the category text is \"xm\" alone (\"变电站工程建筑规则二\"), and the items "
           "are read as rule one"},
          {"xm-names-layout@2:1", "only \"lx\" decides the layout"}}},
        {"a_root_without_names",
         RuleDocument().Utf8(),
         {{"missing-attribute@2:1", "neither \"xm\" nor \"lx\""},
          {"unknown-category@2:1", "which names no category", "nearest"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::TempDir dir;
        dir.Write("规则项目划分.qvgzk5", c.file);
        ExpectSaid(Diagnostics(dir), c.said);
        EXPECT_EQ(Rulelib({"check", Arg(dir), "--strict"}).exitStatus, 1);
    }
}

// A flag reads as true only in the loader's few forms; what is neither one
// of them nor plainly false is most likely meant as true.
TEST(RulelibVocabulary, OnlyAMultichildThatReadsAsFalseWithoutLookingFalseIsReported) {
    struct Case {
        const char* value;
        bool reported;
    };
    const Case cases[] = {
        {"2", true},        {"Y es", true}, {"1\u3000", true}, {"ja", true}, {"0", false},
        {" FALSE ", false}, {"f", false},   {"No", false},     {"n", false}, {"OFF", false},
        {"否", false},      {"", false},    {"\t", false},     {"1", false}, {" Yes ", false},
        {"是", false},      {"ON", false},
    };
    std::string body;
    for (const Case& c : cases) {
        body += "<item ysparent=\"a\" yschild=\"b\" multichild=\"" + std::string(c.value) + "\">" +
                kRuleOne + "</item>\n";
    }
    qvtest::TempDir dir;
    dir.Write("规则项目划分.qvgzk5", RuleDocument::RuleOne().Raw(body).Utf8());
    std::vector<int> reported;
    for (const json& d : Diagnostics(dir)) {
        if (d["code"] == "multichild-value")
            reported.push_back(d["line"].get<int>());
    }
    std::vector<int> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].reported)
            expected.push_back(static_cast<int>(i) + 3);
    }
    EXPECT_EQ(reported, expected);
}

// What the loader never reaches is found at its own place, however the
// file is written: in UTF-16 with CR LF line ends, inside CDATA, after
// blank lines. Attributes XML reserves for itself are not the file's.
TEST(RulelibVocabulary, ElementsAndTextTheLoaderNeverReadsAreFoundWhereTheyStand) {
    const std::u16string text =
        u"<rulelib xm=\"变电站工程\" lx=\"建筑规则二\" xmlns:x=\"urn:x\" xml:lang=\"zh\">\r\n"
        u"  <item ysparent=\"主要生产建筑\" yschild=\"主控通信楼\" qdbm=\"BT1101\">\r\n"
        u"    <qd qdparent=\"主控通信楼\" qdchild=\"土石方工程\" qdbm=\"BT1102\"/>\r\n"
        u"\r\n"
        u"    BT1103</item>\r\n"
        u"  <item ysparent=\"a\" yschild=\"b\" qdbm=\"1\"><![CDATA[ 2 ]]><x:note/></item>\r\n"
        u"  left over\r\n"
        u"</rulelib>\r\n";
    qvtest::TempDir dir;
    dir.Write("规则二项目划分.qvgzk5", qvtest::Utf16WithMark(text, true));
    ExpectSaid(Diagnostics(dir),
               {{"ignored-element@3:5", "this element's \"qdbm\" \"BT1102\" is none of its codes"},
                {"ignored-text@5:5", "inside the item is never read"},
                {"ignored-text@6:53", "\"2\""},
                {"ignored-element@6:58", "a child of a rule-two item"},
                {"ignored-text@7:3", "inside the root element is never read"}});
}

// The diagnostics of a file follow its lines, whichever part of the check
// finds them; those about the whole file come last.
TEST(RulelibVocabulary, TheDiagnosticsOfAFileAreInLineOrder) {
    qvtest::TempDir dir;
    dir.Write("建筑项目划分.qvgzk5",
              RuleDocument::RuleOne()
                  .Raw("<item ysparent=\"a\" yschild=\"b\">" + kRuleOne + "</item>\n" +
                       "<item ysparent=\"a\" yschild=\"b\" author=\"me\">" + kRuleOne +
                       "</item>\n<item ysparent=\"a\" yschild=\"b\">"
                       "<qd qdparent=\"A\" qdchild=\"B\" qdbm=\"1\" qdbm=\"2\"/></item>\n")
                  .Utf8());
    dir.Write("建筑项目划分2.qvgzk5", RuleDocument::RuleOne().Utf8());
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    const json report = json::parse(run.out);
    std::vector<std::string> codes;
    for (const json& file : report["files"]) {
        for (const json& d : file["diagnostics"])
            codes.push_back(Where(d));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"loaded@2:1", "duplicate-key@4:1",
                                               "unknown-attribute@4:32", "xml-error@5:78",
                                               "loaded@2:1", "category-not-selected@0:0"}))
        << run.out;
}

// A host selects only the project categories, so only one of them is
// proposed for a category text that names none.
TEST(RulelibVocabulary, TheCategoryHintIsAProjectCategory) {
    qvtest::TempDir dir;
    dir.Write("取费项目划分.qvgzk5", RuleDocument("变电", "取费").Utf8());
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    const std::string message =
        json::parse(run.out)["files"][0]["diagnostics"][0]["message"].get<std::string>();
    EXPECT_EQ(message.find("变电取费表"), std::string::npos) << message;
    EXPECT_NE(message.find("the nearest known category is \"变电站工程"), std::string::npos)
        << message;
}

}  // namespace
