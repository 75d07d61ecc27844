// SPDX-License-Identifier: MIT
// MatchText: the normalised code points of one text (see FoldingReader),
// held at once, for the wildcard test that steps back and forth over them.
//
// Texts of up to kInlineCapacity units are held inside the object, longer
// ones on the heap. A MatchText is built once per text and call, and is
// neither copied nor shared.
#ifndef QVZJQD2YS_PROJECTLIB_MATCH_TEXT_H
#define QVZJQD2YS_PROJECTLIB_MATCH_TEXT_H

#include <cstddef>
#include <memory>

namespace GS2BillCommonToolkit {

class MatchText {
  public:
    static constexpr std::size_t kInlineCapacity = 128;

    // Normalises the length units of text (zero units included); a null text
    // or a length below one reads as "". Raises std::bad_alloc when a text
    // longer than kInlineCapacity cannot get its heap block.
    MatchText(const wchar_t* text, int length);
    MatchText(const MatchText&) = delete;
    MatchText& operator=(const MatchText&) = delete;

    const char32_t* Data() const noexcept { return m_data; }
    std::size_t Size() const noexcept { return m_size; }

  private:
    char32_t m_inline[kInlineCapacity];
    std::unique_ptr<char32_t[]> m_heap;
    char32_t* m_data = m_inline;
    std::size_t m_size = 0;
};

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_MATCH_TEXT_H
