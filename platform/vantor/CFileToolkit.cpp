// SPDX-License-Identifier: MIT
// Path-text logic shared by every platform; everything that asks the system
// goes through FileSystem.h.
#include "platform/vantor/CFileToolkit.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/classlib/Utf16.h"
#include "platform/vantor/FileSystem.h"

namespace vantor {
namespace commkit {

namespace {

// Start of the last path component.
int LastComponentStart(const CString& path) noexcept {
    for (int i = path.GetLength(); i > 0; --i) {
        if (os::IsSeparator(path[i - 1]))
            return i;
    }
    return 0;
}

// Position of the last '.' of the last component, or -1.
int ExtensionStart(const CString& path) noexcept {
    const int start = LastComponentStart(path);
    for (int i = path.GetLength(); i > start; --i) {
        if (path[i - 1] == L'.')
            return i - 1;
    }
    return -1;
}

void AddOrThrow(CSimpleArray<CString>& entries, const CString& entry) {
    if (!entries.Add(entry))
        throw std::bad_alloc();
}

// UTF-16 order, so that the listing is the same on every platform and file
// system whatever order the system returns.
bool ListedBefore(const CString& a, const CString& b) {
    return classlib::Utf16Less(a, b);
}

// folder followed by a separator unless it ends in one.
CString FolderPrefix(const CString& folder) {
    CString prefix = folder;
    if (!os::EndsWithSeparator(folder))
        prefix += os::PreferredSeparator();
    return prefix;
}

}  // namespace

bool CFileToolkit::FileExist(CString path) {
    return os::KindOf(path) == os::PathKind::File;
}

bool CFileToolkit::DirectoryExist(CString path) {
    return os::KindOf(path) == os::PathKind::Directory;
}

bool CFileToolkit::ReadDirectory(CString folder, CSimpleArray<CString>& entries, bool fullPath) {
    std::vector<os::LeftOutEntry>* const noLeftOut = nullptr;
    return ReadListing(folder, entries, fullPath, noLeftOut);
}

bool CFileToolkit::ReadDirectory(CString folder, CSimpleArray<CString>& entries, bool fullPath,
                                 std::vector<os::LeftOutEntry>& leftOut) {
    std::vector<os::LeftOutEntry> left;
    if (!ReadListing(folder, entries, fullPath, &left))
        return false;
    std::stable_sort(left.begin(), left.end(),
                     [](const os::LeftOutEntry& a, const os::LeftOutEntry& b) {
                         return ListedBefore(a.name, b.name);
                     });
    if (fullPath) {
        const CString prefix = FolderPrefix(folder);
        for (os::LeftOutEntry& entry : left)
            entry.name = prefix + entry.name;
    }
    leftOut = std::move(left);
    return true;
}

bool CFileToolkit::ReadListing(const CString& folder, CSimpleArray<CString>& entries, bool fullPath,
                               std::vector<os::LeftOutEntry>* leftOut) {
    entries.RemoveAll();
    std::vector<CString> names;
    if (!os::ListFileNames(folder, names, leftOut))
        return false;
    std::sort(names.begin(), names.end(), ListedBefore);
    const CString prefix = FolderPrefix(folder);
    CSimpleArray<CString> listed;
    for (const CString& name : names)
        AddOrThrow(listed, fullPath ? prefix + name : name);
    entries = std::move(listed);
    return true;
}

CString CFileToolkit::GetFileExtendName(CString path) {
    const int dot = ExtensionStart(path);
    return dot < 0 ? CString() : path.Mid(dot);
}

CString CFileToolkit::GetFileBaseName(CString path) {
    const int start = LastComponentStart(path);
    const int dot = ExtensionStart(path);
    return path.Mid(start, (dot < 0 ? path.GetLength() : dot) - start);
}

}  // namespace commkit
}  // namespace vantor
