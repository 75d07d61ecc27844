#include <unistd.h>

#include <cerrno>

#include "Input.h"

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

std::FILE* OpenInputFile(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

}  // namespace rulelib
