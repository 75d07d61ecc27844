// SPDX-License-Identifier: MIT
// What check leaves out of a report: the codes --ignore names, what a
// rulelib-ignore comment silences (the element after it and all it holds;
// the whole file before the root), and with --quiet the infos. Errors stay.
#include "inspect/DiagnosticFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "CheckInBytes.h"
#include "support/RuleDocument.h"

namespace {

using inspect::DiagnosticFilter;
using qvtest::CheckInBytes;
using qvtest::CodesAndLines;
using qvtest::RuleDocument;

std::string Filtered(const std::string& bytes, const DiagnosticFilter& filter,
                     std::size_t* ignored = nullptr) {
    inspect::FileReport report = CheckInBytes(bytes);
    filter.Apply(report);
    if (ignored)
        *ignored = report.ignored;
    return CodesAndLines(report);
}

// Line 3: an item with a trimmed bill code; 4: the comment; 5-7: an item
// that repeats line 3's key, whose bill-code element (line 6) holds the
// trimmed code; 8: the same again, after the element the comment stands
// before.
const std::string kCommented =
    RuleDocument("变电站工程", "安装")
        .Raw(R"(<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1 "/></item>
<!-- rulelib-ignore duplicate-key,trimmed-blanks -->
<item ysparent="A" yschild="B">
  <qd qdparent="P" qdchild="Q" qdbm="1 "/>
</item>
<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1 "/></item>
)")
        .Utf8();

TEST(DiagnosticFilter, ACommentSilencesItsCodesInTheNextElementAndWhatItHolds) {
    std::size_t ignored = 0;
    EXPECT_EQ(Filtered(kCommented, DiagnosticFilter(), &ignored),
              "loaded@2 trimmed-blanks@3 duplicate-key@8 trimmed-blanks@8");
    EXPECT_EQ(ignored, 2u) << "line 5's duplicate key and line 6's trimmed code";
}

TEST(DiagnosticFilter, ACommentBeforeTheRootSilencesTheWholeFile) {
    const std::string bytes =
        RuleDocument("变电站工程", "安装")
            .Prolog("<!-- rulelib-ignore  trimmed-blanks loaded -->\n")
            .Raw(R"(<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1 "/></item>
<item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1 "/></item>
)")
            .Utf8();
    EXPECT_EQ(Filtered(bytes, DiagnosticFilter()), "duplicate-key@5");
}

// On one line the element's extent, not the line, bounds the comment.
TEST(DiagnosticFilter, OnOneLineOnlyTheNextElementIsSilenced) {
    const std::string bytes =
        RuleDocument("变电站工程", "安装")
            .OneLine()
            .Raw(
                R"(<!-- rulelib-ignore trimmed-blanks --><item ysparent="A" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="1 "/></item><item ysparent="C" yschild="B"><qd qdparent="P" qdchild="Q" qdbm="2 "/></item>)")
            .Utf8();
    const inspect::FileReport report = CheckInBytes(bytes);
    inspect::FileReport filtered = report;
    DiagnosticFilter().Apply(filtered);
    ASSERT_EQ(filtered.ignored, 1u) << CodesAndLines(report);
    ASSERT_EQ(filtered.diagnostics.size(), 2u);
    EXPECT_STREQ(filtered.diagnostics[1].code, "trimmed-blanks");
    EXPECT_GT(filtered.diagnostics[1].column, report.diagnostics[1].column)
        << "the second item's warning stays, the first's goes";
}

TEST(DiagnosticFilter, CommentsThatCannotSilenceSaySo) {
    const struct {
        const char* comment;
        const char* diagnostics;  // of the report, nothing filtered
        const char* message;      // what the first ignore-comment says
    } kCases[] = {
        {"<!-- rulelib-ignore -->", "loaded@2 ignore-comment@3 trimmed-blanks@4", "names no code"},
        {"<!-- rulelib-ignore , -->", "loaded@2 ignore-comment@3 trimmed-blanks@4",
         "names no code"},
        {"<!-- rulelib-ignore trimmed-blank trimmed-blanks -->", "loaded@2 ignore-comment@3",
         "cannot silence \"trimmed-blank\": it is no diagnostic code of check"},
        {"<!-- rulelib-ignore not-xml -->", "loaded@2 ignore-comment@3 trimmed-blanks@4",
         "cannot silence \"not-xml\": it is the code of an error"},
        {"<!-- rulelib-ignored trimmed-blanks -->", "loaded@2 trimmed-blanks@4", ""},
        {"<!-- see rulelib-ignore trimmed-blanks -->", "loaded@2 trimmed-blanks@4", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.comment);
        const std::string bytes =
            RuleDocument("变电站工程", "安装")
                .Raw(std::string(c.comment) +
                     "\n<item ysparent=\"A\" yschild=\"B\"><qd qdparent=\"P\" qdchild=\"Q\" "
                     "qdbm=\"1 \"/></item>\n")
                .Utf8();
        std::size_t ignored = 0;
        EXPECT_EQ(Filtered(bytes, DiagnosticFilter(), &ignored), c.diagnostics);
        const inspect::FileReport report = CheckInBytes(bytes);
        if (*c.message != '\0') {
            // In line order the root's loaded info comes first.
            ASSERT_GE(report.diagnostics.size(), 2u);
            const inspect::Diagnostic& first = report.diagnostics[1];
            EXPECT_STREQ(first.code, "ignore-comment");
            EXPECT_NE(first.message.find(c.message), std::string::npos) << first.message;
            EXPECT_EQ(first.column, 1);
        }
    }
}

TEST(DiagnosticFilter, IgnoredCodesMustBeCodesOfWarningsOrInfos) {
    const struct {
        const char* list;
        const char* error;  // what the usage error names; empty: accepted
    } kCases[] = {
        {"duplicate-key", ""},
        {"duplicate-key,loaded", ""},
        {"duplicate-kee", "\"duplicate-kee\": it is no diagnostic code of check"},
        {"loaded,,duplicate-key", "\"\": it is no diagnostic code"},
        {"xml-error", "\"xml-error\": it is the code of an error"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.list);
        DiagnosticFilter filter;
        const auto error = filter.IgnoreCodes(c.list);
        if (*c.error == '\0') {
            EXPECT_FALSE(error) << error->message;
        } else {
            ASSERT_TRUE(error);
            EXPECT_NE(error->message.find(c.error), std::string::npos) << error->message;
        }
    }
}

TEST(DiagnosticFilter, IgnoreAndQuietLeaveErrorsAlone) {
    DiagnosticFilter filter;
    ASSERT_FALSE(filter.IgnoreCodes("duplicate-key"));
    std::size_t ignored = 0;
    EXPECT_EQ(Filtered(kCommented, filter, &ignored), "loaded@2 trimmed-blanks@3 trimmed-blanks@8");
    EXPECT_EQ(ignored, 3u);
    filter.SetQuiet(true);
    EXPECT_EQ(Filtered(kCommented, filter), "trimmed-blanks@3 trimmed-blanks@8") << "no info";

    const std::string broken = RuleDocument("变电站工程", "土建").Raw("<item/>\n").Utf8();
    EXPECT_EQ(Filtered(broken, filter), "unknown-category@2") << "an error stays";
}

}  // namespace
