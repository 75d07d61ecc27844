// Standard input read as it arrives, one implementation per platform
// (StandardInput_posix.cpp, StandardInput_windows.cpp).
#ifndef QVZJQD2YS_TOOLS_STANDARD_INPUT_H
#define QVZJQD2YS_TOOLS_STANDARD_INPUT_H

#include <cstddef>

namespace rulelib {

// Reads up to size bytes of standard input into buffer, waiting only until
// some are there (a pipe delivers what was written so far), and returns how
// many; 0 at the end of the input and when it cannot be read.
std::size_t ReadStandardInput(char* buffer, std::size_t size);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_STANDARD_INPUT_H
