// SPDX-License-Identifier: MIT
// Folder entries particular to Windows: a rule file that another handle
// holds without sharing, and a large folder.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "HostileFolder.h"
#include "HostileLoad.h"
#include "support/RuleDocument.h"

namespace {

using qvtest::HostileFolder;

// The open fails with a sharing violation at once; the file is listed and
// unopened, and the files after it load.
TEST(HostileFolderWindows, FileLockedByAnotherHandleIsListedUnopened) {
    const HostileFolder folder;
    folder.Dir().Write(
        HostileFolder::kHostileName,
        qvtest::RuleDocument::RuleTwo().Raw("<item ysparent=\"P\" qdbm=\"B\"/>").Utf8());
    HANDLE lock = ::CreateFileW(folder.Hostile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(folder.Load().managers, HostileFolder::Unopened());
    ::CloseHandle(lock);
}

// Fewer files than on POSIX: under wine each file costs milliseconds to
// create and remove, which would make this the slowest test of the run.
TEST(HostileFolderWindows, ThousandRuleFilesAllLoad) {
    qvtest::ExpectEveryFileLoads(1000);
}

}  // namespace
