// SPDX-License-Identifier: MIT
// check, list and dump report one and the same load: the files taken, the
// categories, the layouts, the entry counts and the keys filed twice agree
// on the sample rules and on folders generated at random (seeded, so that
// a failure repeats). In the generated folders, check reports every word of
// the vocabulary written wrong, and finds every planted entry that no key
// reaches or that only longer keys reach, and every planted lookalike of
// the catch-all, where dump's lookup order puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

// What a generated file is meant to be, independently of the loader: the
// layout its "lx" asks for (none for an unknown category), how many times
// its items file a key, and how many words of its vocabulary check is to
// report, by code.
struct Intended {
    std::string layout;  // "rule-one", "rule-two" or "" (not loaded as rules)
    std::size_t filings = 0;
    std::map<std::string, std::size_t> vocabulary;
    // Planted: keys one to every lookup (the later in lookup order is
    // unreachable), keys with a lookalike of the catch-all, and a key of
    // one segment more than the layout's (later entries of the usual count
    // are reached by longer keys only, or by none).
    std::vector<std::pair<std::string, std::string>> sameKeys;
    std::vector<std::string> lookalikes;
    std::string longer;
};

// The codes of what check says of a file's vocabulary.
const std::set<std::string> kVocabularyCodes = {"unknown-attribute", "missing-attribute",
                                                "multichild-value", "ignored-element",
                                                "ignored-text"};

// The diagnostics of one file by code, then by stored key.
std::map<std::string, std::map<std::string, json>> ByCodeAndKey(const json& file) {
    std::map<std::string, std::map<std::string, json>> out;
    for (const json& d : file["diagnostics"]) {
        if (d.contains("key"))
            out[d["code"].get<std::string>()][d["key"].get<std::string>()] = d;
    }
    return out;
}

void ExpectPlantedFound(const json& file, const json& order, const Intended& meant) {
    const auto found = ByCodeAndKey(file);
    const auto reported = [&](const char* code, const std::string& key) {
        const auto of = found.find(code);
        return of != found.end() && of->second.count(key) != 0;
    };
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < order.size(); ++i)
        position[order[i]["key"].get<std::string>()] = i;
    for (const auto& [a, b] : meant.sameKeys) {
        SCOPED_TRACE(a + " / " + b);
        const bool aFirst = position.at(a) < position.at(b);
        const std::string& later = aFirst ? b : a;
        ASSERT_TRUE(reported("unreachable-entry", later));
        EXPECT_FALSE(reported("unreachable-entry", aFirst ? a : b));
        const json& hiddenBy = found.at("unreachable-entry").at(later)["hiddenBy"];
        EXPECT_NE(hiddenBy.dump().find(json(aFirst ? a : b).dump()), std::string::npos)
            << hiddenBy.dump();
    }
    for (const std::string& key : meant.lookalikes)
        EXPECT_TRUE(reported("catch-all-lookalike", key)) << key;
    // Rule two compares keys of one segment count only: nothing to reach.
    if (meant.longer.empty() || meant.layout == "rule-two")
        return;
    for (std::size_t i = position.at(meant.longer) + 1; i < order.size(); ++i) {
        const std::string key = order[i]["key"].get<std::string>();
        if (std::count(key.begin(), key.end(), ';') != 2)
            continue;
        EXPECT_TRUE(reported("longer-keys-only", key) || reported("unreachable-entry", key)) << key;
    }
}

