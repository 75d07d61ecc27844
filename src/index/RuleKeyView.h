// SPDX-License-Identifier: MIT
// RuleKeyView: the units of a stored key, read where they already are
// instead of from a text of their own.
//
// A key is one to three pieces joined by a separator unit: the texts it was
// formed from, or a single text holding all of it. Its units are the
// pieces' units with the separator between each two, exactly the units of
// the text the pieces would form, zero units included. Everything read here
// treats a view as that text, so a key kept as pieces answers each question
// as the formed text would.
//
// Views borrow the pieces, which must outlive them and stay unchanged;
// nothing here allocates but Text.
//
// TextKey is the key of an index that stores each key as one text of its
// own; RuleItemMap's keys are TextKeys unless its owner keeps them as
// pieces (RuleKeys.h).
#ifndef QVZJQD2YS_INDEX_RULE_KEY_VIEW_H
#define QVZJQD2YS_INDEX_RULE_KEY_VIEW_H

#include <cstdint>
#include <utility>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/Prefetch.h"

class RuleKeyView {
  public:
    static constexpr int kMaxPieces = 3;

    struct Piece {
        const wchar_t* units = L"";
        int length = 0;
    };

    // The units of text.
    explicit RuleKeyView(const CString& text) noexcept : m_count(1) {
        m_pieces[0] = {text.GetString(), text.GetLength()};
    }
    // The count pieces (1 to kMaxPieces) joined by separator.
    RuleKeyView(const Piece* pieces, int count, wchar_t separator) noexcept
        : m_count(count), m_separator(separator) {
        for (int i = 0; i < count; ++i)
            m_pieces[i] = pieces[i];
    }

    int PieceCount() const noexcept { return m_count; }
    const Piece& PieceAt(int i) const noexcept { return m_pieces[i]; }
    wchar_t Separator() const noexcept { return m_separator; }
    int Length() const noexcept {
        int length = m_count - 1;
        for (int i = 0; i < m_count; ++i)
            length += m_pieces[i].length;
        return length;
    }

    // The key as one text. Raises std::bad_alloc.
    CString Text() const;

    // Whether the key equals the zero-terminated key, as RuleKeysEqual
    // compares two texts: unit by unit as UTF-16 up to the first zero unit.
    bool Equals(const wchar_t* key) const noexcept;

    // Calls visit(units, length) for each run of the key's units in order:
    // the pieces, and a separator of length 1 between each two.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
        for (int i = 0; i < m_count; ++i) {
            if (i > 0)
                visit(&m_separator, 1);
            visit(m_pieces[i].units, m_pieces[i].length);
        }
    }

  private:
    Piece m_pieces[kMaxPieces];
    int m_count;
    wchar_t m_separator = L'\0';
};

// Asks for every piece of key at once: they lie in buffers of their own,
// and their waits then overlap instead of coming one after the other.
inline void PrefetchPieces(const RuleKeyView& key) noexcept {
    for (int i = 0; i < key.PieceCount(); ++i)
        Prefetch(key.PieceAt(i).units);
}

// A key kept as one text of its own.
class TextKey {
  public:
    TextKey() noexcept = default;
    explicit TextKey(CString text) noexcept : m_text(std::move(text)) {}

    RuleKeyView View() const noexcept { return RuleKeyView(m_text); }
    CString Text() const noexcept { return m_text; }
    bool Equals(const wchar_t* key) const noexcept;
    // Whether this key is exactly length units at units: an equal key may
    // still differ after a zero unit.
    bool SameUnits(const wchar_t* units, int length) const noexcept;
    void Clear() noexcept { m_text.Empty(); }

  private:
    CString m_text;
};

#endif  // QVZJQD2YS_INDEX_RULE_KEY_VIEW_H
