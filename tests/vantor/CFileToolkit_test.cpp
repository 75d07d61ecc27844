#include "platform/vantor/CFileToolkit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "VantorTestSupport.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vantor::commkit::CFileToolkit;
using vantortest::W;

using Names = std::vector<std::wstring>;

Names Listing(const CString& folder, bool fullPath) {
    CSimpleArray<CString> entries;
    EXPECT_TRUE(CFileToolkit::ReadDirectory(folder, entries, fullPath));
    Names names;
    for (int i = 0; i < entries.GetSize(); ++i)
        names.push_back(W(entries[i]));
    return names;
}

// A folder with links of every kind; links are left out where the system
// does not let this process make them.
class CFileToolkitLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir.Write("file.qvgzk5", "x");
        m_dir.MakeFolder("folder.qvgzk5");
        std::error_code error;
        const fs::path& p = m_dir.Path();
        fs::create_symlink(p / "file.qvgzk5", p / "link-to-file.qvgzk5", error);
        if (!error)
            fs::create_directory_symlink(p / "folder.qvgzk5", p / "link-to-folder", error);
        if (!error)
            fs::create_symlink(p / "missing.qvgzk5", p / "broken-link.qvgzk5", error);
        m_haveLinks = !error;
    }

    qvtest::TempDir m_dir;
    bool m_haveLinks = false;
};

TEST_F(CFileToolkitLinks, ExistenceFollowsLinks) {
    const struct {
        const char* name;
        bool isLink;
        bool file;
        bool folder;
    } kCases[] = {
        {"file.qvgzk5", false, true, false},     {"folder.qvgzk5", false, false, true},
        {"missing.qvgzk5", false, false, false}, {"link-to-file.qvgzk5", true, true, false},
        {"link-to-folder", true, false, true},   {"broken-link.qvgzk5", true, false, false},
    };
    for (const auto& c : kCases) {
        if (c.isLink && !m_haveLinks)
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFileToolkit::FileExist(m_dir.Text(c.name)), c.file);
        EXPECT_EQ(CFileToolkit::DirectoryExist(m_dir.Text(c.name)), c.folder);
    }
    EXPECT_FALSE(CFileToolkit::FileExist(CString()));
    EXPECT_FALSE(CFileToolkit::DirectoryExist(CString()));
    // A path with a zero unit inside names nothing, not its first part.
    EXPECT_FALSE(CFileToolkit::FileExist(m_dir.Text("file.qvgzk5") + CString(L"\0x", 2)));
}

// Directories (one named like a rule file), links to directories and broken
// links are left out; a link to a file is listed.
TEST_F(CFileToolkitLinks, ListsRegularFilesOnly) {
    const Names expected =
        m_haveLinks ? Names{L"file.qvgzk5", L"link-to-file.qvgzk5"} : Names{L"file.qvgzk5"};
    EXPECT_EQ(Listing(m_dir.Text(), false), expected);
}

// U+1F600 is a surrogate pair in UTF-16 (D83D DE00) and so sorts before
// U+FF5E, although its code point is larger; upper case sorts before lower.
TEST(CFileToolkit, ListsInUtf16CodeUnitOrder) {
    qvtest::TempDir dir;
    const char* kNames[] = {"～.qvgzk5", "😀.qvgzk5", "b.qvgzk5", "变电站项目划分.qvgzk5",
                            "B.qvgzk5",  ".hidden",  "a.qvgzk5"};
    for (const char* name : kNames)
        dir.Write(name, "x");
    dir.MakeFolder("sub/not-listed.qvgzk5");
    EXPECT_EQ(Listing(dir.Text(), false),
              (Names{L".hidden", L"B.qvgzk5", L"a.qvgzk5", L"b.qvgzk5", L"变电站项目划分.qvgzk5",
                     L"😀.qvgzk5", L"～.qvgzk5"}));
}

TEST(CFileToolkit, FullPathsJoinFolderAndNameWithOneSeparator) {
    qvtest::TempDir dir;
    const CString file = dir.Write("项目划分.qvgzk5", "x");
    const CString folder = dir.Text();
    EXPECT_EQ(Listing(folder, true), Names{W(file)});
    EXPECT_EQ(Listing(folder + CString(L"/"), true),
              Names{W(folder + CString(L"/项目划分.qvgzk5"))});
    EXPECT_TRUE(CFileToolkit::FileExist(CString(Listing(folder, true)[0].c_str())));
}

TEST(CFileToolkit, FolderThatCannotBeListedGivesFalseAndNoEntries) {
    qvtest::TempDir dir;
    const struct {
        const char* what;
        CString folder;
    } kCases[] = {
        {"no folder", dir.Text("missing")},
        {"a file", dir.Write("file.qvgzk5", "x")},
        {"the empty path", CString()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CSimpleArray<CString> entries;
        entries.Add(L"left over");
        EXPECT_FALSE(CFileToolkit::ReadDirectory(c.folder, entries, true));
        EXPECT_EQ(entries.GetSize(), 0);
    }
}

TEST(CFileToolkit, ExtensionAndBaseNameComeFromTheLastComponent) {
    const struct {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* base;
    } kCases[] = {
        {L"a.qvgzk5", L".qvgzk5", L"a"},
        {L"a.b.qvgzk5", L".qvgzk5", L"a.b"},
        {L"a", L"", L"a"},
        {L".qvgzk5", L".qvgzk5", L""},
        {L"a.", L".", L"a"},
        {L"rules.v2/a", L"", L"a"},  // a dot in a folder name is not an extension
        {L"rules.v2/变电站项目划分.qvgzk5", L".qvgzk5", L"变电站项目划分"},
        {L"/abs/path/a.QVGZK5", L".QVGZK5", L"a"},  // kept as written
        {L"folder/", L"", L""},
        {L"", L"", L""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(W(CFileToolkit::GetFileExtendName(c.path)), c.extension);
        EXPECT_EQ(W(CFileToolkit::GetFileBaseName(c.path)), c.base);
    }
}

}  // namespace
