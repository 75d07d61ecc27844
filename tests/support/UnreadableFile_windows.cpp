// SPDX-License-Identifier: MIT
#include "support/UnreadableFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace qvtest {

UnreadableFile::UnreadableFile(const qvtest::TempDir& dir)
    : m_path(dir.Write("locked.qvgzk5", "<root/>")) {
    // Share mode 0: no other open succeeds while this handle lives.
    HANDLE handle = ::CreateFileW(m_path.GetString(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null; storing null instead
    // lets the destructor's plain test skip it.
    m_handle = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

UnreadableFile::~UnreadableFile() {
    if (m_handle)
        ::CloseHandle(static_cast<HANDLE>(m_handle));
}

}  // namespace qvtest
