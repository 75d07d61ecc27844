// SPDX-License-Identifier: MIT
// A stand-in for the platform's own CSimpleArray header that declares exactly
// the members platform/README.md lists (see CString.h); the ones only the
// framework stand-ins use need QV_SEAM_STANDIN_MEMBERS; the others the
// compiler would declare are deleted. The members are defined here, on
// std::vector, since a template's definitions must be seen where it is used.
#ifndef QV_SEAM_ARRAY_H
#define QV_SEAM_ARRAY_H

#include <vector>

template <class T>
class CSimpleArray {
  public:
    CSimpleArray() {}
    CSimpleArray(const CSimpleArray& other) : m_items(other.m_items) {}
    CSimpleArray(CSimpleArray&&) = delete;
    ~CSimpleArray() {}
    CSimpleArray& operator=(const CSimpleArray&) = delete;
#if defined(QV_SEAM_STANDIN_MEMBERS)
    CSimpleArray& operator=(CSimpleArray&& other) {
        m_items = std::move(other.m_items);
        other.m_items.clear();
        return *this;
    }
#else
    CSimpleArray& operator=(CSimpleArray&&) = delete;
#endif

    int GetSize() const {
        return static_cast<int>(m_items.size());
    }
    bool Add(const T& value) {
        m_items.push_back(value);
        return true;
    }
    void RemoveAll() {
        m_items.clear();
    }
    T& operator[](int index) {
        return m_items[static_cast<std::size_t>(index)];
    }
    const T& operator[](int index) const {
        return m_items[static_cast<std::size_t>(index)];
    }

  private:
    std::vector<T> m_items;
};

#endif  // QV_SEAM_ARRAY_H
