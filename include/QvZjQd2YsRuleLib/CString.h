// SPDX-License-Identifier: MIT
/// @file
/// CString: the text type of every interface of the rule library.
///
/// A reference-counted wide text with value semantics and copy-on-write: a
/// copy shares the buffer until one side writes, and writing one copy never
/// changes another. The reference count is atomic, so copies of one text may
/// be made and dropped on different threads; a single CString object is not
/// to be written from two threads at once.
///
/// Text is wchar_t: UTF-16 code units on Windows, UTF-32 on Linux. Operations
/// count and compare in wchar_t units. An order that must be the same on every
/// platform compares through the UTF-16 helper of the class library instead of
/// operator<.
///
/// The only exception raised is std::bad_alloc, when a buffer cannot be
/// allocated. An empty text owns no buffer.
#ifndef QVZJQD2YS_CSTRING_H
#define QVZJQD2YS_CSTRING_H

#include <atomic>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <new>

#include "ClassLibBlock.h"

namespace classlib {
class SharedTextCount;
}

/// A reference-counted wide text with value semantics and copy-on-write: a
/// copy shares the buffer until one side writes, and writing one copy never
/// changes another. Copies of one text may be made and dropped on different
/// threads; a single CString object is not to be written from two threads at
/// once. Operations count and compare in wchar_t units. The only exception
/// raised is std::bad_alloc.
class CString {
  public:
    /// The empty text, which owns no buffer.
    CString() noexcept = default;
    /// A copy of a zero-terminated text.
    /// @param text the text; a null pointer reads as the empty text.
    CString(const wchar_t* text) : CString(text, text ? Measure(text) : 0) {}
    /// Copies length units from text.
    /// @param text the units to copy; null gives "".
    /// @param length the number of units; a negative length gives "".
    CString(const wchar_t* text, int length) {
        if (text && length > 0) {
            m_buf = Allocate(length);
            CopyUnits(m_buf->Chars(), text, length);
            SetLength(length);
        }
    }
    /// A copy that shares other's buffer until one side writes.
    /// @param other the text to copy.
    CString(const CString& other) noexcept : m_buf(other.m_buf) { AddRef(); }
    /// Takes other's buffer; other becomes the empty text.
    /// @param other the text to move from.
    CString(CString&& other) noexcept : m_buf(other.m_buf) { other.m_buf = nullptr; }
    /// Drops this object's reference to its buffer.
    ~CString() { Release(m_buf); }

    /// Shares other's buffer until one side writes.
    /// @param other the text to copy.
    /// @return this object.
    CString& operator=(const CString& other) noexcept {
        Buffer* old = m_buf;
        m_buf = other.m_buf;
        AddRef();
        Release(old);
        return *this;
    }
    /// Takes other's buffer; other becomes the empty text.
    /// @param other the text to move from.
    /// @return this object.
    CString& operator=(CString&& other) noexcept {
        if (this != &other) {
            Release(m_buf);
            m_buf = other.m_buf;
            other.m_buf = nullptr;
        }
        return *this;
    }
    /// A copy of a zero-terminated text.
    /// @param text the text; a null pointer reads as the empty text.
    /// @return this object.
    CString& operator=(const wchar_t* text) { return *this = CString(text); }

    /// The length.
    /// @return the number of wchar_t units.
    int GetLength() const noexcept { return m_buf ? m_buf->length : 0; }
    /// Whether the text is empty.
    /// @return true for the empty text.
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    /// Makes the text empty, releasing its buffer.
    void Empty() noexcept {
        Release(m_buf);
        m_buf = nullptr;
    }

    /// The units, zero-terminated.
    /// @return never null; valid until this object is next written or destroyed.
    const wchar_t* GetString() const noexcept { return m_buf ? m_buf->Chars() : L""; }
    /// The units, zero-terminated, as GetString().
    /// @return never null; valid until this object is next written or destroyed.
    operator const wchar_t*() const noexcept { return GetString(); }

    /// One unit.
    /// @param index must lie in [0, GetLength()).
    /// @return the unit at index.
    wchar_t GetAt(int index) const noexcept { return GetString()[index]; }
    /// One unit, as GetAt().
    /// @param index must lie in [0, GetLength()).
    /// @return the unit at index.
    wchar_t operator[](int index) const noexcept { return GetAt(index); }
    /// Replaces one unit; other copies of the text keep theirs.
    /// @param index must lie in [0, GetLength()).
    /// @param unit the new unit.
    void SetAt(int index, wchar_t unit) {
        MakeUnique(GetLength());
        m_buf->Chars()[index] = unit;
    }

