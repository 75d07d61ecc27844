// MatchText: one text in the form the matcher compares, its normalised code
// points.
//
// Normalisation maps each code point on its own (full-width ASCII forms and
// the ideographic space to ASCII, ASCII upper case to lower case) and then
// drops leading and trailing space, tab, line feed and carriage return. The
// code points are read from the text's UTF-16 view: a high surrogate followed
// by a low surrogate is one code point whether wchar_t is 16 or 32 bits wide,
// so equal UTF-16 texts give equal code points on every platform; a lone
// surrogate, or any other unit, is a code point of its own.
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
    // Whether any code point is `*` or `?`, after normalisation.
    bool HasWildcard() const noexcept { return m_hasWildcard; }

    // Case-, width- and surrounding-space-insensitive equality of two texts.
    bool Equals(const MatchText& other) const noexcept;

    // The code point a single normalised character becomes.
    static char32_t Fold(char32_t c) noexcept;

  private:
    void Decode(const wchar_t* text, std::size_t begin, std::size_t end) noexcept;

    char32_t m_inline[kInlineCapacity];
    std::unique_ptr<char32_t[]> m_heap;
    char32_t* m_data = m_inline;
    std::size_t m_size = 0;
    bool m_hasWildcard = false;
};

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_MATCH_TEXT_H
