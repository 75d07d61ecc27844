// SPDX-License-Identifier: MIT
#include "LineReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "inspect/Text.h"

namespace rulelib {

namespace {

// NeedMore means that the bytes so far could still become a mark.
enum class Mark { Utf8, Utf16Le, Utf16Be, None, NeedMore };

// The byte-order mark head starts with. Whether one can start is known from
// the first byte, so a line that starts otherwise is never held back waiting
// for more input.
Mark MarkAt(std::string_view head) {
    // Without the cast a signed char would be negative and never equal 0xEF or 0xFF.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(head[i]); };
    if (head.empty())
        return Mark::NeedMore;
    // EF alone asks for more, EF 41 is settled as no mark after two bytes, and only EF BB needs
    // the third.
    if (byte(0) == 0xEF) {
        if (head.size() < 2)
            return Mark::NeedMore;
        if (byte(1) != 0xBB)
            return Mark::None;
        if (head.size() < 3)
            return Mark::NeedMore;
        return byte(2) == 0xBF ? Mark::Utf8 : Mark::None;
    }
    if (byte(0) == 0xFF || byte(0) == 0xFE) {
        if (head.size() < 2)
            return Mark::NeedMore;
        if (byte(0) == 0xFF && byte(1) == 0xFE)
            return Mark::Utf16Le;
        if (byte(0) == 0xFE && byte(1) == 0xFF)
            return Mark::Utf16Be;
    }
    return Mark::None;
}

using inspect::IsHighSurrogate;
using inspect::IsLowSurrogate;

}  // namespace

// A block size of 0 becomes 1, because a read of 0 bytes would be taken for the end of the input.
LineReader::LineReader(ReadBlock read, std::size_t blockSize)
    : m_read(std::move(read)), m_blockSize(blockSize == 0 ? 1 : blockSize) {}

bool LineReader::Refill() {
    if (m_ended)
        return false;
    // Consumed bytes are dropped so that the buffer holds only the unfinished line. Both offsets
    // move by the same amount, and m_scanned >= m_pos keeps the unsigned subtraction from
    // wrapping.
    if (m_pos > 0) {
        m_bytes.erase(0, m_pos);
        m_scanned -= m_pos;
        m_pos = 0;
    }
    const std::size_t held = m_bytes.size();
    // Growing or erasing the buffer invalidates views into it, so Next takes its view only after
    // the last Refill.
    m_bytes.resize(held + m_blockSize);
    const std::size_t got = m_read(m_bytes.data() + held, m_blockSize);
    m_bytes.resize(held + got);
    // The end is final: once a read gives 0 bytes, m_read is not called again.
    m_ended = got == 0;
    return !m_ended;
}

void LineReader::DetectEncoding() {
    Mark mark = MarkAt(m_bytes);
    // If the input ends within a possible mark, such as a lone EF, the result stays NeedMore and
    // takes the default branch. Those bytes are then part of the first line.
    while (mark == Mark::NeedMore && Refill())
        mark = MarkAt(m_bytes);
    switch (mark) {
        case Mark::Utf8:
            m_encoding = Encoding::Utf8;
            m_pos = 3;
            break;
        case Mark::Utf16Le:
        case Mark::Utf16Be:
            m_encoding = mark == Mark::Utf16Le ? Encoding::Utf16Le : Encoding::Utf16Be;
            m_pos = 2;
            break;
        default:
            m_encoding = Encoding::Utf8;
            break;
    }
    m_scanned = m_pos;
}

// Needs at least two bytes and an even count, which Next checks first. The unit is 0D 00 in
// little-endian order and 00 0D in big-endian.
bool LineReader::EndsInCarriageReturnUnit(std::string_view bytes) const {
    const std::size_t low = m_encoding == Encoding::Utf16Le ? 0 : 1;
    const std::size_t last = bytes.size() - 2;
    return bytes[last + low] == '\r' && bytes[last + 1 - low] == '\0';
}

std::size_t LineReader::FindLineEnd() {
    const std::size_t size = m_bytes.size();
    if (m_encoding == Encoding::Utf8) {
        const void* found = m_scanned < size
                                ? std::memchr(m_bytes.data() + m_scanned, '\n', size - m_scanned)
                                : nullptr;
        if (found)
            return static_cast<std::size_t>(static_cast<const char*>(found) - m_bytes.data());
        // Remembering the scanned part keeps a long line from being searched again from its start
        // after each block.
        m_scanned = size;
        return std::string::npos;
    }
    // The LF unit, 0A 00 or 00 0A, at a unit boundary.
    const std::size_t low = m_encoding == Encoding::Utf16Le ? 0 : 1;
    // Steps by whole units: in 41 0A 00 42 the pair 0A 00 straddles two units and is no line end.
    // An odd last byte is left until its partner arrives.
    for (; m_scanned + 1 < size; m_scanned += 2) {
        if (m_bytes[m_scanned + low] == '\n' && m_bytes[m_scanned + 1 - low] == '\0')
            return m_scanned;
    }
    return std::string::npos;
}

bool LineReader::Next(CString& line) {
    if (m_encoding == Encoding::Unknown)
        DetectEncoding();
    const std::size_t unit = m_encoding == Encoding::Utf8 ? 1 : 2;
    std::size_t end = FindLineEnd();
    while (end == std::string::npos && Refill())
        end = FindLineEnd();
    // A final line without a line feed is still returned, but nothing follows a final line feed:
    // "a\nb" gives two lines, "a\n" one.
    if (end == std::string::npos && m_pos >= m_bytes.size())
        return false;
    const std::size_t stop = end == std::string::npos ? m_bytes.size() : end;
    std::string_view bytes(m_bytes.data() + m_pos, stop - m_pos);
    // The line feed is skipped but not part of the line; it takes one byte in UTF-8 and two in
    // UTF-16.
    m_pos = end == std::string::npos ? stop : stop + unit;
    m_scanned = m_pos;
    ++m_lineNumber;
    if (unit == 1) {
        // Only one carriage return is removed, so "a\r\r\n" keeps the other.
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.remove_suffix(1);
        DecodeUtf8(bytes, line);
    } else {
        // An odd count means a cut-off unit at the end of the input, where the last two bytes are
        // not one unit.
        if (bytes.size() >= 2 && bytes.size() % 2 == 0 && EndsInCarriageReturnUnit(bytes))
            bytes.remove_suffix(2);
        DecodeUtf16(bytes, line);
    }
    return true;
}

void LineReader::DecodeUtf8(std::string_view bytes, CString& line) {
    m_malformed = false;
    for (std::size_t i = 0; i < bytes.size() && !m_malformed;) {
        std::uint32_t codePoint = 0;
        const std::size_t length = static_cast<unsigned char>(bytes[i]) < 0x80
                                       ? 1
                                       : inspect::Utf8SequenceAt(bytes, i, codePoint);
        m_malformed = length == 0;
        i += length;
    }
    line = inspect::FromUtf8(bytes);
}

void LineReader::DecodeUtf16(std::string_view bytes, CString& line) {
    const bool littleEndian = m_encoding == Encoding::Utf16Le;
    const auto unitAt = [&](std::size_t k) -> std::uint32_t {
        return inspect::CodeUnitAt(reinterpret_cast<const unsigned char*>(bytes.data()) + 2 * k, 2,
                                   littleEndian);
    };
    m_malformed = false;
    std::wstring text;
    text.reserve(bytes.size() / 2 + 1);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t k = 0; k < units; ++k) {
        const std::uint32_t unit = unitAt(k);
        if (IsHighSurrogate(unit) && k + 1 < units && IsLowSurrogate(unitAt(k + 1))) {
            const std::uint32_t second = unitAt(++k);
            wchar_t pair[2];
            const std::size_t written =
                inspect::PutCodePoint(pair, inspect::JoinSurrogates(unit, second));
            text.append(pair, written);
            continue;
        }
        if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
            m_malformed = true;
        text += static_cast<wchar_t>(unit);
    }
    if (bytes.size() % 2 != 0) {
        m_malformed = true;
        text += static_cast<wchar_t>(0xFFFD);
    }
    line = CString(text.data(), static_cast<int>(text.size()));
}

// The reader holds a view, so the caller must keep the bytes alive as long as it is used. Its
// position moves on with each call, and once the bytes are used up it returns 0, which Refill
// takes as the end.
LineReader::ReadBlock ReadFromBytes(std::string_view bytes) {
    return [bytes, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return count;
    };
}

// blockSize changes how often the buffer is refilled, not the lines that come out. Whether a line
// was malformed is not passed on.
std::vector<CString> SplitLines(std::string_view bytes, std::size_t blockSize) {
    LineReader reader(ReadFromBytes(bytes), blockSize);
    std::vector<CString> lines;
    for (CString line; reader.Next(line);)
        lines.push_back(line);
    return lines;
}

}  // namespace rulelib
