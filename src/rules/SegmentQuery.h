// SPDX-License-Identifier: MIT
// How the lookup tables read a key: split at the segment separator and
// normalised as the matcher normalises it (FoldingReader), hashed segment by
// segment under a seed, and tested for wildcard and catch-all segments.
//
// SegmentQuery is a caller's key read once for one lookup: its normalised
// code points and the hash of each prefix of its segments. ReadKeyShape is a
// stored key read once when a table is built, or when the key is formed
// (DigestRuleKey, RuleKeyDigest.h). All of them hash through SegmentHasher,
// so a stored key and a query with the same normalised segments hash alike
// under one seed. Pure, without shared state: any thread.
#ifndef QVZJQD2YS_RULES_SEGMENT_QUERY_H
#define QVZJQD2YS_RULES_SEGMENT_QUERY_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "framework/ProjectLib.h"
#include "index/RuleKeyHash.h"
#include "index/RuleKeyView.h"

namespace segmentlookup {

using GS2BillCommonToolkit::TextView;

// The hash of a list of normalised segments: their code points, each
// segment closed by its length as a terminator outside the range of code
// points, so two different lists differ in what is mixed. Equal lists always
// hash alike; a collision costs a comparison, never a wrong answer.
class SegmentHasher {
  public:
    explicit SegmentHasher(std::uint64_t seed) noexcept : m_h(seed) {}

    void CodePoint(char32_t c) noexcept {
        m_h = Mix(m_h, c);
        ++m_size;
    }
    void EndSegment() noexcept {
        m_h = Mix(m_h, (std::uint64_t{1} << 63) | m_size);
        m_size = 0;
    }
    // The hash of the segments ended so far.
    std::uint64_t Value() const noexcept { return HashAvalanche(m_h); }

  private:
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t value) noexcept {
        return (((h << 5) | (h >> 59)) ^ value) * 0x9E3779B97F4A7C15ull;
    }

    std::uint64_t m_h;
    std::uint64_t m_size = 0;
};

inline TextView ViewOf(const CString& text) noexcept {
    return TextView{text.GetString(), text.GetLength()};
}

inline TextView ViewOf(const RuleKeyView::Piece& piece) noexcept {
    return TextView{piece.units, piece.length};
}

// ReadNormalisedSegments over the text a stored key stands for, split at
// separator, read piece by piece. Pieces are joined by that separator, so no segment spans two of
// them, and what each piece holds is read exactly as in the joined text; a piece without units,
// between others, is one empty segment there.
template <class Sink>
int ReadNormalisedKey(const RuleKeyView& key, wchar_t separator, Sink& sink) {
    if (key.PieceCount() == 1)
        return GS2BillCommonToolkit::ReadNormalisedSegments(ViewOf(key.PieceAt(0)), separator,
                                                            sink);
    int count = 0;
    for (int i = 0; i < key.PieceCount(); ++i) {
        const RuleKeyView::Piece& piece = key.PieceAt(i);
        if (piece.length == 0) {
            sink.EndSegment(TextView{piece.units, 0}, false);
            ++count;
        } else {
            count += GS2BillCommonToolkit::ReadNormalisedSegments(ViewOf(piece), separator, sink);
        }
    }
    return count;
}

// The segments of a stored key as views into its pieces, as a
// SegmentCursor reads them from the joined text split at separator, the
// unit that joins the pieces.
class KeySegmentCursor {
  public:
    KeySegmentCursor(const RuleKeyView& key, wchar_t separator) noexcept
        : m_key(key), m_separator(separator), m_cursor({}, separator) {
        Enter(0);
    }

    bool Next(TextView& segment) noexcept {
        for (;;) {
            if (m_emptyPiece) {
                m_emptyPiece = false;
                segment = TextView{m_key.PieceAt(m_piece).units, 0};
                return true;
            }
            if (m_cursor.Next(segment))
                return true;
            if (m_piece + 1 >= m_key.PieceCount())
                return false;
            Enter(m_piece + 1);
        }
    }

  private:
    void Enter(int piece) noexcept {
        m_piece = piece;
        const RuleKeyView::Piece& units = m_key.PieceAt(piece);
        m_emptyPiece = units.length == 0 && m_key.PieceCount() > 1;
        m_cursor = GS2BillCommonToolkit::SegmentCursor(ViewOf(units), m_separator);
    }

    const RuleKeyView& m_key;
    wchar_t m_separator;
    GS2BillCommonToolkit::SegmentCursor m_cursor;
    int m_piece = 0;
    bool m_emptyPiece = false;
};

// Whether the framework reads segment as the catch-all: the comparison is
// the framework's own, over the segment up to its first zero unit.
bool IsCatchAll(TextView segment) noexcept;

// What a table needs of a stored key.
struct KeyShape {
    std::uint64_t hash;  // of its normalised segments
    std::uint32_t segments;
    bool wildcard;  // a segment holds a wildcard
    bool catchAll;  // a segment is the catch-all
};
KeyShape ReadKeyShape(TextView key, std::uint64_t seed) noexcept;
KeyShape ReadKeyShape(const RuleKeyView& key, std::uint64_t seed) noexcept;

// The caller's key split and normalised once, with the hash of each prefix
// of its segments. A key of up to 256 units and 32 segments lives on the
// stack; a longer one allocates in proportion to its length.
class SegmentQuery {
  public:
    SegmentQuery(const CString& key, std::uint64_t seed);
    SegmentQuery(const SegmentQuery&) = delete;
    SegmentQuery& operator=(const SegmentQuery&) = delete;

    std::uint32_t Count() const noexcept { return m_count; }
    const char32_t* Data(std::uint32_t i) const noexcept { return m_codePoints + m_starts[i]; }
    std::size_t Size(std::uint32_t i) const noexcept { return m_starts[i + 1] - m_starts[i]; }
    // The hash of the first prefix segments, 0 <= prefix <= Count().
    std::uint64_t PrefixHash(std::uint32_t prefix) const noexcept { return m_hashes[prefix]; }

  private:
    static constexpr int kInlineUnits = 256;
    static constexpr std::uint32_t kInlineSegments = 32;

    std::uint32_t m_count = 0;
    char32_t* m_codePoints;
    std::uint32_t* m_starts;
    std::uint64_t* m_hashes;
    char32_t m_inlineCodePoints[kInlineUnits];
    std::uint32_t m_inlineStarts[kInlineSegments + 1];
    std::uint64_t m_inlineHashes[kInlineSegments + 1];
    std::unique_ptr<char32_t[]> m_heapCodePoints;
    std::unique_ptr<std::uint32_t[]> m_heapStarts;
    std::unique_ptr<std::uint64_t[]> m_heapHashes;
};

}  // namespace segmentlookup

#endif  // QVZJQD2YS_RULES_SEGMENT_QUERY_H
