// SPDX-License-Identifier: MIT
// dump and diff write as they go: a rule-two item of N codes makes N
// entries that each show all N codes, so their output grows as N², and
// none of it may be held. Each piece handed to the output is at most one
// entry's (a line of the table, an object of the JSON), the pieces come
// before the end, and together they are the output the tool writes, JSON
// that parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "DiffCommand.h"
#include "DumpCommand.h"
#include "RulelibHarness.h"
#include "inspect/LoadedFolder.h"
#include "support/RuleDocument.h"

namespace {

using qvtest::Arg;

// One item of codes BT0001.. under one parent, as the layout of rule two.
std::string OneItemOfCodes(int codes, const char* yschild) {
    std::string list;
    for (int i = 1; i <= codes; ++i) {
        const std::string number = std::to_string(10000 + i).substr(1);
        list += (i > 1 ? "," : "") + std::string("BT") + number;
    }
    return qvtest::RuleDocument::RuleTwo().RuleTwoItem("站区性建筑", yschild, list).Utf8();
}

// The pieces a command handed to its output.
struct Pieces {
    std::vector<std::string> pieces;

    rulelib::OutputSink Sink() {
        return [this](std::string_view bytes) { pieces.emplace_back(bytes); };
    }
    std::string Whole() const {
        std::string whole;
        for (const std::string& piece : pieces)
            whole += piece;
        return whole;
    }
    std::size_t Largest() const {
        std::size_t largest = 0;
        for (const std::string& piece : pieces)
            largest = std::max(largest, piece.size());
        return largest;
    }
};

TEST(RulelibStreaming, DumpAndDiffHandEachEntryToTheOutputAsItIsMade) {
    constexpr int kCodes = 200;
    qvtest::TempDir dir;
    dir.Write("old/建筑规则二项目划分.qvgzk5", OneItemOfCodes(kCodes, "围墙"));
    dir.Write("new/建筑规则二项目划分.qvgzk5", OneItemOfCodes(kCodes, "围墙及大门"));
    const std::string oldFile = Arg(dir, "old/建筑规则二项目划分.qvgzk5");
    const std::string newFile = Arg(dir, "new/建筑规则二项目划分.qvgzk5");
    // The whole list of codes, which each entry shows (a changed one twice).
    const std::size_t listBytes = 7 * kCodes;

    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Row> rows = {
        {"dump", {"dump", oldFile}, 0},
        {"dump --json", {"dump", oldFile, "--json"}, 0},
        {"dump --csv", {"dump", oldFile, "--csv"}, 0},
        {"diff", {"diff", Arg(dir, "old"), Arg(dir, "new")}, 1},
        {"diff --json", {"diff", oldFile, newFile, "--json"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pieces out;
        int status = -1;
        if (row.args[0] == "dump") {
            rulelib::DumpOptions options;
            options.file = row.args[1];
            options.json = row.args.size() > 2 && row.args[2] == "--json";
            options.csv = row.args.size() > 2 && row.args[2] == "--csv";
            status = rulelib::DumpRuleFile(options, out.Sink());
        } else {
            rulelib::DiffOptions options;
            options.oldPath = row.args[1];
            options.newPath = row.args[2];
            options.json = row.args.size() > 3;
            status = rulelib::DiffRuleSets(options, out.Sink());
            inspect::ReleaseLeftFolders();
        }
        EXPECT_EQ(status, row.status);
        EXPECT_GE(out.pieces.size(), static_cast<std::size_t>(kCodes));
        EXPECT_LE(out.Largest(), listBytes * (row.args[0] == "diff" ? 2 : 1) + 1000);
        const auto tool = qvtest::Rulelib(row.args);
        EXPECT_EQ(tool.exitStatus, row.status);
        EXPECT_EQ(out.Whole(), tool.out);
        if (row.args.back() == "--json") {
            EXPECT_TRUE(nlohmann::json::accept(out.Whole()));
        }
    }
}

}  // namespace
