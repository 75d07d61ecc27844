// SPDX-License-Identifier: MIT
// A rule file cut off at any byte (a failed copy) must never load as a part
// of itself: the host would price with rules silently missing. Each prefix
// of each sample file loads either exactly as the whole file or as nothing
// (type 0, no entry).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostileLoad.h"
#include "support/TempDir.h"

namespace {

TEST(TruncatedFile, EveryPrefixOfEverySampleLoadsWholeOrNotAtAll) {
    int samples = 0;
    int readable = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(qvtest::Utf8Path(QV_EXAMPLES_DIR))) {
        if (file.path().extension() != ".qvgzk5")
            continue;
        ++samples;
        const std::string bytes = qvtest::ReadFileBytes(file.path());
        SCOPED_TRACE(file.path().filename().u8string());
        const std::string whole = qvtest::LoadBytes(bytes);
        int wholeLoads = 0;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::string loaded = qvtest::LoadBytes(std::string_view(bytes).substr(0, length));
            if (loaded == whole) {
                ++wholeLoads;
                continue;
            }
            ASSERT_EQ(loaded, qvtest::Unreadable()) << "prefix of " << length << " bytes";
        }
        // Only a cut in the blanks after the root's end can keep everything
        // (the sample of no known category loads as nothing, cut or not).
        if (whole != qvtest::Unreadable()) {
            ++readable;
            EXPECT_LE(wholeLoads, 2);
        }
    }
    EXPECT_EQ(samples, 8);
    EXPECT_EQ(readable, 7);
}

}  // namespace
