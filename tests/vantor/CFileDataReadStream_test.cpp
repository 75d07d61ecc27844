// SPDX-License-Identifier: MIT
#include "platform/vantor/CFileDataReadStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VantorTestSupport.h"
#include "platform/vantor/FileSystem.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

using qvtest::DataPath;
using vantor::access::CFileDataReadStream;
using vantor::commkit::CFileToolkit;

std::string Content(const CFileDataReadStream& stream) {
    return std::string(static_cast<const char*>(stream.Data()), stream.Size());
}

TEST(CFileDataReadStream, OpenFileReadsTheWholeFileByteForByte) {
    const CString path = DataPath("binary.bin");
    CFileDataReadStream stream(nullptr);
    ASSERT_NE(stream.OpenFile(path), 0);
    EXPECT_EQ(Content(stream),
              qvtest::ReadFileBytes(qvtest::Utf8Path(QV_TEST_DATA_DIR "/binary.bin")));
    EXPECT_EQ(stream.Size(), 289u);
}

TEST(CFileDataReadStream, EmptyFileOpensWithNoBytes) {
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(DataPath("empty.xml")), 0);
    EXPECT_NE(stream.Data(), nullptr);
    EXPECT_EQ(stream.Size(), 0u);
}

// Every path that gives no content leaves the stream closed, also when it
// held another file before, and CloseFile after it is harmless.
TEST(CFileDataReadStream, PathsThatCannotBeReadGiveZero) {
    qvtest::TempDir dir;
    dir.MakeFolder("folder.qvgzk5");
    const qvtest::UnreadableFile unreadable(dir);
    ASSERT_TRUE(CFileToolkit::FileExist(unreadable.Path()));
    const struct {
        const char* what;
        CString path;
    } kCases[] = {
        {"no file", dir.Text("missing.qvgzk5")},
        {"a directory", dir.Text("folder.qvgzk5")},
        {"an existing file that cannot be read", unreadable.Path()},
        {"the empty path", CString()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CFileDataReadStream stream;
        ASSERT_NE(stream.OpenFile(DataPath("utf8.xml")), 0);
        EXPECT_EQ(stream.OpenFile(c.path), 0);
        EXPECT_EQ(stream.Data(), nullptr);
        EXPECT_EQ(stream.Size(), 0u);
        stream.CloseFile();
        stream.CloseFile();
    }
    CFileDataReadStream stream;
    EXPECT_EQ(stream.OpenFile(nullptr), 0);
}

// A file larger than the ceiling is refused on its reported size, before a
// byte is read: a sparse file costs no disk here and would cost its whole
// size in memory if it were read.
TEST(CFileDataReadStream, FileLargerThanTheCeilingCannotBeOpened) {
    qvtest::TempDir dir;
    const CString path = dir.Write("huge.qvgzk5", "<a/>");
    std::filesystem::resize_file(dir.Path() / "huge.qvgzk5", vantor::os::kMaxFileBytes + 1);
    CFileDataReadStream stream;
    EXPECT_EQ(stream.OpenFile(path), 0);
    EXPECT_EQ(stream.Data(), nullptr);
}

TEST(CFileDataReadStream, OpeningAgainReplacesTheContent) {
    qvtest::TempDir dir;
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(dir.Write("first.xml", "first, longer content")), 0);
    ASSERT_NE(stream.OpenFile(dir.Write("second.xml", "second")), 0);
    EXPECT_EQ(Content(stream), "second");
}

}  // namespace
