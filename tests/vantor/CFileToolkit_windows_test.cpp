// SPDX-License-Identifier: MIT
// Windows details of the file helpers: both separators, drive-letter paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTestSupport.h"
#include "support/TempDir.h"

namespace {

using qvtest::W;
using vantor::commkit::CFileToolkit;

// Works on its own copy of the path, so the caller can still compare against the original
// spelling.
CString WithSlashes(CString path) {
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] == L'\\')
            path.SetAt(i, L'/');
    }
    return path;
}

// In "C:/rules.v2/a" the only dot lies before the last '/', so the extension is empty; if '/' did
// not end a component, it would come out as ".v2/a". A path ending in a separator has an empty
// last component, hence neither extension nor base name.
TEST(CFileToolkitWindows, BothSeparatorsEndAComponent) {
    const struct {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* base;
    } kCases[] = {
        {L"C:\\rules.v2\\a.qvgzk5", L".qvgzk5", L"a"},
        {L"C:/rules.v2/a", L"", L"a"},
        {L"C:\\rules.v2/mixed\\变电站项目划分.qvgzk5", L".qvgzk5", L"变电站项目划分"},
        {L"rules.v2\\", L"", L""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(W(CFileToolkit::GetFileExtendName(c.path)), c.extension);
        EXPECT_EQ(W(CFileToolkit::GetFileBaseName(c.path)), c.base);
    }
}

// The temporary folder is a drive-letter path; written with '/' or '\\', and
// with or without a trailing separator, it names the same folder and files.
TEST(CFileToolkitWindows, DriveLetterPathsWorkWithEitherSeparator) {
    qvtest::TempDir dir;
    const CString file = dir.Write("项目划分.qvgzk5", "x");
    const CString back = dir.Text();
    // Stops the test if the temporary folder is, say, a network path, where the cases below would
    // not exercise a drive letter.
    ASSERT_EQ(back.GetAt(1), L':');
    const CString forward = WithSlashes(back);
    EXPECT_TRUE(CFileToolkit::FileExist(WithSlashes(file)));
    EXPECT_TRUE(CFileToolkit::DirectoryExist(forward));
    // A folder without a trailing separator gains a backslash; one that has a separator gets no
    // second one, and its slashes stay as written.
    const struct {
        CString folder;
        CString expected;
    } kCases[] = {
        {back, back + L"\\项目划分.qvgzk5"},
        {back + L"\\", back + L"\\项目划分.qvgzk5"},
        {forward + L"/", forward + L"/项目划分.qvgzk5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(W(c.folder)));
        CSimpleArray<CString> entries;
        ASSERT_TRUE(CFileToolkit::ReadDirectory(c.folder, entries, true));
        // Must hold before entries[0] is read below.
        ASSERT_EQ(entries.GetSize(), 1);
        EXPECT_EQ(W(entries[0]), W(c.expected));
        EXPECT_TRUE(CFileToolkit::FileExist(entries[0]));
    }
}

}  // namespace
