// SPDX-License-Identifier: MIT
#include "Utf16.h"

namespace classlib {

int CompareUtf16(const wchar_t* a, const wchar_t* b) noexcept {
    // Equal wchar_t values have equal units, so the texts' units first
    // differ, if at all, among those of their first differing values.
    a = a ? a : L"";
    b = b ? b : L"";
    while (*a != L'\0' && *a == *b) {
        ++a;
        ++b;
    }
    Utf16Units ra(a);
    Utf16Units rb(b);
    for (;;) {
        std::uint32_t ua = 0;
        std::uint32_t ub = 0;
        const bool hasA = ra.Next(ua);
        const bool hasB = rb.Next(ub);
        if (!hasA || !hasB)
            return hasA - hasB;
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
}

}  // namespace classlib
