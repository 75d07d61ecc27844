// SPDX-License-Identifier: MIT
#include "DynamicLibrary.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace qvtest {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) {
    // LoadLibraryW wants backslashes in a path.
    const std::filesystem::path native = std::filesystem::path(file).make_preferred();
    // No other Windows call may come between this one and GetLastError below, or the error code
    // could be overwritten.
    HMODULE module = LoadLibraryW(native.c_str());
    m_handle = reinterpret_cast<void*>(module);
    if (!m_handle)
        m_error = "LoadLibraryW failed with error " + std::to_string(GetLastError());
}

DynamicLibrary::~DynamicLibrary() {
    if (m_handle)
        FreeLibrary(reinterpret_cast<HMODULE>(m_handle));
}

DynamicLibrary::AnyFunction DynamicLibrary::Symbol(const char* name) const noexcept {
    if (!m_handle)
        return nullptr;
    return reinterpret_cast<AnyFunction>(GetProcAddress(reinterpret_cast<HMODULE>(m_handle), name));
}

}  // namespace qvtest
