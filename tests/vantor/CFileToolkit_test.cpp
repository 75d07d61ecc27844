// SPDX-License-Identifier: MIT
#include "platform/vantor/CFileToolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/TempDir.h"

namespace {

using qvtest::DataPath;
using qvtest::W;
using vantor::commkit::CFileToolkit;

using Names = std::vector<std::wstring>;

Names Listing(const CString& folder, bool fullPath) {
    CSimpleArray<CString> entries;
    EXPECT_TRUE(CFileToolkit::ReadDirectory(folder, entries, fullPath));
    Names names;
    for (int i = 0; i < entries.GetSize(); ++i)
        names.push_back(W(entries[i]));
    return names;
}

// data/links holds a file, a folder named like a rule file, and links to
// each of them and to nothing (real links, committed as such).
TEST(CFileToolkit, ExistenceFollowsLinks) {
    const struct {
        const char* name;
        bool file;
        bool folder;
    } kCases[] = {
        {"file.qvgzk5", true, false},     {"folder.qvgzk5", false, true},
        {"missing.qvgzk5", false, false}, {"link-to-file.qvgzk5", true, false},
        {"link-to-folder", false, true},  {"broken-link.qvgzk5", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CString path = DataPath((std::string("links/") + c.name).c_str());
        EXPECT_EQ(CFileToolkit::FileExist(path), c.file);
        EXPECT_EQ(CFileToolkit::DirectoryExist(path), c.folder);
    }
    EXPECT_FALSE(CFileToolkit::FileExist(CString()));
    EXPECT_FALSE(CFileToolkit::DirectoryExist(CString()));
    // A path with a zero unit inside names nothing, not its first part.
    EXPECT_FALSE(CFileToolkit::FileExist(DataPath("links/file.qvgzk5") + CString(L"\0x", 2)));
}

// The folder named like a rule file, the link to a folder and the broken
// link are left out, and the folder is not entered; the link to a file is
// listed.
TEST(CFileToolkit, ListsRegularFilesOnly) {
    EXPECT_EQ(Listing(DataPath("links"), false), (Names{L"file.qvgzk5", L"link-to-file.qvgzk5"}));
}

// U+1F600 is a surrogate pair in UTF-16 (D83D DE00) and so sorts before
// U+FF5E, although its code point is larger; upper case sorts before lower
// (names differ in more than case, for file systems that ignore it).
TEST(CFileToolkit, ListsInUtf16CodeUnitOrder) {
    qvtest::TempDir dir;
    const char* kNames[] = {"～.qvgzk5", "😀.qvgzk5", "b.qvgzk5", "变电站项目划分.qvgzk5",
                            "Z.qvgzk5",  ".hidden",  "a.qvgzk5"};
    for (const char* name : kNames)
        dir.Write(name, "x");
    dir.MakeFolder("sub/not-listed.qvgzk5");
    EXPECT_EQ(Listing(dir.Text(), false),
              (Names{L".hidden", L"Z.qvgzk5", L"a.qvgzk5", L"b.qvgzk5", L"变电站项目划分.qvgzk5",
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
