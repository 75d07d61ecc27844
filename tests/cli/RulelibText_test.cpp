// The text output, for people: aligned by display width, Chinese text
// taking two columns a character. One listing is pinned as a golden file.
#include <gtest/gtest.h>

#include <string>

#include "RulelibHarness.h"

namespace {

using qvtest::Rulelib;

TEST(RulelibText, ListOfTheSampleLibraryMatchesTheGoldenFile) {
    const auto run = Rulelib({"list", QV_EXAMPLES_DIR});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string golden =
        qvtest::ReadFileBytes(qvtest::Utf8Path(QV_TEST_DATA_DIR "/list_examples.txt"));
    ASSERT_FALSE(golden.empty()) << "golden file missing";
    EXPECT_EQ(run.out, golden);
}

}  // namespace
