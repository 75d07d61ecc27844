#include <io.h>

#include <algorithm>
#include <climits>

#include "StandardInput.h"

namespace rulelib {

// The entry point has put standard input in binary mode (Main_windows.cpp),
// so the bytes arrive unchanged.
std::size_t ReadStandardInput(char* buffer, std::size_t size) {
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    const int got = ::_read(0, buffer, wanted);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

}  // namespace rulelib
