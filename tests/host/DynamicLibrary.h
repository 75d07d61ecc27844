// SPDX-License-Identifier: MIT
// DynamicLibrary: a shared library loaded at run time, as a host loads the
// rule library (dlopen on POSIX, LoadLibraryW on Windows).
//
// The library stays loaded while this object lives; functions resolved from
// it must not be called after it is destroyed. Failing to load is not an
// error here: IsLoaded() says so and LoadError() says why.
#ifndef QVZJQD2YS_TESTS_HOST_DYNAMIC_LIBRARY_H
#define QVZJQD2YS_TESTS_HOST_DYNAMIC_LIBRARY_H

#include <filesystem>
#include <string>

namespace qvtest {

class DynamicLibrary {
  public:
    // Any function pointer type; cast to the real one before calling.
    using AnyFunction = void (*)();

    explicit DynamicLibrary(const std::filesystem::path& file);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool IsLoaded() const noexcept { return m_handle != nullptr; }
    const std::string& LoadError() const noexcept { return m_error; }

    // The exported function of exactly this (undecorated or decorated) name,
    // or null.
    AnyFunction Symbol(const char* name) const noexcept;

    template <class F>
    F Function(const char* name) const noexcept {
        return reinterpret_cast<F>(Symbol(name));
    }

  private:
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_HOST_DYNAMIC_LIBRARY_H
