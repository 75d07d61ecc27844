// rulelib's exit status and messages for each kind of failure: 2 and a
// plain message on standard error, nothing on standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulelibHarness.h"

namespace {

using qvtest::Arg;
using qvtest::Rulelib;

struct Failure {
    const char* what;
    std::vector<std::string> args;
    const char* message;  // words standard error must hold
};

TEST(RulelibUsage, EveryFailureExitsWithTwoAndSaysWhy) {
    qvtest::TempDir dir;
    qvtest::WriteBuildingRules(dir);
    const std::string rules = Arg(dir);
    const std::string missing = Arg(dir, "无此文件夹");
    const std::vector<Failure> failures = {
        {"no command", {}, "no command given"},
        {"unknown command", {"lookup", rules}, "unknown command \"lookup\""},
        {"unknown option", {"list", rules, "--fast"}, "--fast"},
        {"missing argument", {"list"}, "DIR is required"},
        {"find without selection", {"find", rules, "--one", "k"}, "--type N or --names XM LX"},
        {"find without lookup", {"find", rules, "--type", "1", "k"}, "--one or --two"},
        {"find with both lookups",
         {"find", rules, "--type", "1", "--one", "--two", "k"},
         "excludes"},
        {"find with both selections",
         {"find", rules, "--type", "1", "--names", "变电站工程", "建筑", "--one", "k"},
         "excludes"},
        {"find with one name", {"find", rules, "--names", "变电站工程", "--one", "k"}, "--names"},
        {"unknown enumeration", {"enums", "RuleManager"}, "unknown enumeration \"RuleManager\""},
        {"list of a missing folder", {"list", missing}, "does not exist"},
        {"find in a missing folder",
         {"find", missing, "--type", "1", "--one", "k"},
         "does not exist"},
        {"check of a missing folder", {"check", missing}, "does not exist"},
        {"dump of a missing file", {"dump", Arg(dir, "无此文件.qvgzk5")}, "no such file"},
        {"no manager of the type",
         {"find", rules, "--type", "2", "--one", "k"},
         "no rules manager of type 2"},
        {"no manager of the names",
         {"find", rules, "--names", "变电站工程", "安装", "--one", "k"},
         "no rules manager for \"变电站工程\" + \"安装\""},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const auto run = Rulelib(failure.args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("rulelib: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(failure.message), std::string::npos) << run.err;
    }
}

TEST(RulelibUsage, HelpAndVersionSucceed) {
    const auto help = Rulelib({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* command : {"list", "dump", "find", "check", "match", "enums", "diff"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    const auto version = Rulelib({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("rulelib ", 0), 0u) << version.out;
}

}  // namespace
