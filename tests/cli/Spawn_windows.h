// SPDX-License-Identifier: MIT
// Starting a child process on Windows, shared by the test harnesses of
// ChildProcess_windows.cpp and Coprocess_windows.cpp.
#ifndef QVZJQD2YS_TESTS_CLI_SPAWN_WINDOWS_H
#define QVZJQD2YS_TESTS_CLI_SPAWN_WINDOWS_H

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

class ScopedHandle {
  public:
    explicit ScopedHandle(HANDLE handle = nullptr) : m_handle(handle) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE Get() const { return m_handle; }
    void Reset(HANDLE handle) {
        Close();
        m_handle = handle;
    }
    void Close() {
        if (m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr)
            CloseHandle(m_handle);
        m_handle = nullptr;
    }

  private:
    HANDLE m_handle;
};

// The file at path opened for a child to inherit, for reading or for
// writing (created anew).
HANDLE OpenInherited(const std::filesystem::path& path, bool write);

// Starts program with args (UTF-8) and the given standard handles, which it
// inherits; false, with the reason in error, when it cannot be started.
bool StartProcess(const std::string& program, const std::vector<std::string>& args, HANDLE in,
                  HANDLE out, HANDLE err, PROCESS_INFORMATION& process, std::string& error);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_SPAWN_WINDOWS_H
