// SPDX-License-Identifier: MIT
// rulelib check: per file what the library does with it, and the mistakes
// a rule author wants to hear about, each named by its line.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "RulelibHarness.h"

namespace {

using json = nlohmann::ordered_json;
using qvtest::Arg;
using qvtest::RuleDocument;
using qvtest::Rulelib;

// One file of the report: name, status, type, and "severity@line code" for
// each diagnostic with the words its message must hold.
struct ExpectedFile {
    // Relative to the folder that was checked; the test joins the two before it compares paths.
    std::string name;
    std::string status;
    // 0 in the rows for files that were not loaded, whatever the reason.
    int managerType;
    std::vector<std::pair<std::string, std::string>> diagnostics;
};

void WriteProblemFolder(const qvtest::TempDir& dir) {
    dir.Write("说明.txt", "");
    dir.Write("草稿.qvgzk5", RuleDocument::RuleOne().Utf8());
    dir.Write("坏项目划分.qvgzk5", RuleDocument::RuleOne().Undeclared().Raw("<item>\n").Utf8());
    dir.Write("土建项目划分.qvgzk5", RuleDocument("变电站工程", "土建").Utf8());
    dir.Write(
        "安装项目划分.qvgzk5",
        RuleDocument("变电站工程", "安装")
            .Raw(R"(<item ysparent="y" yschild="c"><qd qdparent="A" qdchild="B" qdbm="1"/></item>
<item ysparent="z" yschild="c"><qd qdparent="A" qdchild="B" qdbm="1"/></item>
<item ysparent="x" yschild="c"/>
<item ysparent="w" yschild="c">
  <qd qdparent="C" qdchild="D" qdbm="2"/>
  <qd qdparent="C" qdchild="E" qdbm="3"/>
</item>
<item ysparent="v" yschild="c"><qd qdparent="F;G" qdchild="H" qdbm=" 4"/></item>
)")
            .Utf8());
    dir.Write("安装规则二项目划分.qvgzk5", RuleDocument("通信站工程", "安装规则二")
                                               .Raw(R"(<item ysparent="P" yschild="c" qdbm="1，2"/>
<item ysparent="P" yschild="c" qdbm=",,"/>
<item ysparent="P" yschild="c" qdbm="5, 6"/>
<item ysparent="P" yschild="c" qdbm="7,8,7"/>
<item ysparent="P" yschild="c" qdbm="5"/>
<item ysparent="Q;R" yschild="c" qdbm="9"/>
)")
                                               .Utf8());
    dir.Write("建筑项目划分.qvgzk5", RuleDocument::RuleOne().Utf8());
    dir.Write("建筑项目划分副本.qvgzk5", RuleDocument::RuleOne().Utf8());
}

TEST(RulelibCheck, ReportsEveryFileWithWhatTheLibraryDoesAndLikelyMistakes) {
    qvtest::TempDir dir;
    WriteProblemFolder(dir);
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    EXPECT_EQ(run.exitStatus, 1) << "an unreadable file and an unknown category are errors";

    const std::vector<ExpectedFile> expected = {
        {"土建项目划分.qvgzk5",
         "unknown-category",
         0,
         {{"error@2 unknown-category", "nearest known category is \"变电站工程建筑\" (type 1)"}}},
        {"坏项目划分.qvgzk5", "unreadable", 0, {{"error@3 not-xml", "not readable as XML"}}},
        {"安装规则二项目划分.qvgzk5",
         "loaded",
         16,
         {{"info@2 loaded", "rule-two layout"},
          {"warning@3 code-separator-lookalike", "holds \"，\", which lookups read as \",\""},
          {"warning@4 no-code", "yields no code"},
          {"warning@5 trimmed-blanks", "\" 6\" has leading or trailing spaces"},
          {"warning@6 duplicate-code", "filed twice by this element's own list"},
          {"warning@7 duplicate-key", "replaces the one at line 5"},
          {"warning@8 extra-segments", "3 segments, not 2"}}},
        {"安装项目划分.qvgzk5",
         "loaded",
         2,
         {{"info@2 loaded", "rule-one layout"},
          {"warning@4 duplicate-key", "replaces the one at line 3"},
          {"warning@5 no-bill-code", "filed under the key \";;\""},
          {"warning@6 several-bill-codes", "only the last one (line 8) counts"},
          {"warning@10 extra-segments", "4 segments, not 3"},
          {"warning@10 trimmed-blanks", "\" 4\" has leading or trailing spaces"},
          {"warning@4 longer-keys-only", "only keys of at least 4 segments reach it"}}},
        {"建筑项目划分.qvgzk5", "loaded", 1, {{"info@2 loaded", "0 rule-one entries"}}},
        {"建筑项目划分副本.qvgzk5",
         "loaded",
         1,
         {{"info@2 loaded", "rule-one layout"},
          {"warning@0 category-not-selected",
           "also that of \"建筑项目划分.qvgzk5\", which a host is given"}}},
        {"草稿.qvgzk5", "skipped", 0, {{"info@0 skipped-name", "lacks \"项目划分\""}}},
        {"说明.txt", "skipped", 0, {{"info@0 skipped-extension", "the extension is \".txt\""}}},
    };
    const json files = json::parse(run.out)["files"];
    ASSERT_EQ(files.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedFile& want = expected[i];
        SCOPED_TRACE(want.name);
        const json& file = files[i];
        EXPECT_EQ(file["path"], Arg(dir, want.name));
        EXPECT_EQ(file["status"], want.status);
        EXPECT_EQ(file["managerType"], want.managerType);
        ASSERT_EQ(file["diagnostics"].size(), want.diagnostics.size()) << file.dump();
        for (std::size_t d = 0; d < want.diagnostics.size(); ++d) {
            const json& got = file["diagnostics"][d];
            EXPECT_EQ(got["severity"].get<std::string>() + "@" +
                          std::to_string(got["line"].get<int>()) + " " +
                          got["code"].get<std::string>(),
                      want.diagnostics[d].first);
            EXPECT_NE(got["message"].get<std::string>().find(want.diagnostics[d].second),
                      std::string::npos)
                << got["message"];
        }
    }
}

// Machine-written files often hold everything on one line: the elements
// that file one key are still told apart, by their number.
TEST(RulelibCheck, ElementsOnOneLineAreToldApartByNumber) {
    qvtest::TempDir dir;
    dir.Write("规则二项目划分.qvgzk5", RuleDocument::RuleTwo()
                                           .OneLine()
                                           .Raw(R"(<item ysparent="P" yschild="c" qdbm="1,2,1"/>)"
                                                R"(<item ysparent="P" yschild="c" qdbm="2"/>)")
                                           .Utf8());
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    const json diagnostics = json::parse(run.out)["files"][0]["diagnostics"];
    ASSERT_EQ(diagnostics.size(), 3u) << run.out;
    EXPECT_NE(diagnostics[1]["message"].get<std::string>().find("this element's own list"),
              std::string::npos);
    EXPECT_NE(
        diagnostics[2]["message"].get<std::string>().find("replaces the one at line 1 (item 1)"),
        std::string::npos)
        << diagnostics[2]["message"];
}

// The file's text in UTF-16 or UTF-32, one code unit per element of text.
template <class Unit>
std::string EncodedUnits(std::basic_string_view<Unit> text, bool littleEndian) {
    std::string bytes;
    for (const Unit unit : text) {
        for (std::size_t i = 0; i < sizeof(Unit); ++i) {
            // Picks which byte of the unit goes out next. For 站 (0x7AD9) little-endian order gives
            // D9 7A; big-endian order starts at sizeof(Unit) - 1 and gives 7A D9.
            const std::size_t byte = littleEndian ? i : sizeof(Unit) - 1 - i;
            // The unit is widened to 32 unsigned bits first, so that the shift, up to 24 for
            // UTF-32, is well defined for both unit types.
            bytes += static_cast<char>((static_cast<std::uint32_t>(unit) >> (8 * byte)) & 0xFF);
        }
    }
    return bytes;
}

// The plain overloads let callers pass a std::u16string or std::u32string, as WithUnit returns:
// template deduction would not look through the conversion to a string view.
std::string Encoded(std::u16string_view text, bool littleEndian) {
    return EncodedUnits(text, littleEndian);
}
std::string Encoded(std::u32string_view text, bool littleEndian) {
    return EncodedUnits(text, littleEndian);
}

std::string Item(std::string_view qdbm) {
    return "<item ysparent=\"Y\" yschild=\"Z\"><qd qdparent=\"A\" qdchild=\"B\" qdbm=\"" +
           std::string(qdbm) + "\"/></item>\n";
}

// One item on line 2, CR LF line ends; X marks where a row puts its unit.
constexpr std::u16string_view kWide16 =
    u"<rulelib xm=\"变电站工程\" lx=\"建筑\">\r\n<item ysparent=\"Y\" yschild=\"Z\"><qd "
    u"qdparent=\"A\" "
    u"qdchild=\"B\" qdbm=\"X\"/></item>\r\n</rulelib>\r\n";
constexpr std::u32string_view kWide32 =
    U"<rulelib xm=\"变电站工程\" lx=\"建筑\">\r\n<item ysparent=\"Y\" yschild=\"Z\"><qd "
    U"qdparent=\"A\" "
    U"qdchild=\"B\" qdbm=\"X\"/></item>\r\n</rulelib>\r\n";

// Replaces the first capital X, which the text must contain, since the result of find is used as
// an index unchecked. It works on a single unit so that a value no character has, such as a lone
// 0xD800, can be put in.
template <class Unit>
std::basic_string<Unit> WithUnit(std::basic_string_view<Unit> text, Unit unit) {
    std::basic_string<Unit> changed(text);
    changed[changed.find(static_cast<Unit>('X'))] = unit;
    return changed;
}

// What XML forbids but the loader reads all the same is an error at the
// line of the first violation, and the file still loads as it did; a file
// the loader reads in full, in the encoding it detects, gets no XML error.
TEST(RulelibCheck, WhatXmlForbidsIsAnErrorAtItsLine) {
    const auto undeclared = [](std::string_view prolog, std::string_view body) {
        return RuleDocument::RuleOne().Undeclared().Prolog(prolog).Raw(body).Utf8();
    };
    const std::string bom16le = "\xFF\xFE";
    const std::string bom32le("\xFF\xFE\0\0", 4);
    struct Case {
        const char* name;
        std::string bytes;
        int line;           // 0: no XML error
        const char* words;  // in the message
        int column = 0;     // where the parser stopped, in characters; 0: not asked
    };
    const std::vector<Case> cases = {
        {"nul_reference", RuleDocument::RuleOne().Raw(Item("BT1&#0;,BT2,BT3")).Utf8(), 3,
         "character reference: invalid character value 0", 74},
        {"second_root",
         RuleDocument::RuleOne().Raw(Item("BT1")).Utf8() +
             "<rulelib xm=\"变电站工程\" lx=\"安装\"/>\n",
         5, "Extra content at the end of the document"},
        {"surrogate_reference", RuleDocument::RuleOne().Raw(Item("&#xD800;")).Utf8(), 3,
         "invalid character value 55296"},
        {"reference_past_unicode", RuleDocument::RuleOne().Raw(Item("&#x110000;")).Utf8(), 3,
         "character reference out of bounds"},
        {"raw_control_character", RuleDocument::RuleOne().Raw(Item("BT\x01")).Utf8(), 3,
         "invalid character in attribute value"},
        {"stray_ampersand", RuleDocument::RuleOne().Raw(Item("中T1 & BT2")).Utf8(), 3,
         "entity reference: no name", 72},
        {"less_than_in_value", RuleDocument::RuleOne().Raw(Item("BT1<BT2")).Utf8(), 3,
         "Unescaped '<' not allowed"},
        {"bytes_not_utf8", RuleDocument::RuleOne().Raw(Item("BT\xC0\xAF")).Utf8(), 3,
         "the bytes 0xC0 0xAF 0x22 0x2F are not UTF-8"},
        {"duplicate_attribute",
         RuleDocument::RuleOne().Raw("<item>\n<qd qdbm=\"BT1\" qdbm=\"BT2\"/></item>\n").Utf8(), 4,
         "Attribute qdbm redefined"},
        {"undefined_entity", RuleDocument::RuleOne().Raw(Item("&bt;")).Utf8(), 3,
         "Entity 'bt' not defined"},
        {"utf16_lone_surrogate", bom16le + Encoded(WithUnit(kWide16, u'\xD800'), true), 2,
         "a lone surrogate U+D800"},
        {"utf16_cut_inside_a_unit", bom16le + Encoded(kWide16, true) + " ", 4,
         "ends inside a character"},
        {"utf32_past_unicode", bom32le + Encoded(WithUnit(kWide32, U'\x110000'), true), 2,
         "0x110000"},
        // Read in full as the loader detects them.
        {"utf8", RuleDocument::RuleOne().Raw(Item("BT1")).Utf8(), 0, ""},
        {"utf8_bom", "\xEF\xBB\xBF" + RuleDocument::RuleOne().Raw(Item("BT1")).Utf8(), 0, ""},
        {"utf16le_bom", bom16le + Encoded(kWide16, true), 0, ""},
        {"utf16be_bom", "\xFE\xFF" + Encoded(kWide16, false), 0, ""},
        {"utf16le_without_bom", Encoded(kWide16, true), 0, ""},
        {"utf32le_bom", bom32le + Encoded(kWide32, true), 0, ""},
        {"latin1_declared",
         undeclared("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", Item("BT\xE9")), 0, ""},
        {"utf16_declared_in_utf8",
         undeclared("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", Item("BT1")), 0, ""},
    };
    qvtest::TempDir dir;
    for (const Case& c : cases)
        dir.Write(std::string(c.name) + "项目划分.qvgzk5", c.bytes);
    const auto run = Rulelib({"check", Arg(dir), "--json"});
    EXPECT_EQ(run.exitStatus, 1);

    const json report = json::parse(run.out);
    std::map<std::string, json> byPath;
    for (const json& file : report["files"])
        byPath[file["path"].get<std::string>()] = file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json& file = byPath[Arg(dir, std::string(c.name) + "项目划分.qvgzk5")];
        std::vector<json> xmlErrors;
        for (const json& d : file["diagnostics"]) {
            if (d["message"].get<std::string>().find("XML error") != std::string::npos)
                xmlErrors.push_back(d);
        }
        if (c.line == 0) {
            EXPECT_TRUE(xmlErrors.empty()) << file.dump();
            continue;
        }
        EXPECT_EQ(file["status"], "loaded") << "the loader reads it all the same";
        ASSERT_EQ(xmlErrors.size(), 1u) << file.dump();
        EXPECT_EQ(xmlErrors[0]["severity"], "error");
        EXPECT_EQ(xmlErrors[0]["line"], c.line);
        if (c.column > 0) {
            EXPECT_EQ(xmlErrors[0]["column"], c.column);
        }
        EXPECT_NE(xmlErrors[0]["message"].get<std::string>().find(c.words), std::string::npos)
            << xmlErrors[0]["message"];
    }
}

