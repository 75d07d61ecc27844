// SPDX-License-Identifier: MIT
// The definitions of the declared CString members, each forwarding to this
// tree's own CString, which lives here in a namespace of its own so that the
// two classes of one name do not meet. Its standard headers come first, so
// that they stay out of that namespace.
#include <atomic>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <new>
#include <utility>

#include "CString.h"

namespace own {
#include "QvZjQd2YsRuleLib/CString.h"
}  // namespace own

namespace {

static_assert(sizeof(own::CString) <= sizeof(void*) && alignof(own::CString) <= alignof(void*),
              "this tree's CString must fit the stand-in's storage");

own::CString& Own(unsigned char* text) {
    return *std::launder(reinterpret_cast<own::CString*>(text));
}
const own::CString& Own(const unsigned char* text) {
    return *std::launder(reinterpret_cast<const own::CString*>(text));
}

}  // namespace

CString::CString() {
    new (m_text) own::CString();
}
CString::CString(const wchar_t* text) {
    new (m_text) own::CString(text);
}
CString::CString(const wchar_t* text, int length) {
    new (m_text) own::CString(text, length);
}
CString::CString(const CString& other) {
    new (m_text) own::CString(Own(other.m_text));
}
CString::CString(CString&& other) {
    new (m_text) own::CString(std::move(Own(other.m_text)));
}
CString::~CString() {
    Own(m_text).~CString();
}
CString& CString::operator=(const CString& other) {
    Own(m_text) = Own(other.m_text);
    return *this;
}
CString& CString::operator=(CString&& other) {
    Own(m_text) = std::move(Own(other.m_text));
    return *this;
}

int CString::GetLength() const {
    return Own(m_text).GetLength();
}
void CString::Empty() {
    Own(m_text).Empty();
}
const wchar_t* CString::GetString() const {
    return Own(m_text).GetString();
}
CString::operator const wchar_t*() const {
    return Own(m_text).GetString();
}
int CString::Find(const wchar_t* sub, int start) const {
    return Own(m_text).Find(sub, start);
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    Own(r.m_text) += Own(b.m_text);
    return r;
}
CString operator+(const CString& a, const wchar_t* b) {
    CString r(a);
    Own(r.m_text) += b;
    return r;
}

wchar_t CString::operator[](int index) const {
    return Own(m_text)[index];
}
CString CString::Mid(int start) const {
    return Mid(start, INT_MAX);
}
CString CString::Mid(int start, int count) const {
    const own::CString part = Own(m_text).Mid(start, count);
    return CString(part.GetString(), part.GetLength());
}
CString& CString::operator+=(wchar_t unit) {
    Own(m_text) += unit;
    return *this;
}
