// SPDX-License-Identifier: MIT
// rulelib run in this process with one read of its input failing: standard
// input and a file of keys alike, for every command that reads lines. A
// failed read is never the end of the input: the answers already written
// stay as a clean run writes them, nothing that reads as a complete result
// follows, and the tool names the input and the reason and exits 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "InputSeam.h"
#include "Rulelib.h"
#include "RulelibHarness.h"
#include "inspect/LoadedFolder.h"
#include "support/TempDir.h"

namespace {

struct ReadRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Standard input comes from stdin, one line a read (so the k-th read
// delivers the k-th line); a file is read for real, 16 bytes a read. The
// read numbered failing (from 1, counted over all sources) fails with EIO;
// 0 fails none.
class FailingReads {
  public:
    FailingReads(std::string stdinBytes, int failing)
        : m_stdin(std::move(stdinBytes)), m_failing(failing) {}

    rulelib::InputReadFunction Wrap(const std::string& source, rulelib::InputReadFunction read) {
        return [this, source, read](char* buffer, std::size_t size) -> rulelib::InputRead {
            if (++m_reads == m_failing)
                return {0, EIO};
            if (source != "-")
                return read(buffer, std::min<std::size_t>(size, 16));
            return NextStdinLine(buffer, size);
        };
    }

  private:
    rulelib::InputRead NextStdinLine(char* buffer, std::size_t size) {
        const std::size_t end = m_stdin.find('\n', m_at);
        const std::size_t stop = end == std::string::npos ? m_stdin.size() : end + 1;
        const std::size_t count = std::min(size, stop - m_at);
        std::memcpy(buffer, m_stdin.data() + m_at, count);
        m_at += count;
        return {count, 0};
    }

    std::string m_stdin;
    std::size_t m_at = 0;
    int m_failing;
    int m_reads = 0;
};

ReadRun RunReading(const std::vector<std::string>& args, const std::string& input, int failing) {
    FailingReads reads(input, failing);
    rulelib::SetInputReadSeam([&reads](const std::string& source, rulelib::InputReadFunction read) {
        return reads.Wrap(source, std::move(read));
    });
    std::vector<const char*> argv = {"rulelib"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    ReadRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.status = rulelib::RunRulelib(static_cast<int>(argv.size()), argv.data());
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    rulelib::SetInputReadSeam({});
    inspect::ReleaseLeftFolders();
    return run;
}

// The first n lines of text.
std::string FirstLines(const std::string& text, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < n && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        if (end != std::string::npos)
            ++end;
    }
    return text.substr(0, end == std::string::npos ? text.size() : end);
}

const std::string kKeys = "主控通信楼;土石方工程;BT110101\n站区性建筑;BT1399\nnone\n";

TEST(RulelibReadError, AFailedReadOfStandardInputEndsTheCommandAfterTheAnswersWritten) {
    const std::string samples = QV_EXAMPLES_DIR;
    struct Row {
        std::vector<std::string> args;
        bool answersAsRead;  // one line of output per key, written as each arrives
    };
    const std::vector<Row> rows = {
        {{"find", samples, "--type", "1", "--one", "--json"}, true},
        {{"find", samples, "--type", "13", "--two", "--json", "x", "-"}, true},
        {{"explain", samples, "--type", "13", "--two", "--json"}, true},
        {{"match", "*BT13*", "--json"}, true},
        {{"diff", samples, samples, "--keys", "-"}, false},
        {{"check", "-"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + std::to_string(row.args.size()) + " arguments");
        const ReadRun clean = RunReading(row.args, kKeys, 0);
        ASSERT_TRUE(clean.err.empty()) << clean.err;
        const std::size_t before = row.args.back() == "-" ? 1 : 0;  // "x" is answered first
        for (int failing = 1; failing <= 4; ++failing) {
            SCOPED_TRACE(testing::Message() << "read " << failing << " fails");
            const ReadRun run = RunReading(row.args, kKeys, failing);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "rulelib: cannot read standard input: " +
                                   std::string(std::strerror(EIO)) + "\n");
            const std::size_t answered = before + static_cast<std::size_t>(failing - 1);
            EXPECT_EQ(run.out, row.answersAsRead ? FirstLines(clean.out, answered) : "");
        }
    }
}

TEST(RulelibReadError, AFailedReadOfAKeyFileIsNamedAndNotTakenForItsEnd) {
    const std::string samples = QV_EXAMPLES_DIR;
    qvtest::TempDir dir;
    dir.Write("keys.txt", kKeys);
    const std::string keys = qvtest::Arg(dir, "keys.txt");
    const std::string file = samples + "/变电站工程建筑项目划分.qvgzk5";
    const std::vector<std::string> args = {"diff", file, file, "--keys", keys};
    const ReadRun clean = RunReading(args, "", 0);
    ASSERT_EQ(clean.status, 0);
    // Reads of 16 bytes, then the read that finds the end.
    const int reads = static_cast<int>((kKeys.size() + 15) / 16) + 1;
    for (int failing = 1; failing <= reads; ++failing) {
        SCOPED_TRACE(testing::Message() << "read " << failing << " fails");
        const ReadRun run = RunReading(args, "", failing);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "rulelib: cannot read \"" + keys + "\": " + std::strerror(EIO) + "\n");
    }
    const ReadRun after = RunReading(args, "", reads + 1);
    EXPECT_EQ(after.status, clean.status);
    EXPECT_EQ(after.out, clean.out);
}

}  // namespace
