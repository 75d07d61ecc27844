// SPDX-License-Identifier: MIT
// Lossless conversion between wchar_t texts and UTF-8 byte strings.
//
// Decoding turns every valid UTF-8 sequence into its code point (a single
// wchar_t where wchar_t is 32-bit, a surrogate pair where it is 16-bit) and
// every byte b that is not part of a valid sequence into U+DC00 + b (one of
// U+DC80..U+DCFF, since ASCII bytes are always valid). Encoding reverses
// this: U+DC80..U+DCFF become the byte they stand for, surrogate pairs
// become one four-byte sequence, and any other lone surrogate is written as
// its three-byte form. So any byte string survives decoding and encoding
// unchanged, which keeps file names that are not UTF-8 usable as paths.
//
// Raises std::bad_alloc when memory runs out.
#ifndef QVZJQD2YS_CLASSLIB_UTF8_H
#define QVZJQD2YS_CLASSLIB_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace classlib {

// The units that stand for the bytes no valid UTF-8 sequence holds: byte b
// (0x80..0xFF, never ASCII) decodes to kEscapedByteFirst + (b - 0x80).
constexpr std::uint32_t kEscapedByteFirst = 0xDC80;
constexpr std::uint32_t kEscapedByteLast = 0xDCFF;
// Whether unit stands for a byte that was not part of a valid UTF-8
// sequence: a text holding one was decoded from bytes that are not UTF-8.
constexpr bool IsEscapedByte(wchar_t unit) noexcept {
    const auto value = static_cast<std::uint32_t>(unit);
    return value >= kEscapedByteFirst && value <= kEscapedByteLast;
}

CString FromUtf8(std::string_view bytes);
std::string ToUtf8(const wchar_t* text, int length);
inline std::string ToUtf8(const CString& text) {
    return ToUtf8(text.GetString(), text.GetLength());
}

// Writes cp at out as one unit, or as a surrogate pair where wchar_t is
// 16-bit (out has room for two); returns the number of units written.
std::size_t PutCodePoint(wchar_t* out, std::uint32_t cp) noexcept;

// Length of the valid UTF-8 sequence that starts at bytes[at], storing its
// code point in codePoint; 0 when the byte there starts none (overlong
// forms, encoded surrogates and values above U+10FFFF are not valid).
// at must lie inside bytes.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, std::uint32_t& codePoint);

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_UTF8_H