// What a well-formed file declares but the library does not read (an
// encoding other than the one it reads the file in, an entity, an attribute
// default) is a warning of its own kind at the declaration, not an XML
// error; --strict fails on it. A mismatched end tag, which the loader
// cannot read past, names both tags.
TEST(RulelibCheck, DeclarationsTheLibraryDoesNotReadAreWarnings) {
    qvtest::TempDir dir;
    dir.Write("declared项目划分.qvgzk5",
              RuleDocument::RuleOne()
                  .Undeclared()
                  .Prolog("<?xml version=\"1.0\" encoding=\"FOO-BAR-9\"?>\n"
                          "<!DOCTYPE rulelib [\n<!ENTITY bt \"BT1\">\n"
                          "<!ATTLIST qd qdchild CDATA \"C\">\n]>\n")
                  .Raw(Item("&bt;"))
                  .Utf8());
    dir.Write("mismatch项目划分.qvgzk5",
              RuleDocument::RuleOne().Raw("<item>\n<qd qdbm=\"X\">\n</item>\n").Utf8());
    const auto run = Rulelib({"check", Arg(dir), "--strict", "--json"});
    EXPECT_EQ(run.exitStatus, 1);
    const json report = json::parse(run.out);
    std::map<std::string, json> byPath;
    for (const json& file : report["files"])
        byPath[file["path"].get<std::string>()] = file;

    struct Expected {
        const char* code;
        int line;
        int column;
        const char* words;
    };
    const Expected expected[] = {
        {"encoding-declaration", 1, 31, "\"FOO-BAR-9\", an encoding the library never reads"},
        {"ignored-declaration", 3, 0, "each reference to it reads as the text \"&bt;\""},
        {"ignored-declaration", 4, 0, "a default for the attribute \"qdchild\" of <qd>"},
    };
    std::vector<json> found;
    for (const json& d : byPath[Arg(dir, "declared项目划分.qvgzk5")]["diagnostics"]) {
        EXPECT_NE(d["code"], "xml-error") << d.dump();
        if (d["code"] == "encoding-declaration" || d["code"] == "ignored-declaration")
            found.push_back(d);
    }
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(found[i]["code"], expected[i].code);
        EXPECT_EQ(found[i]["severity"], "warning");
        EXPECT_EQ(found[i]["line"], expected[i].line);
        if (expected[i].column > 0) {
            EXPECT_EQ(found[i]["column"], expected[i].column);
        }
        EXPECT_NE(found[i]["message"].get<std::string>().find(expected[i].words), std::string::npos)
            << found[i]["message"];
    }

    const json& mismatch = byPath[Arg(dir, "mismatch项目划分.qvgzk5")]["diagnostics"][0];
    EXPECT_EQ(mismatch["code"], "not-xml");
    EXPECT_NE(mismatch["message"].get<std::string>().find(
                  "Opening and ending tag mismatch: qd line 4 and item"),
              std::string::npos)
        << mismatch["message"];
}

