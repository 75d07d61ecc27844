// rulelib run in this process with its standard output on /dev/full: every
// write fails as on a full disk, and the tool must say so and exit 2 instead
// of leaving a truncated result that looks complete.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LoadedFolder.h"
#include "Rulelib.h"

namespace {

struct FullRun {
    int status = -1;
    std::string err;
};

FullRun RunWithFullOutput(const std::vector<const char*>& args) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
        ADD_FAILURE() << "cannot put standard output on /dev/full";
    testing::internal::CaptureStderr();
    FullRun run;
    run.status = rulelib::RunRulelib(static_cast<int>(args.size()), args.data());
    run.err = testing::internal::GetCapturedStderr();
    rulelib::ReleaseLeftFolders();
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(full);
    return run;
}

TEST(RulelibOutput, AFailedWriteSaysSoAndExitsTwo) {
    const char* const samples = QV_EXAMPLES_DIR;
    const std::vector<std::vector<const char*>> commands = {
        {"rulelib", "list", samples, "--json"},
        {"rulelib", "find", samples, "--type", "1", "--one", "none"},
        {"rulelib", "enums"},
        {"rulelib", "diff", samples, samples},
        {"rulelib", "--help"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[1]);
        const FullRun run = RunWithFullOutput(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "rulelib: cannot write to standard output: No space left on device\n");
    }
}

}  // namespace
