// SPDX-License-Identifier: MIT
// Entries only POSIX can put in a folder (FIFOs, sockets, devices, files
// under /proc), entries replaced between the listing and the opening, and
// proof that an external entity opens nothing. Opening a FIFO or a device
// the ordinary way would block or read without end: every case here must
// return at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HostileFolder.h"
#include "HostileLoad.h"
#include "framework/Vantor.h"
#include "library/CConvertRuleLibManager.h"
#include "platform/classlib/Utf8.h"
#include "platform/vantor/FileSystem.h"
#include "support/RuleDocument.h"

namespace {

namespace fs = std::filesystem;
using qvtest::HostileFolder;

void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

// A bound Unix socket at path; the descriptor stays open while the test
// runs, closed when the returned guard goes.
std::shared_ptr<int> MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    return std::shared_ptr<int>(new int(fd), [](int* p) {
        ::close(*p);
        delete p;
    });
}

struct Kind {
    const char* what;
    std::function<void(const fs::path&)> make;  // puts the entry at a path
};

// Entries that are no regular file, whatever their name.
const Kind kSpecialKinds[] = {
    {"a FIFO", [](const fs::path& p) { MakeFifo(p); }},
    {"a link to a FIFO",
     [](const fs::path& p) {
         MakeFifo(p.string() + ".fifo");
         fs::create_symlink(p.string() + ".fifo", p);
     }},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"a link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }},
    {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
};

TEST(HostileFolderPosix, SpecialFilesAreLeftOut) {
    for (const Kind& kind : kSpecialKinds) {
        SCOPED_TRACE(kind.what);
        const HostileFolder folder;
        kind.make(folder.Hostile());
        EXPECT_EQ(folder.Load().managers, HostileFolder::LeftOut());
    }
    const HostileFolder folder;
    const auto socket = MakeSocket(folder.Hostile());
    EXPECT_EQ(folder.Load().managers, HostileFolder::LeftOut());
}

TEST(HostileFolderPosix, TenThousandRuleFilesAllLoad) {
    qvtest::ExpectEveryFileLoads(10000);
}

// /proc/self/mem is a regular file whose read at offset 0 fails.
TEST(HostileFolderPosix, UnreadableRegularFileIsListedUnopened) {
    const HostileFolder folder;
    fs::create_symlink("/proc/self/mem", folder.Hostile());
    EXPECT_EQ(folder.Load().managers, HostileFolder::Unopened());
}

// /proc/self/pagemap reports a size of 0 and never ends: the read stops
// one byte past the ceiling (small here; 1 GiB by default) and refuses it.
TEST(HostileFolderPosix, EndlessRegularFileIsRefusedAtTheCeiling) {
    vantor::os::FileBytes bytes;
    EXPECT_FALSE(vantor::os::ReadWholeFile(L"/proc/self/pagemap", bytes, 1u << 20));
    EXPECT_EQ(bytes.data, nullptr);
    EXPECT_TRUE(vantor::os::ReadWholeFile(L"/proc/self/status", bytes, 1u << 20));
}

// What LoadRuleLibs does for a listed file when the entry changed since
// the listing: the open fails promptly and leaves type 0, nothing filed.
TEST(HostileFolderPosix, FileReplacedAfterTheListingIsUnopened) {
    for (const Kind& kind : kSpecialKinds) {
        SCOPED_TRACE(kind.what);
        qvtest::TempDir dir;
        const fs::path file = dir.Path() / "r项目划分.qvgzk5";
        dir.Write("r项目划分.qvgzk5",
                  qvtest::RuleDocument::RuleTwo().Raw("<item ysparent=\"P\" qdbm=\"B\"/>").Utf8());
        CSimpleArray<CString> listed;
        vantor::commkit::CFileToolkit::ReadDirectory(dir.Text(), listed, true);
        ASSERT_EQ(listed.GetSize(), 1);
        fs::remove(file);
        kind.make(file);
        bool opened = true;
        EXPECT_EQ(qvtest::LoadFile(listed[0], &opened), qvtest::Unreadable());
        EXPECT_FALSE(opened);
    }
}

// The same race, run for real: while one thread keeps swapping the entry
// between an ordinary rule file and a FIFO, every load sees it left out,
// listed but unopened, or whole.
TEST(HostileFolderPosix, EntrySwappedDuringLoadsIsNeverPartial) {
    const HostileFolder folder;
    const fs::path fifo = folder.Dir().Path() / "swap.fifo";
    const fs::path rules = folder.Dir().Path() / "swap.rules";
    const std::string file =
        qvtest::RuleDocument::RuleTwo().Raw("<item ysparent=\"P\" qdbm=\"B1,B2,B3\"/>").Utf8();
    std::vector<std::string> whole = HostileFolder::Unopened();
    whole[1] = HostileFolder::Line(HostileFolder::kHostileName, 13, 3);
    // Listed as a file but a FIFO when opened: its manager keeps no path.
    std::vector<std::string> gone = HostileFolder::Unopened();
    gone[1] = HostileFolder::Line("", 0, 0);
    const std::set<std::vector<std::string>> allowed = {HostileFolder::LeftOut(),
                                                        HostileFolder::Unopened(), gone, whole};
    std::atomic<bool> stop{false};
    std::atomic<unsigned> swaps{0};
    std::thread swapper([&] {
        for (unsigned i = 0; !stop; i = ++swaps) {
            if (i % 2 == 0) {
                folder.Dir().Write("swap.rules", file);
                fs::rename(rules, folder.Hostile());
            } else {
                ::mkfifo(fifo.c_str(), 0600);
                fs::rename(fifo, folder.Hostile());
            }
        }
    });
    while (swaps < 2)
        std::this_thread::yield();
    for (int i = 0; i < 300; ++i) {
        const std::vector<std::string> managers = folder.Load().managers;
        EXPECT_EQ(allowed.count(managers), 1u)
            << "load " << i << ": " << testing::PrintToString(managers);
    }
    stop = true;
    swapper.join();
}

// Nothing outside the folder is read: the file an external entity names is
// watched, and no load opens it.
TEST(HostileFolderPosix, ExternalEntityOpensNothing) {
    qvtest::TempDir outside;
    outside.Write("secret.xml", "SECRET");
    const std::string secret = (outside.Path() / "secret.xml").string();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, outside.Path().c_str(), IN_OPEN | IN_ACCESS), 0);

    qvtest::TempDir dir;
    dir.Write("e项目划分.qvgzk5", qvtest::RuleDocument::RuleTwo()
                                      .OneLine()
                                      .Prolog("<!DOCTYPE rulelib [<!ENTITY % p SYSTEM \"" + secret +
                                              "\"> %p; <!ENTITY ext SYSTEM \"" + secret +
                                              "\"><!ENTITY url SYSTEM \"file://" + secret + "\">]>")
                                      .RuleTwoItem("&ext;", "&url;", "&ext;,&url;")
                                      .Utf8());
    CConvertRuleLibManager manager;
    ASSERT_TRUE(manager.LoadRuleLibs(dir.Text()));
    ASSERT_EQ(manager.GetManagerCount(), 1);
    EXPECT_EQ(manager.GetManagerAt(0)->GetManagerType(), 13);

    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the outside folder was touched";
    // The watch itself works: reading the file shows.
    EXPECT_EQ(qvtest::ReadFileBytes(secret), "SECRET");
    EXPECT_GT(::read(watch, events, sizeof events), 0);
    ::close(watch);
}

}  // namespace
