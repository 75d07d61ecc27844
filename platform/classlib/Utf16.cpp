#include "Utf16.h"

namespace classlib {

namespace {

// Reads the UTF-16 units of one text one at a time.
class Utf16Reader {
  public:
    explicit Utf16Reader(const wchar_t* text) noexcept : m_text(text ? text : L"") {}

    // The next unit, or -1 at the end.
    long Next() noexcept {
        if (m_pending >= 0) {
            const long unit = m_pending;
            m_pending = -1;
            return unit;
        }
        if (*m_text == L'\0')
            return -1;
        const std::uint32_t c = static_cast<std::uint32_t>(*m_text++);
        if (sizeof(wchar_t) == 4 && c > 0xFFFF && c <= 0x10FFFF) {
            const std::uint32_t v = c - 0x10000;
            m_pending = static_cast<long>(0xDC00 + (v & 0x3FF));
            return static_cast<long>(0xD800 + (v >> 10));
        }
        return static_cast<long>(c & 0xFFFFFFFFu);
    }

  private:
    const wchar_t* m_text;
    long m_pending = -1;
};

}  // namespace

int CompareUtf16(const wchar_t* a, const wchar_t* b) noexcept {
    Utf16Reader ra(a);
    Utf16Reader rb(b);
    for (;;) {
        const long ua = ra.Next();
        const long ub = rb.Next();
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua < 0)
            return 0;
    }
}

}  // namespace classlib
