// SPDX-License-Identifier: MIT
// classlib::SharedTextCount: copies of one text handed out many times over
// by one thread, with the reference count settled once instead of taken per
// copy.
//
// A loader that shares one buffer among thousands of items would otherwise
// take an atomic increment per item. Instead its text holds a reserve of
// references while it hands copies out: each copy is made without touching
// the count, and the holder counts the copies it made in a plain integer.
// Settle adds that number and gives the reserve back in one atomic
// operation. Until then the reserve keeps the count above zero whatever the
// copies do: they may be copied, dropped or written on any thread, because
// every change to the count stays atomic; only the holder's own tally is
// plain. The reserve is larger than the number of copies that fit in any
// address space, so no sequence of releases reaches zero early.
//
// Against the platform's own classes nothing of this is available: a copy
// is an ordinary copy and the reserve and the settling do nothing.
#ifndef QVZJQD2YS_CLASSLIB_SHARED_TEXT_COUNT_H
#define QVZJQD2YS_CLASSLIB_SHARED_TEXT_COUNT_H

#include <cstdint>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace classlib {

class SharedTextCount {
  public:
    // Whether copies are made without counting; false on the platform's
    // classes.
#if defined(QVRULELIB_PLATFORM_CLASSES)
    static constexpr bool kUncounted = false;
#else
    static constexpr bool kUncounted = true;
#endif

    // Takes the reserve on text's buffer (none for the empty text).
    static void Reserve(CString& text) noexcept {
#if !defined(QVRULELIB_PLATFORM_CLASSES)
        if (text.m_buf)
            text.m_buf->refs.fetch_add(kReserve, std::memory_order_relaxed);
#else
        (void)text;
#endif
    }

    // A copy of a text that holds the reserve, its reference not yet
    // counted: the caller adds one to its tally of copies made.
    static CString Copy(const CString& text) noexcept {
#if !defined(QVRULELIB_PLATFORM_CLASSES)
        CString copy;
        copy.m_buf = text.m_buf;
        return copy;
#else
        return text;
#endif
    }

    // Counts made copies of a text that holds the reserve; with release,
    // gives the reserve back as well. A text whose reserve is given back is
    // an ordinary text again.
    static void Settle(CString& text, std::uint32_t made, bool release) noexcept {
#if !defined(QVRULELIB_PLATFORM_CLASSES)
        if (text.m_buf) {
            const long add = static_cast<long>(made) - (release ? kReserve : 0);
            text.m_buf->refs.fetch_add(add, std::memory_order_relaxed);
        }
#else
        (void)text;
        (void)made;
        (void)release;
#endif
    }

    // A tally is settled (and reset) before it reaches this, so that the
    // count never exceeds its type.
    static constexpr std::uint32_t kSettleAt = std::uint32_t{1} << 24;

  private:
    // Above the number of texts that fit in a 32-bit address space, below
    // what a 32-bit count holds with kSettleAt more on top.
    static constexpr long kReserve = 1L << 30;
};

}  // namespace classlib

#endif  // QVZJQD2YS_CLASSLIB_SHARED_TEXT_COUNT_H
