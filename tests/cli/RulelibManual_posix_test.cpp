// SPDX-License-Identifier: MIT
// The manual page, written from its source with the built tool's help and
// the table of check's codes filled in: it holds every command's help page
// exactly as "rulelib help COMMAND" prints it and every code of check with
// its severity, and man renders it without a warning.
#include <gtest/gtest.h>

#include <string>

#include "RulelibHarness.h"
#include "inspect/DiagnosticCodes.h"

namespace {

using qvtest::Rulelib;

// Roff text with the escapes of a verbatim block undone: "\-" is "-", "\e"
// a backslash and "\&" nothing.
std::string Unescaped(const std::string& roff) {
    std::string text;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] != '\\' || i + 1 == roff.size()) {
            text += roff[i];
            continue;
        }
        const char next = roff[++i];
        if (next == '-')
            text += '-';
        else if (next == 'e')
            text += '\\';
        else if (next != '&')
            text += std::string("\\") + next;
    }
    return text;
}

TEST(RulelibManual, HoldsTheHelpPageOfEveryCommand) {
    const std::string page = Unescaped(qvtest::ReadFileBytes(QV_RULELIB_MAN_PAGE));
    ASSERT_NE(page, "");
    EXPECT_NE(page.find("\n.SH SYNOPSIS\n.B rulelib\n"), std::string::npos);
    for (const std::string& command : qvtest::RulelibCommands()) {
        SCOPED_TRACE(command);
        const std::string heading = ".SS \"rulelib " + command + "\"\n.nf\n";
        const std::size_t start = page.find(heading);
        ASSERT_NE(start, std::string::npos);
        const std::size_t text = start + heading.size();
        const std::size_t end = page.find("\n.fi\n", text);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(page.substr(text, end + 1 - text), Rulelib({"help", command}).out);
    }
}

TEST(RulelibManual, ListsEveryCodeOfCheckWithItsSeverity) {
    const std::string page = Unescaped(qvtest::ReadFileBytes(QV_RULELIB_MAN_PAGE));
    for (const char* section :
         {"\n.SH \"INPUT ENCODINGS\"\n", "\n.SH \"EXIT STATUS\"\n", "\n.SH FILES\n",
          "\n.SH DIAGNOSTICS\n", "\n.SH EXAMPLES\n", "\n.SH \"SEE ALSO\"\n"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    const std::size_t diagnostics = page.find("\n.SH DIAGNOSTICS\n");
    for (const inspect::DiagnosticCode* row = inspect::DiagnosticCodesBegin();
         row != inspect::DiagnosticCodesEnd(); ++row) {
        const std::string entry = std::string("\n.TP\n.BR ") + row->code + " \" (" +
                                  inspect::SeverityName(row->severity) + ")\"\n";
        EXPECT_NE(page.find(entry, diagnostics), std::string::npos) << row->code;
    }
}

TEST(RulelibManual, RendersWithoutWarnings) {
    const auto man = qvtest::RunProcess(
        "/bin/sh",
        {"-c", "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \"$0\"", QV_RULELIB_MAN_PAGE}, "");
    EXPECT_EQ(man.exitStatus, 0);
    EXPECT_EQ(man.err, "");
    for (const std::string& command : qvtest::RulelibCommands())
        EXPECT_NE(man.out.find("Usage: rulelib " + command + " "), std::string::npos) << command;
}

}  // namespace
