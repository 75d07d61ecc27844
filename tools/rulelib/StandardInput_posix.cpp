/*
 * Repeats a read that a signal interrupted before it delivered anything, so that EINTR does not
 * pass for end of input.
 */
#include <unistd.h>

#include <cerrno>

#include "StandardInput.h"

namespace rulelib {

std::size_t ReadStandardInput(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return 0;
    }
}

}  // namespace rulelib
