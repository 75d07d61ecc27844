// SPDX-License-Identifier: MIT
// rulelib run in this process with its standard output on /dev/full: every
// write fails as on a full disk, and the tool must say so and exit 2 instead
// of leaving a truncated result that looks complete.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Rulelib.h"
#include "inspect/LoadedFolder.h"
#include "support/TempDir.h"

namespace {

struct FullRun {
    int status = -1;
    std::string err;
    off_t inputRead = 0;  // how far the tool read its standard input
};

// Runs the tool with its standard output on /dev/full and, when input is
// given, its standard input on that file.
FullRun RunWithFullOutput(const std::vector<const char*>& args, const char* input = nullptr) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int savedIn = ::dup(STDIN_FILENO);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
        ADD_FAILURE() << "cannot put standard output on /dev/full";
    const int in = input ? ::open(input, O_RDONLY | O_CLOEXEC) : -1;
    if (input && (in < 0 || ::dup2(in, STDIN_FILENO) < 0))
        ADD_FAILURE() << "cannot read standard input from " << input;
    testing::internal::CaptureStderr();
    FullRun run;
    run.status = rulelib::RunRulelib(static_cast<int>(args.size()), args.data());
    run.err = testing::internal::GetCapturedStderr();
    run.inputRead = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    inspect::ReleaseLeftFolders();
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::dup2(savedIn, STDIN_FILENO);
    for (int fd : {saved, savedIn, full, in}) {
        if (fd >= 0)
            ::close(fd);
    }
    return run;
}

TEST(RulelibOutput, AFailedWriteSaysSoAndExitsTwo) {
    const char* const samples = QV_EXAMPLES_DIR;
    const std::vector<std::vector<const char*>> commands = {
        {"rulelib", "list", samples, "--json"},
        {"rulelib", "find", samples, "--type", "1", "--one", "none"},
        {"rulelib", "enums"},
        {"rulelib", "diff", samples, samples},
        {"rulelib", "dump", QV_EXAMPLES_DIR "/变电站工程建筑项目划分.qvgzk5"},
        {"rulelib", "explain", samples, "--type", "13", "--two", "站区性建筑;BT1399"},
        {"rulelib", "check", samples},
        {"rulelib", "match", "BT12*", "bt1205"},
        {"rulelib", "--help"},
        {"rulelib", "help", "find"},
        {"rulelib", "find", "--help"},
        {"rulelib", "-V"},
        {"rulelib", "--version"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(std::string(args[1]) + (args.size() > 2 ? std::string(" ") + args[2] : ""));
        const FullRun run = RunWithFullOutput(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "rulelib: cannot write to standard output: No space left on device\n");
    }
}

// Nobody gets the answers: the tool stops at the first failed flush, within
// a block or two of its input (none, after a header), instead of reading on
// to the end.
TEST(RulelibOutput, AFailedWriteStopsReadingStandardInput) {
    qvtest::TempDir dir;
    std::string keys;
    for (int i = 0; i < 200000; ++i)
        keys += "站区性建筑;BT1301\n";
    dir.Write("keys", keys);
    const std::string input = (dir.Path() / "keys").string();
    const char* const samples = QV_EXAMPLES_DIR;
    const std::vector<std::vector<const char*>> commands = {
        {"rulelib", "find", samples, "--type", "13", "--two", "--json"},
        {"rulelib", "find", samples, "--type", "13", "--two", "--csv", "-"},
        {"rulelib", "find", samples, "--type", "13", "--two"},
        {"rulelib", "match", "BT13*"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(testing::Message() << args[1] << " " << args.back());
        const FullRun run = RunWithFullOutput(args, input.c_str());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "rulelib: cannot write to standard output: No space left on device\n");
        EXPECT_LE(run.inputRead, 256 * 1024) << "of " << keys.size() << " bytes";
    }
}

}  // namespace
