// SPDX-License-Identifier: MIT
// Starting a child process on POSIX, shared by the test harnesses of
// ChildProcess_posix.cpp and Coprocess_posix.cpp.
#ifndef QVZJQD2YS_TESTS_CLI_SPAWN_POSIX_H
#define QVZJQD2YS_TESTS_CLI_SPAWN_POSIX_H

#include <spawn.h>

#include <string>
#include <vector>

namespace qvtest {

// Starts program with args, the environment of this process, actions on
// its file descriptors and attributes (may be null); its process id, or -1
// when it cannot be started.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t& actions, const posix_spawnattr_t* attributes);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_SPAWN_POSIX_H
