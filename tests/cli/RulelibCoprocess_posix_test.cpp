// SPDX-License-Identifier: MIT
// rulelib as a co-process whose reader goes away, with SIGPIPE as the
// default: the signal ends it quietly, as it ends other filters.
#include <gtest/gtest.h>

#include <csignal>

#include "Coprocess.h"

namespace {

TEST(RulelibCoprocess, AReaderThatGoesAwayEndsTheToolBySigpipe) {
    qvtest::Coprocess tool(QV_RULELIB_PATH, {"match", "x", "--json"});
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(tool.Write("x\n"));
    ASSERT_NE(tool.ReadLine(), "");
    tool.CloseOutput();
    EXPECT_TRUE(qvtest::WritesStopWithin(tool, 64 * 1024 * 1024));
    EXPECT_EQ(tool.Finish(), 128 + SIGPIPE);
    EXPECT_EQ(tool.Err(), "");
}

}  // namespace
