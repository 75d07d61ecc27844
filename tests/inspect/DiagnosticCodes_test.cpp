// SPDX-License-Identifier: MIT
// The table of diagnostic codes: each code in it is documented with its
// severity, and each code check reports on the sample rules and on a file
// of planted mistakes has its row, with the severity it is reported with.
#include "inspect/DiagnosticCodes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "CheckInBytes.h"
#include "framework/ClassLib.h"
#include "support/RuleDocument.h"

namespace {

using inspect::DiagnosticCode;

std::string Documentation() {
    std::ifstream file(QV_DIAGNOSTICS_DOC, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DiagnosticCodes, EveryCodeIsDocumentedWithItsSeverity) {
    const std::string doc = Documentation();
    ASSERT_FALSE(doc.empty()) << QV_DIAGNOSTICS_DOC;
    std::set<std::string> seen;
    for (const DiagnosticCode* row = inspect::DiagnosticCodesBegin();
         row != inspect::DiagnosticCodesEnd(); ++row) {
        SCOPED_TRACE(row->code);
        EXPECT_TRUE(seen.insert(row->code).second) << "a second row";
        EXPECT_FALSE(std::string(row->help).empty());
        const std::string line =
            "| `" + std::string(row->code) + "` | " + inspect::SeverityName(row->severity) + " |";
        EXPECT_NE(doc.find(line), std::string::npos) << "docs/check-diagnostics.md lacks " << line;
    }
}

void ExpectKnown(const inspect::FileReport& report) {
    for (const inspect::Diagnostic& d : report.diagnostics) {
        SCOPED_TRACE(d.code);
        const DiagnosticCode* row = inspect::FindDiagnosticCode(d.code);
        ASSERT_NE(row, nullptr) << "a code the table lacks";
        EXPECT_EQ(row->severity, d.severity);
    }
}

TEST(DiagnosticCodes, EveryCodeReportedIsInTheTable) {
    inspect::RuleFileChecker checker;
    ASSERT_EQ(checker.CheckPath(classlib::FromUtf8(QV_EXAMPLES_DIR)),
              inspect::RuleFileChecker::PathFound::Checked);
    ASSERT_GT(checker.Reports().size(), 5u);
    for (const inspect::FileReport& report : checker.Reports())
        ExpectKnown(report);
    ExpectKnown(qvtest::CheckInBytes(
        qvtest::RuleDocument("变电站工程", "安装")
            .Raw("<!-- rulelib-ignore nothing -->\n<item ysparent=\"A;B\"/><item/><item/>\n")
            .Utf8()));
}

}  // namespace
