// SPDX-License-Identifier: MIT
// Fuzzes the matcher against a reference written for clarity alone: the
// same normalisation, then a table over code points of which prefix of the
// pattern matches which prefix of the query; both ways the wildcard test
// can take are held to it as well. Any disagreement aborts. Each
// input is also checked with the pattern as query, and with pattern and
// query in other forms that normalise alike (see Variant).
//
// Input: one mode byte, then the pattern, a line feed, the query (any
// further line feeds belong to the query).
// - Mode bit 0 clear: pattern and query are UTF-8, decoded losslessly (a
//   byte that is not UTF-8 becomes a lone surrogate U+DC80..U+DCFF).
// - Mode bit 0 set: they are UTF-16LE code units (a trailing odd byte is
//   dropped) and split at the unit U+000A, so any unit can be given: lone
//   high surrogates, pairs, zero units. Where wchar_t is 32-bit, mode bit 1
//   set stores each pair as one wchar_t, clear as its two units: both must
//   match alike.
// - Mode bit 2 set: pattern and query are also checked expanded (see
//   Expanded), so that short inputs give the long pieces and long texts
//   where the matcher's searches for pieces take their other paths: pieces
//   past 64 code points with and without `?`, periodic pieces, texts of
//   near-misses.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/Utf8.h"
#include "platform/projectlib/ProjectToolkit.h"
#include "platform/projectlib/WildcardMatch.h"

namespace {

bool IsHighSurrogate(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// A text given as UTF-16 units, as a CString of this platform's wchar_t.
CString FromUnits(const std::vector<std::uint16_t>& units, bool pairsAsOne) {
    std::vector<wchar_t> chars;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (sizeof(wchar_t) == 4 && pairsAsOne && i + 1 < units.size() &&
            IsHighSurrogate(units[i]) && IsLowSurrogate(units[i + 1])) {
            const std::uint32_t cp =
                0x10000 + ((units[i] - 0xD800u) << 10) + (units[i + 1] - 0xDC00u);
            chars.push_back(static_cast<wchar_t>(cp));
            ++i;
        } else {
            chars.push_back(static_cast<wchar_t>(units[i]));
        }
    }
    return CString(chars.data(), static_cast<int>(chars.size()));
}

// The text's code points: its UTF-16 units, a high surrogate followed by a
// low one being one code point, any other unit one of its own.
std::vector<std::uint32_t> CodePoints(const CString& text) {
    std::vector<std::uint32_t> units;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        if (c > 0xFFFF) {
            units.push_back(0xD800 + ((c - 0x10000) >> 10));
            units.push_back(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units.push_back(c);
        }
    }
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            points.push_back(0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(units[i]);
        }
    }
    return points;
}

// Full-width ASCII forms and the ideographic space to ASCII, capitals to
// lower case, then blanks dropped from both ends.
std::vector<std::uint32_t> Normalised(const CString& text) {
    std::vector<std::uint32_t> points = CodePoints(text);
    for (std::uint32_t& c : points) {
        if (c >= 0xFF01 && c <= 0xFF5E)
            c -= 0xFEE0;
        if (c == 0x3000)
            c = ' ';
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    auto blank = [](std::uint32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && blank(points[begin]))
        ++begin;
    while (end > begin && blank(points[end - 1]))
        --end;
    return std::vector<std::uint32_t>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                      points.begin() + static_cast<std::ptrdiff_t>(end));
}

// row[j] after i pattern code points: whether those match the first j query
// code points (both normalised).
bool ReferenceMatch(const std::vector<std::uint32_t>& p, const std::vector<std::uint32_t>& q) {
    std::vector<char> row(q.size() + 1, 0);
    std::vector<char> next(q.size() + 1, 0);
    row[0] = true;
    for (const std::uint32_t c : p) {
        next[0] = c == '*' && row[0];
        for (std::size_t j = 1; j <= q.size(); ++j) {
            if (c == '*')
                next[j] = row[j] || next[j - 1];
            else
                next[j] = row[j - 1] && (c == '?' || c == q[j - 1]);
        }
        row.swap(next);
    }
    return row[q.size()] != 0;
}

