// SPDX-License-Identifier: MIT
// Runs a program as a child process with given standard input and collects
// its exit status and both output streams, for the end-to-end tests of the
// rulelib tool. One implementation per platform (ChildProcess_posix.cpp,
// ChildProcess_windows.cpp); the streams pass through temporary files, so
// no output can block the child.
#ifndef QVZJQD2YS_TESTS_CLI_CHILD_PROCESS_H
#define QVZJQD2YS_TESTS_CLI_CHILD_PROCESS_H

#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

struct ProcessResult {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit
    std::string out;      // standard output, bytes as written
    std::string err;      // standard error
};

// program and args are UTF-8 (on POSIX any bytes, passed unchanged).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_CHILD_PROCESS_H
