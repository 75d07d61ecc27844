// SPDX-License-Identifier: MIT
// A path that FileExist accepts but whose content cannot be read, for as
// long as the object lives. Tests run as root, where file permissions do not
// stop a read, so each platform uses something permissions have no part in:
// on POSIX /proc/self/mem, a regular file whose read at offset 0 fails (page
// 0 is never mapped); on Windows a file that this object holds open without
// sharing, so every other open fails with a sharing violation.
#ifndef QVZJQD2YS_TESTS_UNREADABLE_FILE_H
#define QVZJQD2YS_TESTS_UNREADABLE_FILE_H

#include "QvZjQd2YsRuleLib/CString.h"
#include "support/TempDir.h"

namespace qvtest {

class UnreadableFile {
  public:
    // May place the file in dir, which must outlive this object.
    explicit UnreadableFile(const qvtest::TempDir& dir);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    const CString& Path() const noexcept { return m_path; }

  private:
    CString m_path;
    void* m_handle = nullptr;  // what keeps the file unreadable, if anything
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_UNREADABLE_FILE_H
