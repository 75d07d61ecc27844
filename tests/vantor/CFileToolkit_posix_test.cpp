// SPDX-License-Identifier: MIT
// POSIX details of the file helpers and the stream.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/TempDir.h"

namespace {

using qvtest::W;
using vantor::access::CFileDataReadStream;
using vantor::commkit::CFileToolkit;
using vantor::os::EntryKind;

// Such a name must come back from the listing as a text that names the same
// bytes again, or the file could be listed but never opened.
TEST(CFileToolkitPosix, NameThatIsNotUtf8IsListedAndOpens) {
    qvtest::TempDir dir;
    dir.Write("\xff\xfe\xe9t\xe9.qvgzk5", "content");  // Latin-1 bytes
    CSimpleArray<CString> entries;
    ASSERT_TRUE(CFileToolkit::ReadDirectory(dir.Text(), entries, true));
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(W(CFileToolkit::GetFileBaseName(entries[0])),
              (std::wstring{0xDCFF, 0xDCFE, 0xDCE9, L't', 0xDCE9}));
    EXPECT_TRUE(CFileToolkit::FileExist(entries[0]));
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(entries[0]), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(stream.Data()), stream.Size()), "content");
}

// A byte that is not UTF-8 lists as the lone surrogate it decodes to
// (0xFF: U+DCFF), in its place among the UTF-16 units of the other names:
// after the pair of U+1F600 (D83D DE00), before U+E000.
TEST(CFileToolkitPosix, NameThatIsNotUtf8ListsByItsSurrogate) {
    qvtest::TempDir dir;
    for (const char* name : {"\xEE\x80\x80", "\xFF", "\xF0\x9F\x98\x80", "z"})
        dir.Write(name, "x");
    CSimpleArray<CString> entries;
    ASSERT_TRUE(CFileToolkit::ReadDirectory(dir.Text(), entries, false));
    std::vector<std::wstring> names;
    for (int i = 0; i < entries.GetSize(); ++i)
        names.push_back(W(entries[i]));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"z", L"\U0001F600",
                                                std::wstring(1, wchar_t(0xDCFF)), L"\uE000"}));
}

TEST(CFileToolkitPosix, BackslashIsPartOfAName) {
    EXPECT_EQ(W(CFileToolkit::GetFileBaseName(L"dir/a\\b.qvgzk5")), L"a\\b");
    EXPECT_EQ(W(CFileToolkit::GetFileExtendName(L"a.b\\c")), L".b\\c");
}

// Files under /proc report a size of 0 but have content: the stream reads
// to the end of the file, not to the reported size.
TEST(CFileToolkitPosix, FileLargerThanItsReportedSizeIsReadToTheEnd) {
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(L"/proc/self/status"), 0);
    const std::string content(static_cast<const char*>(stream.Data()), stream.Size());
    EXPECT_EQ(content.rfind("Name:", 0), 0u);
    EXPECT_NE(content.find("\nPid:"), std::string::npos);
}

// Whatever the listing leaves out comes back with its kind, links followed,
// in the listing's order; and a path given alone is told the same way.
TEST(CFileToolkitPosix, EntriesLeftOutAreReportedWithTheirKind) {
    qvtest::TempDir dir;
    dir.Write("file.qvgzk5", "");
    dir.MakeFolder("folder");
    const std::string at = dir.Path().string() + "/";
    ASSERT_EQ(::mkfifo((at + "fifo").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at + "socket";
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    std::filesystem::create_symlink("/dev/null", at + "device");
    std::filesystem::create_symlink(at + "nowhere", at + "dangling");
    std::filesystem::create_symlink(at + "loop", at + "loop");
    std::filesystem::create_symlink(at + "folder", at + "link-to-folder");
    std::filesystem::create_symlink(at + "file.qvgzk5", at + "link-to-file");

    CSimpleArray<CString> entries;
    std::vector<vantor::os::LeftOutEntry> leftOut;
    ASSERT_TRUE(CFileToolkit::ReadDirectory(dir.Text(), entries, false, leftOut));
    ::close(sock);
    std::vector<std::wstring> listed;
    for (int i = 0; i < entries.GetSize(); ++i)
        listed.push_back(W(entries[i]));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"file.qvgzk5", L"link-to-file"}));
    const std::vector<std::pair<std::wstring, EntryKind>> expected = {
        {L"dangling", EntryKind::DanglingLink},
        {L"device", EntryKind::Device},
        {L"fifo", EntryKind::Fifo},
        {L"folder", EntryKind::Directory},
        {L"link-to-folder", EntryKind::Directory},
        {L"loop", EntryKind::LinkLoop},
        {L"socket", EntryKind::Socket},
    };
    ASSERT_EQ(leftOut.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(W(leftOut[i].name), expected[i].first);
        EXPECT_EQ(leftOut[i].kind, expected[i].second);
        EXPECT_EQ(CFileToolkit::EntryKindOf(dir.Text() + L"/" + leftOut[i].name),
                  expected[i].second);
    }
}

}  // namespace
