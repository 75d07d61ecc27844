// SPDX-License-Identifier: MIT
// A fresh temporary folder per test, removed with everything in it at the
// end, and verbs to fill it with rule files from inline text.
#ifndef QVZJQD2YS_TESTS_TEMP_DIR_H
#define QVZJQD2YS_TESTS_TEMP_DIR_H

#include <filesystem>
#include <string>
#include <string_view>

#include "QvZjQd2YsRuleLib/CString.h"

namespace qvtest {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const noexcept { return m_path; }
    // The folder, or a path inside it, as the library's text.
    CString Text() const;
    CString Text(std::string_view relativeUtf8) const;

    // Writes bytes to relativeUtf8 (folders created as needed) and returns
    // the file's path as text.
    CString Write(std::string_view relativeUtf8, std::string_view bytes) const;
    void MakeFolder(std::string_view relativeUtf8) const;

  private:
    std::filesystem::path m_path;
};

// The path of p as the library's text (UTF-8 bytes decoded losslessly on
// POSIX, UTF-16 on Windows).
CString PathToText(const std::filesystem::path& p);
std::filesystem::path Utf8Path(std::string_view utf8);

// Reads a whole file; "" when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& p);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_TEMP_DIR_H
