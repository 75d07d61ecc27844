// SPDX-License-Identifier: MIT
// CString: the text type of every interface of the rule library.
//
// A reference-counted wide text with value semantics and copy-on-write: a
// copy shares the buffer until one side writes, and writing one copy never
// changes another. The reference count is atomic, so copies of one text may
// be made and dropped on different threads; a single CString object is not
// to be written from two threads at once.
//
// Text is wchar_t: UTF-16 code units on Windows, UTF-32 on Linux. Operations
// count and compare in wchar_t units. An order that must be the same on every
// platform compares through the UTF-16 helper of the class library instead of
// operator<.
//
// The only exception raised is std::bad_alloc, when a buffer cannot be
// allocated. An empty text owns no buffer.
#ifndef QVZJQD2YS_CSTRING_H
#define QVZJQD2YS_CSTRING_H

#include <atomic>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <new>

#include "ClassLibBlock.h"

class CString {
  public:
    CString() noexcept = default;
    // A null pointer reads as the empty text.
    CString(const wchar_t* text) : CString(text, text ? Measure(text) : 0) {}
    // Copies length units from text; a negative length or null text gives "".
    CString(const wchar_t* text, int length) {
        if (text && length > 0) {
            m_buf = Allocate(length);
            CopyUnits(m_buf->Chars(), text, length);
            SetLength(length);
        }
    }
    CString(const CString& other) noexcept : m_buf(other.m_buf) { AddRef(); }
    CString(CString&& other) noexcept : m_buf(other.m_buf) { other.m_buf = nullptr; }
    ~CString() { Release(m_buf); }

    CString& operator=(const CString& other) noexcept {
        Buffer* old = m_buf;
        m_buf = other.m_buf;
        AddRef();
        Release(old);
        return *this;
    }
    CString& operator=(CString&& other) noexcept {
        if (this != &other) {
            Release(m_buf);
            m_buf = other.m_buf;
            other.m_buf = nullptr;
        }
        return *this;
    }
    CString& operator=(const wchar_t* text) { return *this = CString(text); }

    int GetLength() const noexcept { return m_buf ? m_buf->length : 0; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept {
        Release(m_buf);
        m_buf = nullptr;
    }

    // Never null; valid until this object is next written or destroyed.
    const wchar_t* GetString() const noexcept { return m_buf ? m_buf->Chars() : L""; }
    operator const wchar_t*() const noexcept { return GetString(); }

    // index must lie in [0, GetLength()).
    wchar_t GetAt(int index) const noexcept { return GetString()[index]; }
    wchar_t operator[](int index) const noexcept { return GetAt(index); }
    void SetAt(int index, wchar_t unit) {
        MakeUnique(GetLength());
        m_buf->Chars()[index] = unit;
    }

    // Position of the first unit equal to c at or after start; -1 if none or
    // if start lies outside the text.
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
    // Position of the first occurrence of sub at or after start; -1 if none
    // or if start lies outside [0, GetLength()]. The empty sub is found at start.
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

    // Substrings clamp their bounds to the text: a negative count gives "",
    // a count past the end stops at the end.
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const {
        const int length = GetLength();
        if (count < 0)
            count = 0;
        if (count > length)
            count = length;
        return Mid(length - count, count);
    }
    CString Mid(int start) const { return Mid(start, INT_MAX); }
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

    CString& operator+=(const CString& text) { return Append(text.GetString(), text.GetLength()); }
    CString& operator+=(const wchar_t* text) { return Append(text, text ? Measure(text) : 0); }
    CString& operator+=(wchar_t unit) { return Append(&unit, 1); }
    // Appends count units of text; text may point into this string.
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

    // Three-way comparison by wchar_t units: negative, zero or positive.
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

    friend bool operator==(const CString& a, const CString& b) noexcept {
        return a.m_buf == b.m_buf || CompareUnits(a, b) == 0;
    }
    friend bool operator==(const CString& a, const wchar_t* b) noexcept {
        return a.Compare(b) == 0;
    }
    friend bool operator==(const wchar_t* a, const CString& b) noexcept { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) noexcept { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) noexcept { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) noexcept {
        return CompareUnits(a, b) < 0;
    }

    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const wchar_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const wchar_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, wchar_t b) {
        CString r(a);
        r += b;
        return r;
    }

  private:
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
