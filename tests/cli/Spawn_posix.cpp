// SPDX-License-Identifier: MIT
#include "Spawn_posix.h"

extern char** environ;

namespace qvtest {

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t& actions, const posix_spawnattr_t* attributes) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Taken by reference once words is complete: argv points into these strings, and growing words
    // later could leave it dangling.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, attributes, argv.data(), environ) != 0)
        return -1;
    return pid;
}

}  // namespace qvtest
