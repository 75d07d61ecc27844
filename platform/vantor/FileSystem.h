// SPDX-License-Identifier: MIT
// vantor::os: the operating-system calls behind the file helpers and the file
// stream, implemented once per platform (FileSystem_posix.cpp,
// FileSystem_windows.cpp).
//
// Every operating-system failure reads as Missing, false or nothing; only
// std::bad_alloc leaves a call. Paths are CString texts: UTF-16 handed to the
// wide API on Windows; on POSIX encoded to UTF-8 losslessly (the escaped
// bytes of classlib's UTF-8 decoding stand for the bytes of names that are
// not UTF-8), so a listed name always opens. A path holding a zero unit names nothing.
#ifndef QVZJQD2YS_VANTOR_FILE_SYSTEM_H
#define QVZJQD2YS_VANTOR_FILE_SYSTEM_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace vantor {
namespace os {

enum class PathKind { Missing, File, Directory, Other };

// What path names, links followed: a broken link is Missing.
PathKind KindOf(const CString& path);

// Whether c ends a path component: '/' on POSIX, '/' and '\\' on Windows.
bool IsSeparator(wchar_t c) noexcept;
// The separator put between a folder and a name.
wchar_t PreferredSeparator() noexcept;
// Whether a name can follow folder directly, without a separator: folder ends
// with one (or, on Windows, is a bare drive such as "C:").
bool EndsWithSeparator(const CString& folder) noexcept;

// What a folder entry that is no regular file is, links followed: the kind
// of what a link leads to, or why it leads nowhere.
enum class EntryKind { Directory, Fifo, Socket, Device, DanglingLink, LinkLoop, Other };

// An entry of a folder that a listing of its files leaves out.
struct LeftOutEntry {
    CString name;
    EntryKind kind;
};

// Appends the name of each regular file directly inside folder (links
// followed; directories, broken links and other kinds left out; hidden files
// included), in the order the system gives them. With leftOut, each entry
// left out (but "." and "..") is appended there too, with its kind. False
// when the folder cannot be listed, names and leftOut then holding nothing
// new. Raises std::bad_alloc when the system lacks the memory to list it.
bool ListFileNames(const CString& folder, std::vector<CString>& names,
                   std::vector<LeftOutEntry>* leftOut = nullptr);

// The kind of what path names when it is no regular file (File is never
// told apart here: a regular file, or nothing at all, reads as Other).
EntryKind EntryKindOf(const CString& path);

// The whole content of a regular file; data is non-null, also when size is 0.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    bool tooLarge = false;  // refused for passing the ceiling (data then empty)
};
// The most a file read in one go may hold by default: 1 GiB, far beyond any
// rule file, and short of what would exhaust a host's memory.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

// Reads the regular file at path in one go. False, with bytes empty, when it
// cannot be opened or read, is not a regular file, or holds more than
// ceiling bytes, by its reported size or by what is read (so an endless file
// costs at most ceiling + 1 bytes; bytes.tooLarge then says so). The open
// never waits: what a name leads
// to is checked on the opened handle, and anything but a regular file is
// refused before a byte is read.
bool ReadWholeFile(const CString& path, FileBytes& bytes, std::uint64_t ceiling = kMaxFileBytes);

}  // namespace os
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_FILE_SYSTEM_H