void ExpectAgreement(const std::string& folder, const std::map<std::string, Intended>* intended) {
    const auto check = Rulelib({"check", folder, "--json"});
    ASSERT_NE(check.exitStatus, 2) << check.err;
    const auto list = Rulelib({"list", folder, "--json"});
    ASSERT_EQ(list.exitStatus, 0) << list.err;
    const json files = json::parse(check.out)["files"];
    const json managers = json::parse(list.out)["managers"];

    std::size_t taken = 0;
    for (const json& file : files) {
        const std::string path = file["path"].get<std::string>();
        SCOPED_TRACE(path);
        if (file["status"] == "skipped") {
            for (const json& manager : managers)
                EXPECT_NE(manager["path"], path) << "check calls it skipped, list has it";
            continue;
        }
        ASSERT_LT(taken, managers.size()) << "check takes more files than list shows";
        const json& manager = managers[taken++];
        EXPECT_EQ(manager["path"], path);
        EXPECT_EQ(manager["managerType"], file["managerType"]);

        const auto dump = Rulelib({"dump", path, "--json"});
        ASSERT_EQ(dump.exitStatus, 0) << dump.err;
        const json dumped = json::parse(dump.out);
        EXPECT_EQ(dumped["managerType"], file["managerType"]);
        const std::string layout = file["layout"].get<std::string>();
        const std::size_t entries = file["entries"].get<std::size_t>();
        const json& own = dumped[layout == "rule-two" ? "ruleTwo" : "ruleOne"];
        const json& other = dumped[layout == "rule-two" ? "ruleOne" : "ruleTwo"];
        EXPECT_EQ(own.size(), entries);
        EXPECT_EQ(other.size(), 0u);
        EXPECT_EQ(manager["ruleOne"].get<std::size_t>() + manager["ruleTwo"].get<std::size_t>(),
                  entries);

        // A key filed twice is still filed: the later element holds it.
        std::set<std::string> keys;
        for (const json& entry : own)
            keys.insert(entry["key"].get<std::string>());
        std::size_t replaced = 0;
        std::map<std::string, std::size_t> vocabulary;
        for (const json& d : file["diagnostics"]) {
            if (kVocabularyCodes.count(d["code"].get<std::string>()) > 0)
                ++vocabulary[d["code"].get<std::string>()];
            if (d["code"] != "duplicate-key" && d["code"] != "duplicate-code")
                continue;
            ++replaced;
            EXPECT_EQ(keys.count(d["key"].get<std::string>()), 1u) << d.dump();
        }
        if (!intended)
            continue;
        const auto meant = intended->find(path);
        ASSERT_NE(meant, intended->end());
        EXPECT_EQ(layout, meant->second.layout);
        EXPECT_EQ(entries + replaced, meant->second.filings)
            << "every filing makes an entry or replaces one";
        EXPECT_EQ(vocabulary, meant->second.vocabulary) << file["diagnostics"].dump();
        ExpectPlantedFound(file, own, meant->second);
    }
    EXPECT_EQ(taken, managers.size()) << "list shows files check did not take";
}

TEST(RulelibDrift, CheckListAndDumpAgreeOnTheSampleRules) {
    ExpectAgreement(QV_EXAMPLES_DIR, nullptr);
}

// A folder of a few files: names taken or skipped, known and unknown
// categories, both layouts, keys drawn from a small pool so that many are
// filed twice, rule-one items with zero to three bill-code elements,
// rule-two lists with empty and repeated codes; attributes misspelled or
// left out, multichild values of every kind, an attribute on the root that
// the loader does not read, elements and text it never reads.
class FolderGenerator {
  public:
    explicit FolderGenerator(unsigned seed) : m_random(seed) {}

    std::map<std::string, Intended> Write(const qvtest::TempDir& dir) {
        std::map<std::string, Intended> intended;
        const int files = Pick(1, 6);
        for (int f = 0; f < files; ++f) {
            static const char* const kNames[] = {"项目划分.qvgzk5", "项目划分.QVGZK5",
                                                 "草稿.qvgzk5", "项目划分.txt"};
            const std::string name = "f" + std::to_string(f) + kNames[Pick(0, 3)];
            Intended meant;
            const std::string text = File(meant);
            dir.Write(name, text);
            intended[Arg(dir, name)] = meant;
        }
        return intended;
    }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string Value(const char* prefix) {
        return std::string(prefix) + std::to_string(Pick(0, 3));
    }

    std::string File(Intended& meant) {
        struct Category {
            const char* xm;
            const char* lx;
            const char* layout;
        };
        static const Category kCategories[] = {
            {"变电站工程", "建筑", "rule-one"},
            {"变电站工程", "安装", "rule-one"},
            {"变电站工程", "建筑规则二", "rule-two"},
            {"通信站工程", "安装规则二", "rule-two"},
            {"变电站工程", "土建", ""},
            {"规则二", "建筑", ""},
        };
        const Category& category = kCategories[Pick(0, 5)];
        meant.layout = category.layout;
        std::string body;
        const int items = Pick(0, 12);
        for (int i = 0; i < items; ++i)
            body += meant.layout == "rule-two" ? RuleTwoItem(meant) : RuleOneItem(meant);
        if (!meant.layout.empty())
            body += Planted(meant);
        // A file of no known category files nothing, whatever it holds, and
        // its items are never read.
        if (meant.layout.empty()) {
            meant.filings = 0;
            meant.vocabulary.clear();
        }
        // Values are written as given, so the root can carry one more.
        std::string lx = category.lx;
        if (Pick(0, 3) == 0) {
            lx += "\" author=\"me";
            ++meant.vocabulary["unknown-attribute"];
        }
        return RuleDocument(category.xm, lx).Raw(body).Utf8();
    }

    // An attribute the element is meant to have: most often written as it
    // is, else misspelled or left out. counted: whether the loader reads
    // the element's values (not so for a bill-code element before the
    // last), and so whether a missing one is reported.
    std::string Attribute(const std::string& name, const std::string& value, bool counted,
                          Intended& meant) {
        switch (Pick(0, 9)) {
            case 0:
                ++meant.vocabulary["unknown-attribute"];
                if (counted)
                    ++meant.vocabulary["missing-attribute"];
                return " " + name.substr(0, name.size() - 2) + name.back() + name[name.size() - 2] +
                       "=\"" + value + "\"";
            case 1:
                if (counted)
                    ++meant.vocabulary["missing-attribute"];
                return "";
            default:
                break;
        }
        return " " + name + "=\"" + value + "\"";
    }

