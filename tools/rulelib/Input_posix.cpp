// SPDX-License-Identifier: MIT
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "Input.h"

namespace rulelib {

InputRead ReadStandardInput(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        // A standard input left non-blocking by the caller has not ended
        // when it holds nothing yet: wait for it.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            ::poll(&input, 1, -1);
        } else if (errno != EINTR) {
            return {0, errno};
        }
    }
}

std::FILE* OpenInputFile(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

std::FILE* OpenOutputFile(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

bool IsPathSeparator(char c) noexcept {
    return c == '/';
}

bool StartsWithDrive(std::string_view) noexcept {
    return false;
}

}  // namespace rulelib
