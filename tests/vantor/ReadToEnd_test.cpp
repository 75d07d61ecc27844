// SPDX-License-Identifier: MIT
#include "platform/vantor/ReadToEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/AllocationSweep.h"

namespace {

using vantor::os::FileBytes;
using vantor::os::ReadToEnd;

// A file of length bytes ('a', 'b', ... repeating) handed out in pieces of
// at most piece bytes.
struct FakeFile {
    std::uint64_t length;
    std::size_t piece = 1000;
    std::uint64_t offset = 0;
    int calls = 0;

    long long operator()(unsigned char* buffer, std::size_t room) {
        ++calls;
        const std::uint64_t left = length - offset;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(
            left, std::min<std::uint64_t>(room, static_cast<std::uint64_t>(piece))));
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<unsigned char>('a' + (offset + i) % 26);
        offset += n;
        return static_cast<long long>(n);
    }
};

constexpr std::uint64_t kEndless = UINT64_MAX;

bool HoldsFakeContent(const FileBytes& bytes, std::uint64_t length) {
    if (!bytes.data || bytes.size != length)
        return false;
    for (std::size_t i = 0; i < bytes.size; ++i) {
        if (bytes.data[i] != 'a' + i % 26)
            return false;
    }
    return true;
}

// The ceiling is checked against the reported size before anything is
// read, and against the bytes read, whatever the hint said: an endless file
// reporting 0 (as /proc/self/pagemap does) is read no further than the
// ceiling and one byte, then refused.
TEST(ReadToEnd, ContentPastTheCeilingIsRefused) {
    constexpr std::uint64_t kCeiling = 10000;
    const struct {
        const char* what;
        std::uint64_t hint;
        std::uint64_t length;
        bool read;
    } kCases[] = {
        {"exactly the ceiling, reported", kCeiling, kCeiling, true},
        {"exactly the ceiling, reported as 0", 0, kCeiling, true},
        {"grows while read, up to the ceiling", 100, kCeiling, true},
        {"shorter than reported", 5000, 10, true},
        {"empty", 0, 0, true},
        {"one byte past, reported", kCeiling + 1, kCeiling + 1, false},
        {"one byte past, reported as 0", 0, kCeiling + 1, false},
        {"grows past the ceiling while read", 100, kCeiling + 1, false},
        {"endless, reported as 0", 0, kEndless, false},
        {"endless, reported huge", kEndless, kEndless, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeFile file{c.length};
        FileBytes bytes;
        EXPECT_EQ(ReadToEnd(c.hint, file, bytes, kCeiling), c.read);
        EXPECT_LE(file.offset, kCeiling + 1);
        EXPECT_EQ(bytes.tooLarge, !c.read);
        if (!c.read) {
            EXPECT_EQ(bytes.data, nullptr);
            EXPECT_EQ(bytes.size, 0u);
            continue;
        }
        EXPECT_TRUE(HoldsFakeContent(bytes, c.length));
    }
}

// The size reported is only a hint: a file that reports 0 (as files under
// /proc do) or grows while it is read is read to its end, and a buffer
// that cannot grow raises std::bad_alloc and keeps nothing.
TEST(ReadToEnd, ReadsPastTheReportedSizeAndRaisesBadAllocWhenTheBufferCannotGrow) {
    constexpr std::uint64_t kLength = 20000;
    const struct {
        const char* what;
        std::uint64_t sizeHint;
        std::size_t piece;
        long points;  // the first buffer and each growth
    } cases[] = {
        {"reported size 0", 0, 20000, 4},
        {"grows while read", 100, 700, 9},
        {"reported size exact", kLength, 4096, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                FileBytes bytes;
                bool read = false;
                const auto readAll = [&] {
                    FakeFile file{kLength, c.piece};
                    read = ReadToEnd(c.sizeHint, file, bytes);
                };
                if (attempt.Run(readAll)) {
                    EXPECT_EQ(bytes.data, nullptr);
                    readAll();
                }
                EXPECT_TRUE(read);
                return HoldsFakeContent(bytes, kLength);
            });
        EXPECT_EQ(points, c.points);
    }
}

TEST(ReadToEnd, ReportedSizePastTheCeilingIsRefusedUnread) {
    FakeFile file{kEndless};
    FileBytes bytes;
    EXPECT_FALSE(ReadToEnd(vantor::os::kMaxFileBytes + 1, file, bytes));
    EXPECT_TRUE(bytes.tooLarge);
    EXPECT_EQ(file.calls, 0);
}

TEST(ReadToEnd, ReadErrorLeavesNothing) {
    int calls = 0;
    const auto failing = [&calls](unsigned char* buffer, std::size_t) -> long long {
        if (calls++ == 0) {
            buffer[0] = 'x';
            return 1;
        }
        return -1;
    };
    FileBytes bytes;
    EXPECT_FALSE(ReadToEnd(0, failing, bytes));
    EXPECT_EQ(bytes.data, nullptr);
    EXPECT_EQ(bytes.size, 0u);
}

}  // namespace
