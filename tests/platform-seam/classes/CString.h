// SPDX-License-Identifier: MIT
// A stand-in for the platform's own CString header that declares exactly the
// members platform/README.md lists, so that a library built against it
// compiles only while the system's code and the public headers use no other
// member. The members the framework stand-ins use besides are declared only
// where QV_SEAM_STANDIN_MEMBERS is defined: in the build of those stand-ins.
//
// Comparisons, indexing and additions the list leaves out are deleted: the
// conversion to const wchar_t* would otherwise let them compile as pointer
// operations. Nothing is noexcept: the library must not count on more than
// the platform's documentation promises.
// Definitions (SeamString.cpp) forward to this tree's own CString.
#ifndef QV_SEAM_STRING_H
#define QV_SEAM_STRING_H

class CString {
  public:
    CString();
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);
    CString(const CString& other);
    CString(CString&& other);
    ~CString();
    CString& operator=(const CString& other);
    CString& operator=(CString&& other);

    int GetLength() const;
    void Empty();
    const wchar_t* GetString() const;
    operator const wchar_t*() const;
    int Find(const wchar_t* sub, int start = 0) const;

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const wchar_t* b);

    template <class Other>
    friend CString operator+(const CString& a, Other b) = delete;
    template <class Other>
    friend CString operator+(Other a, const CString& b) = delete;
    template <class A, class B>
    friend bool operator==(const A& a, const B& b) = delete;
    template <class A, class B>
    friend bool operator!=(const A& a, const B& b) = delete;
    template <class A, class B>
    friend bool operator<(const A& a, const B& b) = delete;

#if defined(QV_SEAM_STANDIN_MEMBERS)
    wchar_t operator[](int index) const;
    CString Mid(int start) const;
    CString Mid(int start, int count) const;
    CString& operator+=(wchar_t unit);
#else
    template <class Index>
    wchar_t operator[](Index index) const = delete;
#endif

  private:
    alignas(void*) unsigned char m_text[sizeof(void*)];
};

#endif  // QV_SEAM_STRING_H
