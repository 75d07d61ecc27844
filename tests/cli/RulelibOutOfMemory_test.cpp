// SPDX-License-Identifier: MIT
// rulelib run in this process with each of its allocations failing in turn,
// the XML parser's included: whatever allocation fails, the tool says "out of
// memory" and exits 2, and run again it prints what a run that never failed
// prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rulelib.h"
#include "inspect/LoadedFolder.h"
#include "support/AllocationSweep.h"

namespace {

// The tool's exit status, standard output and standard error.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    bool operator==(const ToolRun& other) const {
        return status == other.status && out == other.out && err == other.err;
    }
};

// Runs the tool on args; the first allocation of attempt's operation fails
// in the tool, not in capturing its streams.
ToolRun RunTool(const std::vector<const char*>& args, qvtest::SweepAttempt* attempt) {
    ToolRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto tool = [&] {
        run.status = rulelib::RunRulelib(static_cast<int>(args.size()), args.data());
    };
    if (attempt)
        attempt->Run(tool);
    else
        tool();
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    inspect::ReleaseLeftFolders();
    return run;
}

// Each allocation of the command failing in turn: the tool says "out of
// memory" and exits 2, and run again it prints what a run that never
// failed prints.
void SweepCommand(const std::vector<const char*>& args) {
    SCOPED_TRACE(testing::Message() << args[1] << " " << args.size() << " arguments");
    qvtest::FailEachAllocation(qvtest::OnFailure::Reports, [&](qvtest::SweepAttempt& attempt) {
        const ToolRun failed = RunTool(args, &attempt);
        if (!attempt.Failed())
            return failed;
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.err, "rulelib: out of memory\n");
        return RunTool(args, nullptr);
    });
}

const char* const kSamples = QV_EXAMPLES_DIR;
const char* const kSampleFile = QV_EXAMPLES_DIR "/变电站工程建筑项目划分.qvgzk5";

// The commands are swept in a few tests rather than one, each of them a
// test of its own to the test runner, which can then run them side by side.
TEST(RulelibOutOfMemory, ListAndFindSayOutOfMemoryAndExitTwo) {
    SweepCommand({"rulelib", "list", kSamples});
    SweepCommand({"rulelib", "find", kSamples, "--type", "1", "--one",
                  "主控通信楼;土石方工程;BT110101", "none"});
    SweepCommand(
        {"rulelib", "find", kSamples, "--names", "变电站工程", "建筑规则二", "--two", "道路;BT13"});
}

TEST(RulelibOutOfMemory, ExplainSaysOutOfMemoryAndExitsTwo) {
    SweepCommand({"rulelib", "explain", kSamples, "--type", "13", "--two", "站区性建筑;BT1399"});
}

TEST(RulelibOutOfMemory, CheckSaysOutOfMemoryAndExitsTwo) {
    SweepCommand({"rulelib", "check", kSamples});
}

// Every category of the folder but one is gone in the file: all their
// entries are listed as removed.
TEST(RulelibOutOfMemory, DiffSaysOutOfMemoryAndExitsTwo) {
    SweepCommand({"rulelib", "diff", kSamples, kSampleFile});
}

TEST(RulelibOutOfMemory, DiffAsJsonSaysOutOfMemoryAndExitsTwo) {
    SweepCommand({"rulelib", "diff", kSamples, kSampleFile, "--json"});
}

TEST(RulelibOutOfMemory, EveryOtherCommandSaysOutOfMemoryAndExitsTwo) {
    const std::vector<std::vector<const char*>> commands = {
        {"rulelib", "enums"},
        {"rulelib", "enums", "--json"},
        {"rulelib", "dump", kSampleFile, "--csv"},
        {"rulelib", "match", "BT12*", "bt1205", "ＢＴ１２０１"},
        {"rulelib", "help", "find"},
        {"rulelib", "-V"},
        // The messages of a mistaken command line: a value of the wrong
        // form, a path of the wrong kind.
        {"rulelib", "find", kSamples, "--type", "abc", "--one", "k"},
        {"rulelib", "dump", kSamples},
    };
    for (const auto& args : commands)
        SweepCommand(args);
}

}  // namespace
