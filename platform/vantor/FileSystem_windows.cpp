// SPDX-License-Identifier: MIT
// Windows implementation of the file-system calls (see FileSystem.h), on the
// wide Win32 API: CString texts are UTF-16 there and go to it unchanged.
#include "platform/vantor/FileSystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>
#include <new>

#include "platform/vantor/ReadToEnd.h"

namespace vantor {
namespace os {

namespace {

// Owns a handle of CreateFileW.
class ScopedHandle {
  public:
    explicit ScopedHandle(HANDLE handle) noexcept : m_handle(handle) {}
    ~ScopedHandle() {
        if (IsValid())
            ::CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    bool IsValid() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const noexcept { return m_handle; }

  private:
    HANDLE m_handle;
};

// Owns a handle of FindFirstFileExW.
class ScopedFind {
  public:
    explicit ScopedFind(HANDLE handle) noexcept : m_handle(handle) {}
    ~ScopedFind() {
        if (IsValid())
            ::FindClose(m_handle);
    }
    ScopedFind(const ScopedFind&) = delete;
    ScopedFind& operator=(const ScopedFind&) = delete;
    bool IsValid() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const noexcept { return m_handle; }

  private:
    HANDLE m_handle;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A path the system can be given: not empty and without a zero unit inside.
bool IsNameable(const CString& path) noexcept {
    return !path.IsEmpty() &&
           std::wcslen(path.GetString()) == static_cast<std::size_t>(path.GetLength());
}

PathKind KindOfAttributes(DWORD attributes) noexcept {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return PathKind::Other;
    return PathKind::File;
}

// The kind of what a link (reparse point) leads to: opening it follows the
// chain; a broken link cannot be opened.
PathKind KindOfLinkTarget(const wchar_t* path) noexcept {
    ScopedHandle target(::CreateFileW(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!target.IsValid() || !::GetFileInformationByHandle(target.Get(), &info))
        return PathKind::Missing;
    return KindOfAttributes(info.dwFileAttributes);
}

PathKind KindOfPath(const wchar_t* path) noexcept {
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return KindOfLinkTarget(path);
    return KindOfAttributes(attributes);
}

bool IsDotOrDotDot(const wchar_t* name) noexcept {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

CString JoinName(const CString& folder, const wchar_t* name) {
    CString path = folder;
    if (!EndsWithSeparator(folder))
        path += PreferredSeparator();
    path += name;
    return path;
}

// The kind of what path leads to when it is no regular file. A link that
// cannot be opened leads nowhere; Windows does not tell a loop apart.
EntryKind EntryKindOfPath(const wchar_t* path) noexcept {
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EntryKind::Other;
    PathKind kind = KindOfAttributes(attributes);
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        kind = KindOfLinkTarget(path);
        if (kind == PathKind::Missing)
            return ::GetLastError() == ERROR_CANT_RESOLVE_FILENAME ? EntryKind::LinkLoop
                                                                   : EntryKind::DanglingLink;
    }
    if (kind == PathKind::Directory)
        return EntryKind::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return EntryKind::Device;
    return EntryKind::Other;
}

// Whether a found entry is a regular file, following a link.
bool IsRegularEntry(const CString& folder, const WIN32_FIND_DATAW& data) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return KindOfPath(JoinName(folder, data.cFileName)) == PathKind::File;
    return KindOfAttributes(data.dwFileAttributes) == PathKind::File;
}

// A listing that failed for lack of memory says nothing about the folder:
// it fails as every other allocation does, not as a folder that is missing.
void ThrowIfOutOfMemory() {
    const DWORD error = ::GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY)
        throw std::bad_alloc();
}

}  // namespace

PathKind KindOf(const CString& path) {
    return IsNameable(path) ? KindOfPath(path.GetString()) : PathKind::Missing;
}

bool IsSeparator(wchar_t c) noexcept {
    return c == L'/' || c == L'\\';
}

wchar_t PreferredSeparator() noexcept {
    return L'\\';
}

bool EndsWithSeparator(const CString& folder) noexcept {
    const int length = folder.GetLength();
    if (length == 0)
        return false;
    // "C:" names the current folder of drive C; "C:\\" would be its root.
    const bool bareDrive = length == 2 && folder[1] == L':';
    return bareDrive || IsSeparator(folder[length - 1]);
}

bool ListFileNames(const CString& folder, std::vector<CString>& names,
                   std::vector<LeftOutEntry>* leftOut) {
    if (!IsNameable(folder) || KindOfPath(folder.GetString()) != PathKind::Directory)
        return false;
    WIN32_FIND_DATAW data;
    ScopedFind find(::FindFirstFileExW(JoinName(folder, L"*").GetString(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find.IsValid()) {
        ThrowIfOutOfMemory();
        return false;
    }
    std::vector<CString> found;
    std::vector<LeftOutEntry> left;
    do {
        if (IsDotOrDotDot(data.cFileName))
            continue;
        if (IsRegularEntry(folder, data)) {
            found.push_back(CString(data.cFileName));
        } else if (leftOut) {
            left.push_back({CString(data.cFileName),
                            EntryKindOfPath(JoinName(folder, data.cFileName).GetString())});
        }
    } while (::FindNextFileW(find.Get(), &data));
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        ThrowIfOutOfMemory();
        return false;
    }
    names.insert(names.end(), found.begin(), found.end());
    if (leftOut)
        leftOut->insert(leftOut->end(), left.begin(), left.end());
    return true;
}

EntryKind EntryKindOf(const CString& path) {
    return IsNameable(path) ? EntryKindOfPath(path.GetString()) : EntryKind::Other;
}

bool ReadWholeFile(const CString& path, FileBytes& bytes, std::uint64_t ceiling) {
    bytes = FileBytes();
    if (!IsNameable(path))
        return false;
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened. A pipe
    // opens without waiting (a busy one fails), so nothing here blocks; what
    // the name led to, links followed, is judged on the opened handle.
    ScopedHandle file(::CreateFileW(path.GetString(), GENERIC_READ, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.IsValid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.Get(), &info) ||
        KindOfAttributes(info.dwFileAttributes) != PathKind::File)
        return false;
    // Should a handle pass these checks and still be no ordinary file (a raw
    // volume is FILE_TYPE_DISK too), the size ceiling bounds what it can make
    // us read.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const auto read = [&file](unsigned char* buffer, std::size_t room) -> long long {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, static_cast<DWORD>(room), &got, nullptr))
            return -1;
        return static_cast<long long>(got);
    };
    return ReadToEnd(size, read, bytes, ceiling);
}

}  // namespace os
}  // namespace vantor
