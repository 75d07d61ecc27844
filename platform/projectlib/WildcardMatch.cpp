// SPDX-License-Identifier: MIT
#include "platform/projectlib/WildcardMatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace GS2BillCommonToolkit {

namespace {

constexpr char32_t kStar = U'*';
constexpr char32_t kAny = U'?';
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The longest piece with `?` that the bit-parallel search takes: one bit of
// a 64-bit word per code point.
constexpr std::size_t kMaskedPieceLimit = 64;

// Whether the size code points of piece (which holds no `*`) match the size
// code points at text: `?` matches any one, every other code point itself.
bool PieceMatchesAt(const char32_t* piece, std::size_t size, const char32_t* text) noexcept {
    for (std::size_t i = 0; i < size; ++i) {
        if (piece[i] != text[i] && piece[i] != kAny)
            return false;
    }
    return true;
}

// Where the maximal suffix of x[0, size) starts, and its period, under the
// order of code points (reversed: the opposite order).
struct Factorization {
    std::size_t start;
    std::size_t period;
};

template <bool reversed>
Factorization MaximalSuffix(const char32_t* x, std::size_t size) noexcept {
    std::size_t start = 0;      // of the maximal suffix found so far
    std::size_t candidate = 1;  // start of the suffix compared with it
    std::size_t k = 0;          // code points of both found equal
    std::size_t period = 1;     // of the maximal suffix found so far
    while (candidate + k < size) {
        const char32_t a = x[candidate + k];
        const char32_t b = x[start + k];
        if (reversed ? a > b : a < b) {
            // The candidate and every suffix starting within it are smaller.
            candidate += k + 1;
            k = 0;
            period = candidate - start;
        } else if (a == b) {
            if (k + 1 != period) {
                ++k;
            } else {
                candidate += period;
                k = 0;
            }
        } else {
            start = candidate++;
            k = 0;
            period = 1;
        }
    }
    return Factorization{start, period};
}

// The leftmost place of the m literal code points of x in y[0, n), kNotFound
// when there is none: the two-way search over a critical factorisation of
// x, the later start of the maximal suffixes under both orders. It compares
// at most 2n code points after 2m for the factorisation, and keeps a
// constant number of positions, so it never allocates whatever m is.
std::size_t FindLiteral(const char32_t* x, std::size_t m, const char32_t* y,
                        std::size_t n) noexcept {
    if (m > n)
        return kNotFound;
    if (m == 1) {
        const char32_t* const hit = std::find(y, y + n, x[0]);
        return hit == y + n ? kNotFound : static_cast<std::size_t>(hit - y);
    }
    const Factorization forward = MaximalSuffix<false>(x, m);
    const Factorization backward = MaximalSuffix<true>(x, m);
    const Factorization critical = forward.start > backward.start ? forward : backward;
    const std::size_t split = critical.start;
    const std::size_t period = critical.period;
    // Each window is compared right half first, left to right from split,
    // then the left half right to left; a mismatch in the right half at i
    // moves the window past i.
    if (std::equal(x, x + split, x + period)) {
        // x has period `period`: after a whole match the window moves by it,
        // and the m - period code points it still covers are known to match.
        std::size_t known = 0;
        for (std::size_t j = 0; j <= n - m;) {
            std::size_t i = std::max(split, known);
            while (i < m && x[i] == y[j + i])
                ++i;
            if (i < m) {
                j += i - split + 1;
                known = 0;
                continue;
            }
            i = split;
            while (i > known && x[i - 1] == y[j + i - 1])
                --i;
            if (i <= known)
                return j;
            j += period;
            known = m - period;
        }
    } else {
        // The halves share no period: no two matches overlap by more than
        // the longer half, so a failed left half moves the window past it.
        const std::size_t shift = std::max(split, m - split) + 1;
        for (std::size_t j = 0; j <= n - m;) {
            std::size_t i = split;
            while (i < m && x[i] == y[j + i])
                ++i;
            if (i < m) {
                j += i - split + 1;
                continue;
            }
            i = split;
            while (i > 0 && x[i - 1] == y[j + i - 1])
                --i;
            if (i == 0)
                return j;
            j += shift;
        }
    }
    return kNotFound;
}

// The leftmost place of the m code points of x, some of them `?`, in
// y[0, n), for m up to kMaskedPieceLimit: the shift-and search, one step per
// code point of y. Bit i of `state` says that x[0, i] matches the text
// ending at the code point just read; the mask of a code point has bit i set
// where x[i] is `?` or that code point. The masks of x's literal code points
// are held sorted in arrays on the stack and found by binary search, after a
// test of one word that most code points of a text fail.
std::size_t FindMasked(const char32_t* x, std::size_t m, const char32_t* y,
                       std::size_t n) noexcept {
    if (m > n)
        return kNotFound;
    std::uint64_t any = 0;  // the bits of x's `?`
    std::uint64_t entries[kMaskedPieceLimit];
    std::size_t count = 0;
    for (std::size_t i = 0; i < m; ++i) {
        if (x[i] == kAny)
            any |= std::uint64_t{1} << i;
        else
            entries[count++] = static_cast<std::uint64_t>(x[i]) << 8 | i;
    }
    // One entry per distinct code point, its mask beside it.
    std::sort(entries, entries + count);
    char32_t codePoints[kMaskedPieceLimit];
    std::uint64_t masks[kMaskedPieceLimit];
    std::size_t distinct = 0;
    std::uint64_t lowBits = 0;  // bit c % 64 for every code point c of x
    for (std::size_t e = 0; e < count; ++e) {
        const auto c = static_cast<char32_t>(entries[e] >> 8);
        if (distinct == 0 || codePoints[distinct - 1] != c) {
            codePoints[distinct] = c;
            masks[distinct++] = any;
            lowBits |= std::uint64_t{1} << (c % 64);
        }
        masks[distinct - 1] |= std::uint64_t{1} << (entries[e] & 0xFF);
    }
    const std::uint64_t whole = std::uint64_t{1} << (m - 1);
    std::uint64_t state = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const char32_t c = y[j];
        std::uint64_t mask = any;
        if ((lowBits >> (c % 64) & 1) != 0) {
            const char32_t* const at = std::lower_bound(codePoints, codePoints + distinct, c);
            if (at != codePoints + distinct && *at == c)
                mask = masks[at - codePoints];
        }
        state = (state << 1 | 1) & mask;
        if ((state & whole) != 0)
            return j + 1 - m;
    }
    return kNotFound;
}

