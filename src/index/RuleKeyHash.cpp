#include "index/RuleKeyHash.h"

#include "platform/classlib/Utf16.h"

std::uint32_t HashRuleKey(const wchar_t* key) noexcept {
    std::uint32_t h = 0;
    classlib::ForEachUtf16Unit(
        key, [&h](char16_t unit) { h = h * 33u + static_cast<std::uint32_t>(unit); });
    return h;
}

bool RuleKeysEqual(const wchar_t* a, const wchar_t* b) noexcept {
    return classlib::CompareUtf16(a, b) == 0;
}