    /// Finds a unit.
    /// @param c the unit to find.
    /// @param start the position to search from.
    /// @return the position of the first unit equal to c at or after start; -1 if
    ///         none or if start lies outside the text.
    int Find(wchar_t c, int start = 0) const noexcept {
        const int length = GetLength();
        if (start < 0 || start >= length)
            return -1;
        const wchar_t* chars = GetString();
        for (int i = start; i < length; ++i) {
            if (chars[i] == c)
                return i;
        }
        return -1;
    }
    /// Finds a text.
    /// @param sub the text to find, zero-terminated; null reads as "".
    /// @param start the position to search from.
    /// @return the position of the first occurrence of sub at or after start; -1
    ///         if none or if start lies outside [0, GetLength()]. The empty sub is
    ///         found at start.
    int Find(const wchar_t* sub, int start = 0) const noexcept {
        const int length = GetLength();
        if (start < 0 || start > length)
            return -1;
        const int subLength = sub ? Measure(sub) : 0;
        const wchar_t* chars = GetString();
        for (int i = start; i + subLength <= length; ++i) {
            int j = 0;
            while (j < subLength && chars[i + j] == sub[j])
                ++j;
            if (j == subLength)
                return i;
        }
        return -1;
    }

    /// The first count units. Substrings clamp their bounds to the text: a
    /// negative count gives "", a count past the end stops at the end.
    /// @param count the number of units.
    /// @return the substring.
    CString Left(int count) const { return Mid(0, count); }
    /// The last count units, clamped as Left().
    /// @param count the number of units.
    /// @return the substring.
    CString Right(int count) const {
        const int length = GetLength();
        if (count < 0)
            count = 0;
        if (count > length)
            count = length;
        return Mid(length - count, count);
    }
    /// The units from start to the end, clamped as Left().
    /// @param start the first position.
    /// @return the substring.
    CString Mid(int start) const { return Mid(start, INT_MAX); }
    /// count units from start, clamped as Left().
    /// @param start the first position.
    /// @param count the number of units.
    /// @return the substring.
    CString Mid(int start, int count) const {
        const int length = GetLength();
        if (start < 0)
            start = 0;
        if (start > length)
            start = length;
        if (count < 0)
            count = 0;
        if (count > length - start)
            count = length - start;
        if (start == 0 && count == length)
            return *this;
        return CString(GetString() + start, count);
    }

    /// Appends a text.
    /// @param text the text to append.
    /// @return this object.
    CString& operator+=(const CString& text) { return Append(text.GetString(), text.GetLength()); }
    /// Appends a zero-terminated text.
    /// @param text the text to append; null appends nothing.
    /// @return this object.
    CString& operator+=(const wchar_t* text) { return Append(text, text ? Measure(text) : 0); }
    /// Appends one unit.
    /// @param unit the unit to append.
    /// @return this object.
    CString& operator+=(wchar_t unit) { return Append(&unit, 1); }
    /// Appends count units of text; text may point into this string.
    /// @param text the units to append; null appends nothing.
    /// @param count the number of units; none is appended when it is not positive.
    /// @return this object.
    CString& Append(const wchar_t* text, int count) {
        if (!text || count <= 0)
            return *this;
        const int length = GetLength();
        if (count > INT_MAX / 2 - length)
            throw std::bad_alloc();
        const Buffer* source = m_buf;
        if (m_buf && m_buf->refs.load(std::memory_order_acquire) == 1 &&
            m_buf->capacity >= length + count) {
            CopyUnits(m_buf->Chars() + length, text, count);
        } else {
            const int wanted = length + count;
            Buffer* grown = Allocate(wanted > 2 * length ? wanted : 2 * length);
            CopyUnits(grown->Chars(), GetString(), length);
            CopyUnits(grown->Chars() + length, text, count);
            m_buf = grown;
            Release(const_cast<Buffer*>(source));
        }
        SetLength(length + count);
        return *this;
    }

