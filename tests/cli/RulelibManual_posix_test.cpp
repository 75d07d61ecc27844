// SPDX-License-Identifier: MIT
// The manual page, written by help2man from the built tool: it holds every
// command's help page exactly as "rulelib help COMMAND" prints it, and man
// renders it without a warning.
#include <gtest/gtest.h>

#include <string>

#include "RulelibHarness.h"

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
