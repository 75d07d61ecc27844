// The tool's input, one implementation per platform (Input_posix.cpp,
// Input_windows.cpp): standard input read as it arrives, and files of keys
// opened by their UTF-8 path.
#ifndef QVZJQD2YS_TOOLS_INPUT_H
#define QVZJQD2YS_TOOLS_INPUT_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace rulelib {

// Reads up to size bytes of standard input into buffer, waiting only until
// some are there (a pipe delivers what was written so far), and returns how
// many; 0 at the end of the input and when it cannot be read.
std::size_t ReadStandardInput(char* buffer, std::size_t size);

// The file at path (UTF-8, bytes that are not UTF-8 kept as they are) opened
// for reading bytes; null when it cannot be opened.
std::FILE* OpenInputFile(const std::string& path);

// Whether c separates the components of a path: '/', and on Windows '\'.
bool IsPathSeparator(char c) noexcept;
// Whether path starts with a drive, as "C:\" or "C:/" do on Windows; never
// elsewhere.
bool StartsWithDrive(std::string_view path) noexcept;

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_INPUT_H
