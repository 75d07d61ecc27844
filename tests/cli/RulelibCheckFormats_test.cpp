// SPDX-License-Identifier: MIT
// rulelib check for CI systems and editors: the SARIF and annotation forms,
// column units, a document on standard input, and what --quiet, --ignore
// and rulelib-ignore comments leave out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Annotations.h"
#include "RulelibHarness.h"
#include "SarifLog.h"
#include "inspect/DiagnosticCodes.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

TEST(RulelibCheckFormats, AnnotationsEscapeWhatWouldEndAValueOrTheCommand) {
    const struct {
        const char* text;
        const char* message;
        const char* property;
    } kCases[] = {
        {"plain 中文", "plain 中文", "plain 中文"},
        {"100%", "100%25", "100%25"},
        {"%25 stays itself", "%2525 stays itself", "%2525 stays itself"},
        {"a\r\nb\nc\rd", "a%0D%0Ab%0Ac%0Dd", "a%0D%0Ab%0Ac%0Dd"},
        {"k: v, w", "k: v, w", "k%3A v%2C w"},
        {"::error ::", "::error ::", "%3A%3Aerror %3A%3A"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rulelib::AnnotationMessage(c.text), c.message);
        EXPECT_EQ(rulelib::AnnotationProperty(c.text), c.property);
    }
}

// Line 3 holds two items with one key, the key holding "%", ",", ":" and a
// line end; the second starts after "中" (3 bytes) and "😀" (2 UTF-16 units,
// 4 bytes).
std::string DuplicateOnAWideLine() {
    const std::string item =
        R"(<item ysparent="中😀" yschild="B"><qd qdparent="P" qdchild="a%b,c:d&#10;e" qdbm="1"/></item>)";
    return RuleDocument("变电站工程", "安装").Raw(item + item + "\n").Utf8();
}

constexpr int kCharacters = 91;  // the second item's column in each unit
constexpr int kUtf16Units = 92;
constexpr int kBytes = 96;

TEST(RulelibCheckFormats, AnnotationsCarryFileLineColumnAndCode) {
    qvtest::TempDir dir;
    dir.Write("安装,项目划分.qvgzk5", DuplicateOnAWideLine());
    const auto run =
        Rulelib({"check", "--format", "github", "--column-unit", "byte", Arg(dir), "--strict"});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string file = rulelib::AnnotationProperty(Arg(dir, "安装,项目划分.qvgzk5"));
    EXPECT_EQ(
        run.out,
        "::notice file=" + file +
            ",line=2,col=1,title=loaded::category \"变电站工程安装\" "
            "(type 2), rule-one layout (\"lx\" lacks \"规则二\"): 1 rule-one entry\n"
            "::warning file=" +
            file + ",line=3,col=" + std::to_string(kBytes) +
            ",title=duplicate-key::the key \"P;a%25b,c:d%0Ae;1\" is filed again: this element "
            "replaces the one at line 3 (item 1)\n");
}

TEST(RulelibCheckFormats, ColumnsCountInTheUnitAsked) {
    qvtest::TempDir dir;
    dir.Write("安装项目划分.qvgzk5", DuplicateOnAWideLine());
    const struct {
        const char* unit;
        int column;
    } kCases[] = {{"character", kCharacters}, {"utf-16", kUtf16Units}, {"byte", kBytes}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unit);
        const auto text = Rulelib({"check", "--column-unit", c.unit, Arg(dir)});
        EXPECT_NE(text.out.find(":3:" + std::to_string(c.column) + ": warning:"), std::string::npos)
            << text.out;
        const auto report = json::parse(
            Rulelib({"check", "--format", "json", "--column-unit", c.unit, Arg(dir)}).out);
        EXPECT_EQ(report["files"][0]["diagnostics"][1]["column"], c.column);
    }
    EXPECT_NE(Rulelib({"check", Arg(dir)}).out.find(":3:" + std::to_string(kCharacters) + ":"),
              std::string::npos)
        << "characters by default";
}