    // Sometimes a value as text inside the element, which is never read.
    std::string Text(Intended& meant) {
        if (Pick(0, 7) != 0)
            return "";
        ++meant.vocabulary["ignored-text"];
        return " " + Value("B") + " ";
    }

    std::string MultiChild(Intended& meant) {
        static const char* const kValues[] = {"0", "1", "yes", "否", " Off ", "2", "Y es"};
        const int pick = Pick(0, 7);
        if (pick == 7)
            return "";
        if (pick >= 5)
            ++meant.vocabulary["multichild-value"];
        return std::string(" multichild=\"") + kValues[pick] + "\"";
    }

    std::string RuleOneItem(Intended& meant) {
        ++meant.filings;
        std::string item = "<item" + Attribute("ysparent", Value("Y"), true, meant) +
                           Attribute("yschild", "S", true, meant) + MultiChild(meant) + ">" +
                           Text(meant);
        const int codes = Pick(0, 3);
        for (int c = 0; c < codes; ++c) {
            const bool counted = c + 1 == codes;
            item += "<qd" + Attribute("qdparent", Value("P"), counted, meant) +
                    Attribute("qdchild", "C", counted, meant) +
                    Attribute("qdbm", Value("B"), counted, meant) + ">" + Text(meant) + "</qd>";
        }
        return item + "</item>\n";
    }

    std::string RuleTwoItem(Intended& meant) {
        std::string list;
        const int pieces = Pick(0, 4);
        for (int p = 0; p < pieces; ++p) {
            const bool empty = Pick(0, 4) == 0;
            if (!empty)
                ++meant.filings;
            list += (p > 0 ? "," : "") + (empty ? std::string() : Value("B"));
        }
        std::string child;
        if (Pick(0, 7) == 0) {
            ++meant.vocabulary["ignored-element"];
            child = "<qd qdbm=\"" + Value("B") + "\"/>";
        }
        return "<item" + Attribute("ysparent", Value("Y"), true, meant) +
               Attribute("yschild", "S", true, meant) + " qdbm=\"" + list + "\">" + Text(meant) +
               child + "</item>\n";
    }

    // Now and then, each planted kind once: two keys that differ only in
    // width and case, a key one segment longer than the layout's, and in
    // rule two a lookalike of the catch-all.
    std::string Planted(Intended& meant) {
        const bool ruleTwo = meant.layout == "rule-two";
        std::string out;
        if (Pick(0, 1) == 1) {
            meant.filings += 2;
            if (ruleTwo) {
                out +=
                    "<item ysparent=\"ＱＷ\" yschild=\"S\" qdbm=\"bw1\"/>\n"
                    "<item ysparent=\"qw\" yschild=\"S\" qdbm=\"BW1\"/>\n";
                meant.sameKeys.emplace_back("ＱＷ;bw1", "qw;BW1");
            } else {
                out +=
                    "<item ysparent=\"Y\" yschild=\"S\"><qd qdparent=\"ＰＷ\" qdchild=\"c\" "
                    "qdbm=\"bw1\"/></item>\n"
                    "<item ysparent=\"Y\" yschild=\"S\"><qd qdparent=\"pw\" qdchild=\"C\" "
                    "qdbm=\"BW1\"/></item>\n";
                meant.sameKeys.emplace_back("ＰＷ;c;bw1", "pw;C;BW1");
            }
        }
        if (Pick(0, 1) == 1) {
            ++meant.filings;
            out += ruleTwo ? "<item ysparent=\"L;M\" yschild=\"S\" qdbm=\"B9\"/>\n"
                           : "<item ysparent=\"Y\" yschild=\"S\"><qd qdparent=\"L;M\" "
                             "qdchild=\"C\" qdbm=\"B9\"/></item>\n";
            meant.longer = ruleTwo ? "L;M;B9" : "L;M;C;B9";
        }
        if (ruleTwo && Pick(0, 1) == 1) {
            ++meant.filings;
            out += "<item ysparent=\"Y9\" yschild=\"S\" qdbm=\"OTHER\"/>\n";
            meant.lookalikes.push_back("Y9;OTHER");
        }
        return out;
    }

    std::mt19937 m_random;
};

TEST(RulelibDrift, CheckListAndDumpAgreeOnGeneratedFolders) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        qvtest::TempDir dir;
        const auto intended = FolderGenerator(seed).Write(dir);
        ExpectAgreement(Arg(dir), &intended);
    }
}

}  // namespace
