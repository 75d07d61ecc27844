#include "platform/vantor/ReadToEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/AllocationSweep.h"

namespace {

// A file that hands out content at most chunk bytes a read, whatever size
// the system reported for it.
struct FakeFile {
    std::string content;
    std::size_t chunk;
    std::size_t position = 0;

    long long Read(unsigned char* buffer, std::size_t room) {
        const std::size_t n = std::min({room, chunk, content.size() - position});
        std::copy_n(content.begin() + static_cast<std::ptrdiff_t>(position), n, buffer);
        position += n;
        return static_cast<long long>(n);
    }
};

bool ReadFrom(FakeFile& file, std::uint64_t sizeHint, vantor::os::FileBytes& bytes) {
    file.position = 0;
    return vantor::os::ReadToEnd(
        sizeHint, [&file](unsigned char* b, std::size_t room) { return file.Read(b, room); },
        bytes);
}

// The size reported is only a hint: a file that reports 0 (as files under
// /proc do) or grows while it is read is read to its end, and a buffer
// that cannot grow raises std::bad_alloc and keeps nothing.
TEST(ReadToEnd, ReadsPastTheReportedSizeAndRaisesBadAllocWhenTheBufferCannotGrow) {
    std::string content;
    for (int i = 0; content.size() < 20000; ++i)
        content += std::to_string(i) + ",";
    const struct {
        const char* what;
        std::uint64_t sizeHint;
        std::size_t chunk;
        long points;  // the first buffer and each growth
    } cases[] = {
        {"reported size 0", 0, 20000, 4},
        {"grows while read", 100, 700, 9},
        {"reported size exact", content.size(), 4096, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFile file{content, c.chunk};
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                vantor::os::FileBytes bytes;
                bool read = false;
                if (attempt.Run([&] { read = ReadFrom(file, c.sizeHint, bytes); })) {
                    EXPECT_EQ(bytes.data, nullptr);
                    read = ReadFrom(file, c.sizeHint, bytes);
                }
                EXPECT_TRUE(read);
                return std::string(reinterpret_cast<const char*>(bytes.data.get()), bytes.size) ==
                       content;
            });
        EXPECT_EQ(points, c.points);
    }
}

}  // namespace