TEST(RulelibCheckFormats, ArtifactUrisAreRelativeReferencesOrFileUris) {
    const struct {
        const char* path;
        const char* uri;
    } kCases[] = {
        {"rules/a.qvgzk5", "rules/a.qvgzk5"},
        {"/work/rules/a b%.qvgzk5", "file:///work/rules/a%20b%25.qvgzk5"},
        {"规则/a#1?.qvgzk5", "%E8%A7%84%E5%88%99/a%231%3F.qvgzk5"},
        {"a:b", "a%3Ab"},
        {"-", "-"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(rulelib::ArtifactUri(c.path), c.uri) << c.path;
}

TEST(RulelibCheckFormats, SarifHasARuleForEveryCodeAndAResultForEveryDiagnostic) {
    qvtest::TempDir dir;
    dir.Write("安装项目划分.qvgzk5", DuplicateOnAWideLine());
    dir.Write("说明 1.txt", "");
    for (const char* unit : {"character", "utf-16"}) {
        SCOPED_TRACE(unit);
        const auto run =
            Rulelib({"check", "--format", "sarif", "--column-unit", unit, Arg(dir), "--quiet"});
        EXPECT_EQ(run.exitStatus, 0);
        const json log = json::parse(run.out);
        EXPECT_EQ(log["version"], "2.1.0");
        ASSERT_EQ(log["runs"].size(), 1u);
        const json& sarifRun = log["runs"][0];
        const json& rules = sarifRun["tool"]["driver"]["rules"];
        ASSERT_EQ(rules.size(), inspect::DiagnosticCodeCount());
        EXPECT_EQ(rules[inspect::DiagnosticCodeIndex("duplicate-key")]["id"], "duplicate-key");
        EXPECT_EQ(sarifRun["columnKind"],
                  std::string(unit) == "utf-16" ? "utf16CodeUnits" : "unicodeCodePoints");
        const json& results = sarifRun["results"];
        ASSERT_EQ(results.size(), 1u) << "--quiet leaves the infos out: " << run.out;
        const json& result = results[0];
        EXPECT_EQ(result["ruleId"], "duplicate-key");
        EXPECT_EQ(rules[result["ruleIndex"].get<std::size_t>()]["id"], "duplicate-key");
        EXPECT_EQ(result["level"], "warning");
        const json& location = result["locations"][0]["physicalLocation"];
        EXPECT_EQ(location["region"]["startLine"], 3);
        EXPECT_EQ(location["region"]["startColumn"],
                  std::string(unit) == "utf-16" ? kUtf16Units : kCharacters);
        const std::string uri = location["artifactLocation"]["uri"];
        EXPECT_NE(uri.find("%E5%AE%89%E8%A3%85"), std::string::npos) << uri;  // "安装"
    }
    const auto bytes = Rulelib({"check", "--format", "sarif", "--column-unit", "byte", Arg(dir)});
    EXPECT_EQ(bytes.exitStatus, 2);
    EXPECT_NE(bytes.err.find("--column-unit byte cannot be used with --format sarif"),
              std::string::npos)
        << bytes.err;
    EXPECT_TRUE(bytes.out.empty());
}

TEST(RulelibCheckFormats, StandardInputIsOneDocumentNamedAsAsked) {
    const std::string document = DuplicateOnAWideLine();
    const struct {
        std::vector<std::string> args;
        const char* path;
        const char* status;
        const char* firstCode;
    } kCases[] = {
        {{"-"}, "-", "loaded", "loaded"},
        {{"--stdin-filename", "rules/安装项目划分.qvgzk5", "-"},
         "rules/安装项目划分.qvgzk5",
         "loaded",
         "loaded"},
        {{"--stdin-filename", "安装项目划分.xml", "-"},
         "安装项目划分.xml",
         "skipped",
         "skipped-extension"},
        {{"--stdin-filename", "安装.qvgzk5", "-"}, "安装.qvgzk5", "skipped", "skipped-name"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> args = {"check", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = Rulelib(args, document);
        const json file = json::parse(run.out)["files"][0];
        EXPECT_EQ(file["path"], c.path);
        EXPECT_EQ(file["status"], c.status);
        EXPECT_EQ(file["diagnostics"][0]["code"], c.firstCode);
    }
    const auto broken = Rulelib({"check", "-"}, "<rulelib xm=\"变电站工程\" lx=\"安装\">");
    EXPECT_EQ(broken.exitStatus, 1);
    EXPECT_EQ(broken.out.rfind("-:1:", 0), 0u) << broken.out;
    EXPECT_NE(broken.out.find("[not-xml]"), std::string::npos) << broken.out;
}

TEST(RulelibCheckFormats, OptionsThatContradictAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } kCases[] = {
        {{"check", "-", "-"}, "give \"-\" only once"},
        {{"check", "--stdin-filename", "a项目划分.qvgzk5", QV_EXAMPLES_DIR}, "no \"-\" was given"},
        {{"check", "--ignore", "duplicate-key,duplicate-kee", QV_EXAMPLES_DIR},
         "\"duplicate-kee\": it is no diagnostic code of check; did you mean \"duplicate-key\"?"},
        {{"check", "--ignore", "not-xml", QV_EXAMPLES_DIR},
         "\"not-xml\": it is the code of an error"},
        {{"check", "--json", "--format", "json", QV_EXAMPLES_DIR}, ""},
        {{"check", "--format", "xml", QV_EXAMPLES_DIR}, ""},
        {{"check", "--column-unit", "utf-8", QV_EXAMPLES_DIR}, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const auto run = Rulelib(c.args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// The sample rules' warnings, left out by code and by a comment in the file:
// --strict then counts what is left.
TEST(RulelibCheckFormats, IgnoredWarningsNoLongerFailStrict) {
    qvtest::TempDir dir;
    dir.Write(
        "安装项目划分.qvgzk5",
        RuleDocument("变电站工程", "安装")
            .Raw(R"(<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1"/></item>
<!-- rulelib-ignore duplicate-key -->
<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1"/></item>
<item ysparent="C" yschild="B"/>
)")
            .Utf8());
    const auto strict = Rulelib({"check", "--strict", Arg(dir)});
    EXPECT_EQ(strict.exitStatus, 1) << strict.out;
    EXPECT_NE(strict.out.find("0 errors, 1 warning, 1 ignored\n"), std::string::npos) << strict.out;
    EXPECT_NE(strict.out.find("[no-bill-code]"), std::string::npos);

    const auto ignored = Rulelib({"check", "--strict", "--ignore", "no-bill-code", Arg(dir)});
    EXPECT_EQ(ignored.exitStatus, 0) << ignored.out;
    EXPECT_NE(ignored.out.find("[loaded]"), std::string::npos);

    const auto quiet =
        Rulelib({"check", "--strict", "--quiet", "--ignore=no-bill-code", Arg(dir), "--json"});
    EXPECT_EQ(quiet.exitStatus, 0);
    const json report = json::parse(quiet.out);
    EXPECT_TRUE(report["files"][0]["diagnostics"].empty()) << quiet.out;
    EXPECT_EQ(report["summary"]["ignored"], 2);
}

}  // namespace