    /// Three-way comparison by wchar_t units.
    /// @param text the text to compare with, zero-terminated; null reads as "".
    /// @return negative, zero or positive.
    int Compare(const wchar_t* text) const noexcept {
        const wchar_t* a = GetString();
        const wchar_t* b = text ? text : L"";
        const int la = GetLength();
        const int lb = Measure(b);
        const int n = la < lb ? la : lb;
        for (int i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }

    /// Equality of all units, embedded zero units included.
    /// @param a one text.
    /// @param b the other text.
    /// @return true when both hold the same units.
    friend bool operator==(const CString& a, const CString& b) noexcept {
        return a.m_buf == b.m_buf || CompareUnits(a, b) == 0;
    }
    /// Equality with a zero-terminated text.
    /// @param a the text.
    /// @param b the zero-terminated text; null reads as "".
    /// @return true when both hold the same units.
    friend bool operator==(const CString& a, const wchar_t* b) noexcept {
        return a.Compare(b) == 0;
    }
    /// Equality with a zero-terminated text.
    /// @param a the zero-terminated text; null reads as "".
    /// @param b the text.
    /// @return true when both hold the same units.
    friend bool operator==(const wchar_t* a, const CString& b) noexcept { return b == a; }
    /// Inequality, as !(a == b).
    /// @param a one text.
    /// @param b the other text.
    /// @return true when the units differ.
    friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
    /// Inequality, as !(a == b).
    /// @param a the text.
    /// @param b the zero-terminated text; null reads as "".
    /// @return true when the units differ.
    friend bool operator!=(const CString& a, const wchar_t* b) noexcept { return !(a == b); }
    /// Inequality, as !(b == a).
    /// @param a the zero-terminated text; null reads as "".
    /// @param b the text.
    /// @return true when the units differ.
    friend bool operator!=(const wchar_t* a, const CString& b) noexcept { return !(b == a); }
    /// Order by wchar_t units, which differs between platforms beyond the
    /// Basic Multilingual Plane: an order that must be the same everywhere
    /// compares through the UTF-16 helper of the class library.
    /// @param a one text.
    /// @param b the other text.
    /// @return true when a comes first.
    friend bool operator<(const CString& a, const CString& b) noexcept {
        return CompareUnits(a, b) < 0;
    }

    /// Concatenation.
    /// @param a the first text.
    /// @param b the text that follows.
    /// @return a new text.
    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    /// Concatenation.
    /// @param a the first text.
    /// @param b the zero-terminated text that follows; null adds nothing.
    /// @return a new text.
    friend CString operator+(const CString& a, const wchar_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    /// Concatenation.
    /// @param a the first, zero-terminated text; null reads as "".
    /// @param b the text that follows.
    /// @return a new text.
    friend CString operator+(const wchar_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    /// Concatenation.
    /// @param a the text.
    /// @param b the unit that follows.
    /// @return a new text.
    friend CString operator+(const CString& a, wchar_t b) {
        CString r(a);
        r += b;
        return r;
    }

  private:
    // Lets a loader hand out many copies of one text without a reference
    // count operation per copy (platform/classlib/SharedTextCount.h).
    friend class classlib::SharedTextCount;

    struct Buffer {
        explicit Buffer(int cap) noexcept
            : refs(1), length(0), capacity(cap), free(&classlib::FreeBlock) {}
        std::atomic<long> refs;
        int length;
        int capacity;
        classlib::FreeBlockFn free;
        wchar_t* Chars() noexcept { return reinterpret_cast<wchar_t*>(this + 1); }
        const wchar_t* Chars() const noexcept { return reinterpret_cast<const wchar_t*>(this + 1); }
    };

    static int Measure(const wchar_t* text) noexcept {
        const std::size_t n = std::wcslen(text);
        return n > static_cast<std::size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(n);
    }
    static void CopyUnits(wchar_t* to, const wchar_t* from, int count) noexcept {
        std::wmemmove(to, from, static_cast<std::size_t>(count));
    }
    // Full-length comparison, embedded zero units included.
    static int CompareUnits(const CString& a, const CString& b) noexcept {
        const int la = a.GetLength();
        const int lb = b.GetLength();
        const int n = la < lb ? la : lb;
        const wchar_t* pa = a.GetString();
        const wchar_t* pb = b.GetString();
        for (int i = 0; i < n; ++i) {
            if (pa[i] != pb[i])
                return pa[i] < pb[i] ? -1 : 1;
        }
        return la == lb ? 0 : (la < lb ? -1 : 1);
    }

    // A buffer for capacity units plus the terminating zero, one reference.
    static Buffer* Allocate(int capacity) {
        const std::size_t bytes =
            sizeof(Buffer) + (static_cast<std::size_t>(capacity) + 1) * sizeof(wchar_t);
        void* block = classlib::AllocBlock(bytes);
        if (!block)
            throw std::bad_alloc();
        Buffer* buf = new (block) Buffer(capacity);
        buf->Chars()[0] = L'\0';
        return buf;
    }
    void SetLength(int length) noexcept {
        m_buf->length = length;
        m_buf->Chars()[length] = L'\0';
    }
    // Gives this object a buffer of its own holding its current text.
    void MakeUnique(int capacity) {
        if (m_buf && m_buf->refs.load(std::memory_order_acquire) == 1)
            return;
        const int length = GetLength();
        Buffer* own = Allocate(capacity > length ? capacity : length);
        CopyUnits(own->Chars(), GetString(), length);
        Buffer* old = m_buf;
        m_buf = own;
        SetLength(length);
        Release(old);
    }
    void AddRef() const noexcept {
        if (m_buf)
            m_buf->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Release(Buffer* buf) noexcept {
        if (buf && buf->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            classlib::FreeBlockFn free = buf->free;
            buf->~Buffer();
            free(buf);
        }
    }

    Buffer* m_buf = nullptr;
};

#endif  // QVZJQD2YS_CSTRING_H
