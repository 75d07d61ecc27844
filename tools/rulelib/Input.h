// SPDX-License-Identifier: MIT
// The tool's input, one implementation per platform (Input_posix.cpp,
// Input_windows.cpp): standard input read as it arrives, and files of keys
// opened by their UTF-8 path (and the file report writes).
#ifndef QVZJQD2YS_TOOLS_INPUT_H
#define QVZJQD2YS_TOOLS_INPUT_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace rulelib {

// What one read of the input gave: bytes, none at the end of the input, or,
// when error is not 0, the system's reason (an errno value) why the read
// failed. A failed read is never taken for the end of the input.
struct InputRead {
    std::size_t bytes = 0;
    int error = 0;
};

// Reads up to size bytes of standard input into buffer, waiting only until
// some are there (a pipe delivers what was written so far). An interrupted
// read is repeated and input that is not ready yet is waited for; any other
// failure is returned as such.
InputRead ReadStandardInput(char* buffer, std::size_t size);

// The file at path (UTF-8, bytes that are not UTF-8 kept as they are) opened
// for reading bytes; null, with errno set, when it cannot be opened.
std::FILE* OpenInputFile(const std::string& path);
// The file at path (UTF-8, as for OpenInputFile) created or emptied for
// writing bytes (report -o FILE); null, with errno set, when it cannot be.
std::FILE* OpenOutputFile(const std::string& path);

// Whether c separates the components of a path: '/', and on Windows '\'.
bool IsPathSeparator(char c) noexcept;
// Whether path starts with a drive, as "C:\" or "C:/" do on Windows; never
// elsewhere.
bool StartsWithDrive(std::string_view path) noexcept;

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_INPUT_H
