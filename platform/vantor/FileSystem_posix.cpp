// SPDX-License-Identifier: MIT
// POSIX implementation of the file-system calls (see FileSystem.h).
#include "platform/vantor/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/classlib/Utf8.h"
#include "platform/vantor/ReadToEnd.h"

namespace vantor {
namespace os {

namespace {

// The bytes of path, or "" for a path the system cannot name (empty, or
// holding a zero unit); "" itself names nothing.
std::string EncodePath(const CString& path) {
    std::string bytes = classlib::ToUtf8(path);
    // c_str() would end at the zero, so a path "a", zero, "b" would open "a". Clearing the text
    // makes it count as empty, which callers test before any system call.
    if (bytes.find('\0') != std::string::npos)
        bytes.clear();
    return bytes;
}

PathKind KindOfMode(mode_t mode) noexcept {
    if (S_ISREG(mode))
        return PathKind::File;
    if (S_ISDIR(mode))
        return PathKind::Directory;
    return PathKind::Other;
}

// Owns an open file descriptor.
class ScopedFd {
  public:
    explicit ScopedFd(int fd) noexcept : m_fd(fd) {}
    ~ScopedFd() {
        // A negative descriptor is a failed open or an unnameable path, and there is nothing to
        // close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int Get() const noexcept { return m_fd; }

  private:
    int m_fd;
};

// Owns an open directory stream.
class ScopedDir {
  public:
    explicit ScopedDir(DIR* dir) noexcept : m_dir(dir) {}
    ~ScopedDir() {
        if (m_dir)
            ::closedir(m_dir);
    }
    ScopedDir(const ScopedDir&) = delete;
    ScopedDir& operator=(const ScopedDir&) = delete;
    DIR* Get() const noexcept { return m_dir; }

  private:
    DIR* m_dir;
};

bool IsDotOrDotDot(const char* name) noexcept {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

EntryKind EntryKindOfMode(mode_t mode) noexcept {
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISFIFO(mode))
        return EntryKind::Fifo;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return EntryKind::Device;
    return EntryKind::Other;
}

// The kind of what name, relative to the folder open as dirFd, leads to
// when it is no regular file: a link that cannot be followed leads round in
// circles (ELOOP) or nowhere.
EntryKind EntryKindAt(int dirFd, const char* name) noexcept {
    struct stat st;
    // Flags of 0 follow links. A regular file also succeeds here and comes out of EntryKindOfMode
    // as Other.
    if (::fstatat(dirFd, name, &st, 0) == 0)
        return EntryKindOfMode(st.st_mode);
    // errno still belongs to the call above; it has to be tested before the next fstatat can
    // overwrite it.
    if (errno == ELOOP)
        return EntryKind::LinkLoop;
    // Looks at the name itself, without following it. A link "a" to a missing "b" fails the first
    // call but is found here, so it is DanglingLink; an entry removed in the meantime fails both
    // calls and is Other.
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return EntryKind::DanglingLink;
    return EntryKind::Other;
}

// Whether entry names a regular file, following a link.
bool IsRegularEntry(DIR* dir, const dirent* entry) noexcept {
    if (entry->d_type == DT_REG)
        return true;
    // DT_UNKNOWN means the file system did not report a type, so it needs the same fstatat as a
    // link. The other types are settled without a system call.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// A listing that failed for lack of memory says nothing about the folder:
// it fails as every other allocation does, not as a folder that is missing.
void ThrowIfOutOfMemory() {
    if (errno == ENOMEM)
        throw std::bad_alloc();
}

}  // namespace

PathKind KindOf(const CString& path) {
    const std::string bytes = EncodePath(path);
    struct stat st;
    // Any failure of stat reads as Missing, a folder that may not be searched included.
    if (bytes.empty() || ::stat(bytes.c_str(), &st) != 0)
        return PathKind::Missing;
    return KindOfMode(st.st_mode);
}

bool IsSeparator(wchar_t c) noexcept {
    return c == L'/';
}

wchar_t PreferredSeparator() noexcept {
    return L'/';
}

bool EndsWithSeparator(const CString& folder) noexcept {
    const int length = folder.GetLength();
    // The length test comes first, since an empty folder would otherwise be indexed at -1.
    return length > 0 && IsSeparator(folder[length - 1]);
}

bool ListFileNames(const CString& folder, std::vector<CString>& names,
                   std::vector<LeftOutEntry>* leftOut) {
    const std::string bytes = EncodePath(folder);
    errno = 0;
    ScopedDir dir(bytes.empty() ? nullptr : ::opendir(bytes.c_str()));
    if (!dir.Get()) {
        ThrowIfOutOfMemory();
        return false;
    }
    std::vector<CString> found;
    std::vector<LeftOutEntry> left;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.Get());
        if (!entry) {
            if (errno == 0)
                break;
            ThrowIfOutOfMemory();
            return false;
        }
        if (IsDotOrDotDot(entry->d_name))
            continue;
        if (IsRegularEntry(dir.Get(), entry)) {
            found.push_back(classlib::FromUtf8(entry->d_name));
        } else if (leftOut) {
            left.push_back({classlib::FromUtf8(entry->d_name),
                            EntryKindAt(::dirfd(dir.Get()), entry->d_name)});
        }
    }
    names.insert(names.end(), found.begin(), found.end());
    if (leftOut)
        leftOut->insert(leftOut->end(), left.begin(), left.end());
    return true;
}

EntryKind EntryKindOf(const CString& path) {
    const std::string bytes = EncodePath(path);
    // AT_FDCWD resolves a relative path against the current directory, as stat does.
    return bytes.empty() ? EntryKind::Other : EntryKindAt(AT_FDCWD, bytes.c_str());
}

bool ReadWholeFile(const CString& path, FileBytes& bytes, std::uint64_t ceiling) {
    bytes = FileBytes();
    const std::string name = EncodePath(path);
    // Non-blocking, so that opening a FIFO cannot hang; it is refused below.
    ScopedFd fd(name.empty() ? -1 : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    // The opened descriptor is examined, not the path, so renaming or replacing the file after the
    // open cannot change what was checked.
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Gives ReadToEnd the results it expects: a count, 0 at the end, negative on an error. A read
    // interrupted by a signal is repeated, not reported.
    const auto read = [&fd](unsigned char* buffer, std::size_t room) -> long long {
        for (;;) {
            const ssize_t n = ::read(fd.Get(), buffer, room);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    };
    // The reported size only sets the first buffer: for 10 bytes it holds 11, so one read takes 10
    // and the next, with room for 1, returns 0 and ends the loop.
    return ReadToEnd(static_cast<std::uint64_t>(st.st_size), read, bytes, ceiling);
}

}  // namespace os
}  // namespace vantor
