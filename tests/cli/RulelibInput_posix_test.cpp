// SPDX-License-Identifier: MIT
// Standard input that cannot be read at all: a folder given as standard
// input fails its first read (EISDIR). That is no empty list of keys: the
// tool names the reason and exits 2 instead of reporting a complete run.
#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"

namespace {

TEST(RulelibInput, AFolderAsStandardInputIsAReadErrorNotAnEmptyInput) {
    const std::string samples = QV_EXAMPLES_DIR;
    const auto run = qvtest::RunProcess(
        "/bin/sh",
        {"-c", "exec \"$0\" find \"$1\" --type 1 --one --json < \"$1\"", QV_RULELIB_PATH, samples},
        "");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "rulelib: cannot read standard input: Is a directory\n");
}

}  // namespace