// text with every character that normalisation maps swapped for another of
// the same image: ASCII letters change case (fullWidth false), or ASCII
// forms and the space trade places with their full-width forms and U+3000
// (fullWidth true). The variant normalises as text does, so any answer
// must stay; fuzzed texts thus test every letter in both cases.
CString Variant(const CString& text, bool fullWidth) {
    std::vector<wchar_t> chars(text.GetString(), text.GetString() + text.GetLength());
    for (wchar_t& c : chars) {
        const auto u = static_cast<std::uint32_t>(c);
        std::uint32_t v = u;
        if (!fullWidth && u >= 'a' && u <= 'z')
            v = u - 'a' + 'A';
        else if (!fullWidth && u >= 'A' && u <= 'Z')
            v = u - 'A' + 'a';
        else if (fullWidth && u >= 0x21 && u <= 0x7E)
            v = u + 0xFEE0;
        else if (fullWidth && u >= 0xFF01 && u <= 0xFF5E)
            v = u - 0xFEE0;
        else if (fullWidth && u == ' ')
            v = 0x3000;
        else if (fullWidth && u == 0x3000)
            v = ' ';
        c = static_cast<wchar_t>(v);
    }
    return CString(chars.data(), static_cast<int>(chars.size()));
}

// text with its repeat marks carried out: each unit U+0001 + k (k = 0 to 7)
// stands for the units since the previous mark (or the start), written 2^k
// times in all, U+0001 being a mere boundary. "*\x01a\x07b*" is a star,
// 64 a's, b and a star; "ab\x06" is (ab)^32. The result keeps its first
// limit units, which keeps the reference's table small.
CString Expanded(const CString& text, std::size_t limit) {
    std::vector<wchar_t> out;
    std::size_t group = 0;  // where the units since the previous mark start
    for (int i = 0; i < text.GetLength() && out.size() < limit; ++i) {
        const auto u = static_cast<std::uint32_t>(text[i]);
        if (u < 0x01 || u > 0x08) {
            out.push_back(text[i]);
            continue;
        }
        const std::vector<wchar_t> run(out.begin() + static_cast<std::ptrdiff_t>(group), out.end());
        for (std::uint32_t copy = 1; copy < 1u << (u - 1) && out.size() < limit; ++copy)
            out.insert(out.end(), run.begin(), run.end());
        out.resize(std::min(out.size(), limit));
        group = out.size();
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

// The matcher's answer, and those of both ways its wildcard test takes on
// the normalised code points, equal the reference's.
void Check(const CString& query, const CString& pattern) {
    const std::vector<std::uint32_t> p = Normalised(pattern);
    const std::vector<std::uint32_t> q = Normalised(query);
    const bool expected = ReferenceMatch(p, q);
    if (GS2BillCommonToolkit::API_IsMHMatch(query, pattern) != expected)
        std::abort();
    const std::u32string p32(p.begin(), p.end());
    const std::u32string q32(q.begin(), q.end());
    if (GS2BillCommonToolkit::WildcardMatchByPieces(p32.data(), p32.size(), q32.data(),
                                                    q32.size()) != expected ||
        GS2BillCommonToolkit::WildcardMatchByRetries(p32.data(), p32.size(), q32.data(),
                                                     q32.size()) != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CString pattern;
    CString query;
    if ((mode & 1) == 0) {
        const std::size_t split = bytes.find('\n');
        pattern = classlib::FromUtf8(bytes.substr(0, split));
        if (split != std::string_view::npos)
            query = classlib::FromUtf8(bytes.substr(split + 1));
    } else {
        std::vector<std::uint16_t> units[2];
        int part = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto unit =
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (unit == 0x000A && part == 0)
                part = 1;
            else
                units[part].push_back(unit);
        }
        const bool pairsAsOne = (mode & 2) != 0;
        pattern = FromUnits(units[0], pairsAsOne);
        query = FromUnits(units[1], pairsAsOne);
    }
    Check(query, pattern);
    // Read literally, a pattern always matches itself.
    Check(pattern, pattern);
    if ((mode & 4) != 0) {
        // The variants below try the normalisation, which length does not
        // change: long texts are checked as they are, so that the
        // reference's tables stay few.
        const CString longPattern = Expanded(pattern, 256);
        Check(Expanded(query, 1024), longPattern);
        Check(longPattern, longPattern);
        return 0;
    }
    for (const bool fullWidth : {false, true}) {
        Check(Variant(query, fullWidth), pattern);
        Check(query, Variant(pattern, fullWidth));
        Check(Variant(pattern, fullWidth), pattern);
    }
    return 0;
}
