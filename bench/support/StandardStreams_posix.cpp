// SPDX-License-Identifier: MIT
#include "support/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qvbench {

namespace {

// Points descriptor at the file path opened with flags.
void Redirect(int descriptor, const char* path, int flags) {
    const int file = ::open(path, flags);
    if (file < 0 || ::dup2(file, descriptor) < 0) {
        std::perror(path);
        std::abort();
    }
    ::close(file);
}

}  // namespace

StandardStreams::StandardStreams(const std::filesystem::path& input)
    : m_savedInput(::dup(STDIN_FILENO)), m_savedOutput(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    Redirect(STDIN_FILENO, input.c_str(), O_RDONLY);
    Redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
}

StandardStreams::~StandardStreams() {
    std::fflush(stdout);
    std::clearerr(stdin);
    ::dup2(m_savedInput, STDIN_FILENO);
    ::dup2(m_savedOutput, STDOUT_FILENO);
    ::close(m_savedInput);
    ::close(m_savedOutput);
}

}  // namespace qvbench
