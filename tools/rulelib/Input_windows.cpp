// SPDX-License-Identifier: MIT
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "Input.h"
#include "inspect/Text.h"

namespace rulelib {

// The entry point has put standard input in binary mode (Main_windows.cpp),
// so the bytes arrive unchanged.
// A pipe whose writer has closed it reads as its end (the C runtime turns
// ERROR_BROKEN_PIPE into 0 bytes); any other failure sets errno.
InputRead ReadStandardInput(char* buffer, std::size_t size) {
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        errno = 0;
        const int got = ::_read(0, buffer, wanted);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno != 0 ? errno : EIO};
    }
}

// The C runtime's narrow open takes the ANSI code page, not UTF-8.
std::FILE* OpenInputFile(const std::string& path) {
    return ::_wfopen(inspect::FromUtf8(path).GetString(), L"rb");
}

std::FILE* OpenOutputFile(const std::string& path) {
    return ::_wfopen(inspect::FromUtf8(path).GetString(), L"wb");
}

bool IsPathSeparator(char c) noexcept {
    return c == '/' || c == '\\';
}

bool StartsWithDrive(std::string_view path) noexcept {
    const auto letter = path.empty() ? '\0' : path[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return isLetter && path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
}

}  // namespace rulelib
