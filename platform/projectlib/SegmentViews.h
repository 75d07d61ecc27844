// SPDX-License-Identifier: MIT
// The segments of a key as views into it, in the order and with the counting
// of API_GetValueList: "" has none, any other text count(separator) + 1,
// empty segments kept, nothing trimmed.
//
// Views borrow the text, which must outlive them and stay unchanged; nothing
// here allocates.
#ifndef QVZJQD2YS_PROJECTLIB_SEGMENT_VIEWS_H
#define QVZJQD2YS_PROJECTLIB_SEGMENT_VIEWS_H

namespace GS2BillCommonToolkit {

// length units from text; zero units are ordinary units.
struct TextView {
    const wchar_t* text = nullptr;
    int length = 0;
};

// Reads the segments of a text one at a time.
class SegmentCursor {
  public:
    SegmentCursor(TextView text, wchar_t separator) noexcept
        : m_text(text), m_separator(separator), m_start(text.length > 0 ? 0 : -1) {}

    // Sets segment to the next segment; false once there is none left.
    bool Next(TextView& segment) noexcept {
        if (m_start < 0)
            return false;
        int end = m_start;
        while (end < m_text.length && m_text.text[end] != m_separator)
            ++end;
        segment = TextView{m_text.text + m_start, end - m_start};
        // A separator at the very end leaves one empty segment after it.
        m_start = end < m_text.length ? end + 1 : -1;
        return true;
    }

  private:
    TextView m_text;
    wchar_t m_separator;
    int m_start;  // start of the next segment; -1 after the last
};

// Calls segment(TextView) for each segment of text, in order; returns how
// many there were.
template <class OnSegment>
int ForEachSegment(TextView text, wchar_t separator, OnSegment&& segment) {
    SegmentCursor cursor(text, separator);
    int count = 0;
    for (TextView s; cursor.Next(s); ++count)
        segment(s);
    return count;
}

}  // namespace GS2BillCommonToolkit

#endif  // QVZJQD2YS_PROJECTLIB_SEGMENT_VIEWS_H