// The leftmost place of the m code points of x (no `*`) in y[0, n), or
// kNotFound. Linear in m + n except for a piece of more than
// kMaskedPieceLimit code points with `?`, which is compared at each place in
// turn: up to m times n steps.
std::size_t FindPiece(const char32_t* x, std::size_t m, const char32_t* y, std::size_t n) noexcept {
    if (std::find(x, x + m, kAny) == x + m)
        return FindLiteral(x, m, y, n);
    if (m <= kMaskedPieceLimit)
        return FindMasked(x, m, y, n);
    for (std::size_t j = 0; m <= n && j <= n - m; ++j) {
        if (PieceMatchesAt(x, m, y + j))
            return j;
    }
    return kNotFound;
}

}  // namespace

// The stars cut the pattern into pieces. The first piece must match at the
// start of the text and the last at its end, without overlapping: then the
// pieces between, in order, must be found in the text between them, each
// after the one before. Placing each at its leftmost place after the one
// before is enough: whatever placement of the pieces matches, this one ends
// each piece no later, so it leaves at least as much text to every piece
// after it. So the text is read once from left to right, piece after piece,
// and no placement is ever undone.
bool WildcardMatchByPieces(const char32_t* p, std::size_t m, const char32_t* t,
                           std::size_t n) noexcept {
    const char32_t* const firstStar = std::find(p, p + m, kStar);
    if (firstStar == p + m)
        return m == n && PieceMatchesAt(p, m, t);
    const auto head = static_cast<std::size_t>(firstStar - p);
    std::size_t tailStart = m;  // just after the last star
    while (p[tailStart - 1] != kStar)
        --tailStart;
    const std::size_t tail = m - tailStart;
    if (head + tail > n || !PieceMatchesAt(p, head, t) ||
        !PieceMatchesAt(p + tailStart, tail, t + (n - tail)))
        return false;
    std::size_t from = head;             // where the next piece may start
    const std::size_t limit = n - tail;  // where the last piece starts
    for (std::size_t i = head + 1; i < tailStart;) {
        std::size_t end = i;  // the piece is p[i, end); p[tailStart - 1] is a star
        while (p[end] != kStar)
            ++end;
        if (end != i) {  // two stars in a row leave an empty piece, found anywhere
            const std::size_t found = FindPiece(p + i, end - i, t + from, limit - from);
            if (found == kNotFound)
                return false;
            from += found + (end - i);
        }
        i = end + 1;
    }
    return true;
}

// A later star subsumes every earlier one: whatever the earlier stars could
// still absorb, the last one can absorb instead, so retrying earlier stars
// never finds a match the last one misses. Each retry moves the last star's
// start one code point on, which bounds the work by the product of the two
// lengths.
bool WildcardMatchByRetries(const char32_t* p, std::size_t m, const char32_t* t,
                            std::size_t n) noexcept {
    std::size_t pi = 0;
    std::size_t ti = 0;
    std::size_t star = kNotFound;  // position of the last star in the pattern
    std::size_t resume = 0;        // where in the text that star's run ends
    while (ti < n) {
        // The star test comes first: a `*` in the text is literal and must
        // not be consumed by a `*` of the pattern as if it were one.
        if (pi < m && p[pi] == kStar) {
            star = pi++;
            resume = ti;
        } else if (pi < m && (p[pi] == kAny || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (star != kNotFound) {
            pi = star + 1;
            ti = ++resume;
        } else {
            return false;
        }
    }
    while (pi < m && p[pi] == kStar)
        ++pi;
    return pi == m;
}

// Below this product of the lengths the scan that retries the last star
// costs less than preparing the searches for pieces, and its worst case
// stays within a few microseconds.
constexpr std::uint64_t kRetryScanLimit = 4096;

bool WildcardMatch(const char32_t* p, std::size_t m, const char32_t* t, std::size_t n) noexcept {
    if (std::uint64_t{m} * std::uint64_t{n} <= kRetryScanLimit)
        return WildcardMatchByRetries(p, m, t, n);
    return WildcardMatchByPieces(p, m, t, n);
}

}  // namespace GS2BillCommonToolkit
