// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "ChildProcess.h"
#include "Spawn_posix.h"
#include "support/TempDir.h"

namespace qvtest {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input) {
    TempDir io;
    io.Write("in", input);
    const std::string in = (io.Path() / "in").string();
    const std::string out = (io.Path() / "out").string();
    const std::string err = (io.Path() / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    ProcessResult result;
    const pid_t pid = Spawn(program, args, actions, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    // Without a child there is nothing to wait for, and exitStatus keeps its initial -1.
    if (pid <= 0)
        return result;
    int status = 0;
    // A child ended by a signal also leaves -1, but its output is still collected below.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    result.out = ReadFileBytes(io.Path() / "out");
    result.err = ReadFileBytes(io.Path() / "err");
    return result;
}

}  // namespace qvtest