// The hint costs the product of the lengths, so only a text of up to 64
// units gets one; a message quotes a long text cut, with its length, so a
// file cannot drive the output's size.
TEST(RulelibCheck, OnlyShortCategoryTextsGetAHintAndLongOnesAreQuotedCut) {
    struct Case {
        std::size_t xmLength;  // "lx" is "建筑", 2 units
        bool hinted;
        const char* quoted;  // in the message
    };
    // The limit applies to both attributes together: 62 + 2 is 64 and gets a hint, 63 + 2 is 65
    // and does not. In an uncut quotation the closing quote stands right before "followed by"; in
    // a cut one the length comes between them.
    const Case cases[] = {
        {62, true, "\" followed by"},
        {63, false, "\" followed by"},
        {1000000, false, "…\" (1000000 characters) followed by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmLength);
        qvtest::TempDir dir;
        dir.Write("建筑项目划分.qvgzk5", RuleDocument(std::string(c.xmLength, 'x'), "建筑").Utf8());
        const auto run = Rulelib({"check", Arg(dir), "--json"});
        const std::string message =
            json::parse(run.out)["files"][0]["diagnostics"][0]["message"].get<std::string>();
        EXPECT_EQ(message.find("nearest known category") != std::string::npos, c.hinted) << message;
        // A failure prints only the start of the message, since a quotation that was not cut would
        // run to a million characters.
        EXPECT_NE(message.find(c.quoted), std::string::npos) << message.substr(0, 400);
        // A fixed bound for all three rows, so the output may not grow with the attribute.
        EXPECT_LT(run.out.size(), 2000u);
    }
}

TEST(RulelibCheck, StrictFailsOnWarningsAlone) {
    qvtest::TempDir clean;
    clean.Write("建筑项目划分.qvgzk5", RuleDocument::RuleOne()
                                           .Raw(R"(<item ysparent="Y" yschild="Z">)"
                                                R"(<qd qdparent="A" qdchild="B" qdbm="1"/></item>)")
                                           .Utf8());
    qvtest::TempDir warned;
    warned.Write("建筑项目划分.qvgzk5",
                 RuleDocument::RuleOne().Raw(R"(<item ysparent="x" yschild="y"/>)").Utf8());

    EXPECT_EQ(Rulelib({"check", Arg(clean), "--strict"}).exitStatus, 0);
    EXPECT_EQ(Rulelib({"check", Arg(warned)}).exitStatus, 0);
    EXPECT_EQ(Rulelib({"check", Arg(warned), "--strict"}).exitStatus, 1);
}

// Each diagnostic is one line editors and CI systems pick up:
// FILE:LINE:COLUMN: severity: message [code], FILE: for the whole file, the
// column that of the element's "<" counted in characters; a summary last.
TEST(RulelibCheck, TextDiagnosticsAreOneALineWithPositionAndCode) {
    qvtest::TempDir dir;
    dir.Write("说明.txt", "");
    dir.Write(
        "建筑项目划分.qvgzk5",
        "<rulelib xm=\"变电站工程\" lx=\"建筑\">\n"
        "  <item ysparent=\"a\" yschild=\"b\"><qd qdparent=\"\" qdchild=\"\" qdbm=\"1\"/></item> "
        "<item ysparent=\"a\" yschild=\"b\"><qd qdparent=\"\" qdchild=\"\" qdbm=\"1\"/></item>\n"
        "</rulelib>\n");
    const auto run = Rulelib({"check", Arg(dir)});
    EXPECT_EQ(run.exitStatus, 0);
    const std::string file = Arg(dir, "建筑项目划分.qvgzk5");
    EXPECT_EQ(run.out,
              file +
                  ":1:1: info: category \"变电站工程建筑\" (type 1), rule-one layout (\"lx\" "
                  "lacks \"规则二\"): 1 rule-one entry [loaded]\n" +
                  file +
                  ":2:79: warning: the key \";;1\" is filed again: this element replaces the "
                  "one at line 2 (item 1) [duplicate-key]\n" +
                  Arg(dir, "说明.txt") +
                  ": info: skipped: the extension is \".txt\"; rule files end in \".qvgzk5\" "
                  "[skipped-extension]\n"
                  "2 files: 1 loaded, 1 skipped, 0 unreadable, 0 of unknown category; 0 errors, 1 "
                  "warning\n");
}

// Files and folders alike, in the order given: a file is taken or skipped
// as its folder's load would, and the JSON summary counts them all.
TEST(RulelibCheck, ChecksFilesAndFoldersInTheOrderGiven) {
    qvtest::TempDir dir;
    qvtest::TempDir folder;
    folder.Write("建筑项目划分.qvgzk5", RuleDocument("变电站工程", "建筑").Utf8());
    folder.Write("说明.txt", "");
    folder.MakeFolder("旧项目划分.qvgzk5");
    dir.Write("安装规则二项目划分.qvgzk5", RuleDocument("通信站工程", "安装规则二").Utf8());
    dir.Write("草稿.qvgzk5", RuleDocument("变电站工程", "土建").Utf8());
    const auto run = Rulelib({"check", Arg(dir, "草稿.qvgzk5"), Arg(folder),
                              Arg(dir, "安装规则二项目划分.qvgzk5"), "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const json report = json::parse(run.out);
    std::vector<std::string> seen;
    for (const json& file : report["files"]) {
        seen.push_back(file["path"].get<std::string>() + " " + file["status"].get<std::string>() +
                       " " + file["layout"].get<std::string>() + " " +
                       file["diagnostics"][0]["code"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        Arg(dir, "草稿.qvgzk5") + " skipped  skipped-name",
                        Arg(folder, "旧项目划分.qvgzk5") + " skipped  rule-file-not-a-file",
                        Arg(folder, "建筑项目划分.qvgzk5") + " loaded rule-one loaded",
                        Arg(folder, "说明.txt") + " skipped  skipped-extension",
                        Arg(dir, "安装规则二项目划分.qvgzk5") + " loaded rule-two loaded",
                    }));
    EXPECT_EQ(report["summary"],
              json::parse(R"({"files":5,"loaded":2,"skipped":3,"unreadable":0,)"
                          R"("unknown-category":0,"errors":0,"warnings":1,"ignored":0})"));
}

// A path that names nothing fails the whole run: each one is named on
// standard error, and no partial report is written.
TEST(RulelibCheck, MissingPathsAreNamedAndNothingIsReported) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    // A folder that could be checked stands between the two missing paths. It must not produce a
    // report, and the first missing path must not keep the second from being named.
    const auto run =
        Rulelib({"check", Arg(dir, "无.qvgzk5"), Arg(dir), Arg(dir, "无此文件夹"), "--json"});
    // Distinct from 1, which stands for errors found in files that were checked.
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\"" + Arg(dir, "无.qvgzk5") + "\": it does not exist"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\"" + Arg(dir, "无此文件夹") + "\": it does not exist"),
              std::string::npos)
        << run.err;
}

// A file the library refuses to read for its size says so; the refusal
// comes from the size the system reports, so the sparse file is never read.
TEST(RulelibCheck, AFileTooLargeToReadIsAnError) {
    qvtest::TempDir dir;
    const std::string name = "建筑项目划分.qvgzk5";
    // resize_file needs an existing file, so an empty one is created first and then stretched to
    // 1073741825 bytes, one more than 1 GiB.
    dir.Write(name, "");
    std::filesystem::resize_file(qvtest::Utf8Path(Arg(dir, name)), (std::uintmax_t{1} << 30) + 1);
    const auto run = Rulelib({"check", Arg(dir, name), "--json"});
    EXPECT_EQ(run.exitStatus, 1);
    const json file = json::parse(run.out)["files"][0];
    EXPECT_EQ(file["status"], "unreadable");
    // The size is the only complaint; with no content read there is nothing to say about XML or
    // category.
    ASSERT_EQ(file["diagnostics"].size(), 1u) << file.dump();
    EXPECT_EQ(file["diagnostics"][0]["code"], "too-large");
}

}  // namespace
