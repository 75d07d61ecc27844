// SPDX-License-Identifier: MIT
#include "platform/vantor/DataConvert.h"

#include <cwchar>

namespace vantor {
namespace commkit {

namespace {

bool IsAsciiSpace(wchar_t c) noexcept {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

wchar_t FoldAscii(wchar_t c) noexcept {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Whether [begin, end) folds to word, which is lower case already.
bool FoldedEquals(const wchar_t* begin, const wchar_t* end, const wchar_t* word) noexcept {
    for (; begin != end; ++begin, ++word) {
        if (*word == L'\0' || FoldAscii(*begin) != *word)
            return false;
    }
    // The range has run out, so word must have ended too: "tr" stops before the "u" of "true" and
    // fails, and an empty range matches no word.
    return *word == L'\0';
}

constexpr const wchar_t* kTrueWords[] = {L"1", L"true", L"t", L"yes", L"y", L"on", L"是"};

}  // namespace

bool DataConvert::StringEqual(const wchar_t* a, const wchar_t* b) noexcept {
    return std::wcscmp(a ? a : L"", b ? b : L"") == 0;
}

bool DataConvert::Text2Bool(const wchar_t* text) noexcept {
    if (!text)
        return false;
    const wchar_t* begin = text;
    const wchar_t* end = text + std::wcslen(text);
    while (begin != end && IsAsciiSpace(*begin))
        ++begin;
    // For blank text begin has already reached end, so end[-1] is not read before the start.
    while (end != begin && IsAsciiSpace(end[-1]))
        --end;
    for (const wchar_t* word : kTrueWords) {
        if (FoldedEquals(begin, end, word))
            return true;
    }
    return false;
}

}  // namespace commkit
}  // namespace vantor
