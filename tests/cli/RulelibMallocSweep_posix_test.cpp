// SPDX-License-Identifier: MIT
// Every command of rulelib, on the sample rules, run once for each C-library
// allocation it makes, with that allocation failing (the preloaded
// FailingMalloc library): whatever fails, in the tool, the library, the XML
// parsers or the C library, the run ends as the run that never failed ends,
// or says "out of memory" and exits 2. It is never ended by a signal.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RulelibHarness.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// How one run ended.
struct Outcome {
    bool exited = false;
    int status = -1;  // the exit status, or the signal when it did not exit
    std::string out;
    std::string err;
    long before = 0;  // allocations before main
    long after = 0;   // allocations from the start of main
};

// Runs the tool with allocation `failing` (0: none) failing, standard input
// from stdinPath, its streams and the report in files of dir named by slot.
Outcome RunFailing(const std::vector<std::string>& args, const std::string& stdinPath, long failing,
                   const qvtest::TempDir& dir, int slot) {
    const std::string base = (dir.Path() / std::to_string(slot)).string();
    const std::string out = base + ".out", err = base + ".err", report = base + ".report";
    std::vector<std::string> env = {std::string("LD_PRELOAD=") + QV_FAILING_MALLOC_PATH,
                                    "QV_FAIL_MALLOC=" + std::to_string(failing),
                                    "QV_MALLOC_REPORT=" + report};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "QV_", 3) != 0)
            env.emplace_back(*e);
    }
    std::vector<char*> envp, argv = {const_cast<char*>(QV_RULELIB_PATH)};
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopies = args;
    for (std::string& a : argCopies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::remove(report.c_str());
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, QV_RULELIB_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        return outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.out = qvtest::ReadFileBytes(out);
    outcome.err = qvtest::ReadFileBytes(err);
    if (std::FILE* file = std::fopen(report.c_str(), "r")) {
        int failed = 0;
        if (std::fscanf(file, "%ld %ld %d", &outcome.before, &outcome.after, &failed) != 3)
            outcome.after = 0;
        std::fclose(file);
    }
    return outcome;
}

// What is wrong with a run whose allocation failed, against the clean run;
// empty when it ended as the clean run did or with "out of memory".
std::string Fault(const Outcome& run, const Outcome& clean) {
    if (!run.exited)
        return "ended by signal " + std::to_string(run.status) + ", stderr: " + run.err;
    if (run.status == clean.status && run.out == clean.out && run.err == clean.err)
        return {};
    const std::string oom = "rulelib: out of memory\n";
    const bool saysOom = run.err.size() >= oom.size() &&
                         run.err.compare(run.err.size() - oom.size(), oom.size(), oom) == 0;
    if (run.status == 2 && saysOom)
        return {};
    return "exit " + std::to_string(run.status) + ", stderr: " + run.err.substr(0, 300);
}

struct Command {
    std::vector<std::string> args;
    std::string stdinPath;  // /dev/null unless the command reads keys or texts
};

// The commands swept. Every command of the tool must have a row: a new
// command gets one here.
std::vector<Command> SweptCommands(const std::string& keys) {
    const std::string samples = QV_EXAMPLES_DIR;
    const std::string file = samples + "/变电站工程建筑项目划分.qvgzk5";
    const std::string none = "/dev/null";
    return {
        {{"list", samples}, none},
        {{"dump", file}, none},
        {{"dump", file, "--json"}, none},
        {{"dump", samples + "/变电站工程建筑规则二项目划分.qvgzk5", "--csv"}, none},
        {{"find", samples, "--type", "1", "--one", "主控通信楼;土石方工程;BT110101", "none"}, none},
        {{"find", samples, "--type", "13", "--two", "--json"}, keys},
        {{"explain", samples, "--type", "13", "--two", "站区性建筑;BT1399"}, none},
        {{"explain", samples, "--type", "1", "--one", "--json"}, keys},
        {{"check", samples}, none},
        {{"check", "-"}, file},
        {{"coverage", samples, "--type", "1", "--one"}, keys},
        {{"coverage", samples, "--type", "13", "--two", "--json"}, keys},
        {{"diff", samples, file}, none},
        {{"diff", samples, samples, "--keys", keys, "--json"}, none},
        {{"report", samples, "--keys", "-", "--type", "13", "--two"}, keys},
        {{"match", "BT12*", "bt1205", "ＢＴ１２０１"}, none},
        {{"match", "*BT13*", "--json"}, keys},
        {{"enums"}, none},
        {{"help", "diff"}, none},
    };
}

// Runs at once; the test's ctest entry reserves as many processors.
constexpr int kWorkers = 6;

// The faults of a sweep of command: one line each, the first few only.
std::vector<std::string> Sweep(const Command& command, const Outcome& clean,
                               const qvtest::TempDir& dir) {
    std::atomic<long> next{1};
    std::mutex guard;
    std::vector<std::string> faults;
    const auto worker = [&](int slot) {
        for (long n = next++; n <= clean.after; n = next++) {
            const Outcome run = RunFailing(command.args, command.stdinPath, n, dir, slot);
            const std::string fault = Fault(run, clean);
            if (fault.empty())
                continue;
            const std::lock_guard<std::mutex> lock(guard);
            if (faults.size() < 5)
                faults.push_back("allocation " + std::to_string(n) + " failing: " + fault);
        }
    };
    std::vector<std::thread> workers;
    for (int slot = 0; slot < kWorkers; ++slot)
        workers.emplace_back(worker, slot);
    for (std::thread& t : workers)
        t.join();
    return faults;
}

TEST(RulelibMallocSweep, EveryCommandEndsCleanlyOrOutOfMemoryWhicheverMallocFails) {
    qvtest::TempDir dir;
    dir.Write("keys.txt", "主控通信楼;土石方工程;BT110101\n站区性建筑;BT1399\nbt1205\nnone\n");
    const std::vector<Command> commands = SweptCommands(qvtest::Arg(dir, "keys.txt"));

    std::set<std::string> swept;
    for (const Command& command : commands)
        swept.insert(command.args.front());
    for (const std::string& name : qvtest::RulelibCommands())
        EXPECT_EQ(swept.count(name), 1u) << "no row sweeps the command " << name;

    for (const Command& command : commands) {
        std::string line;
        for (const std::string& arg : command.args)
            line += " " + arg;
        SCOPED_TRACE("rulelib" + line);
        const Outcome clean = RunFailing(command.args, command.stdinPath, 0, dir, 0);
        ASSERT_TRUE(clean.exited && clean.status <= 1) << clean.err;
        ASSERT_GT(clean.after, 0) << "the preloaded allocator counted nothing";
        for (const std::string& fault : Sweep(command, clean, dir))
            ADD_FAILURE() << fault;
        std::printf("rulelib%s: %ld allocations before main, %ld from its start\n", line.c_str(),
                    clean.before, clean.after);
    }
}

}  // namespace
