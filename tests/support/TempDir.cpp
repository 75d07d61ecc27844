// SPDX-License-Identifier: MIT
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "platform/classlib/Utf8.h"

namespace qvtest {

namespace fs = std::filesystem;

CString PathToText(const fs::path& p) {
    if constexpr (std::is_same_v<fs::path::value_type, wchar_t>) {
        const std::wstring w = p.wstring();
        return CString(w.c_str(), static_cast<int>(w.size()));
    } else {
        return classlib::FromUtf8(p.string());
    }
}

fs::path Utf8Path(std::string_view utf8) {
    if constexpr (std::is_same_v<fs::path::value_type, wchar_t>) {
        const CString text = classlib::FromUtf8(utf8);
        return fs::path(std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength())));
    } else {
        return fs::path(std::string(utf8));
    }
}

std::string ReadFileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::TempDir() {
    // The counter separates folders made within one clock tick of the same process; the stamp
    // makes a clash with another run unlikely.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = fs::temp_directory_path() /
             ("qvrulelib-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(m_path);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

CString TempDir::Text() const {
    return PathToText(m_path);
}

CString TempDir::Text(std::string_view relativeUtf8) const {
    return PathToText(m_path / Utf8Path(relativeUtf8));
}

// The path must be relative: joining an absolute one with / would discard m_path.
CString TempDir::Write(std::string_view relativeUtf8, std::string_view bytes) const {
    const fs::path file = m_path / Utf8Path(relativeUtf8);
    fs::create_directories(file.parent_path());
    // Binary mode keeps "\n" from becoming "\r\n" on Windows. The stream is flushed and closed
    // when the function returns, before the caller can open the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return PathToText(file);
}

void TempDir::MakeFolder(std::string_view relativeUtf8) const {
    fs::create_directories(m_path / Utf8Path(relativeUtf8));
}

}  // namespace qvtest
