// SPDX-License-Identifier: MIT
#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace qvtest {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) {
    // RTLD_LOCAL: the library's symbols stay out of the global namespace, as
    // they would for a host that loads it as a plug-in.
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* error = dlerror();
        m_error = error ? error : "dlopen failed";
    }
}

DynamicLibrary::~DynamicLibrary() {
    if (m_handle)
        dlclose(m_handle);
}

DynamicLibrary::AnyFunction DynamicLibrary::Symbol(const char* name) const noexcept {
    if (!m_handle)
        return nullptr;
    return reinterpret_cast<AnyFunction>(dlsym(m_handle, name));
}

}  // namespace qvtest
