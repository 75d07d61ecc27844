// SPDX-License-Identifier: MIT
// vantor::access::CXmdxElmReader: borrows an element reader and reads its
// attributes. Over a null reader it reads as an element with no attributes
// and no children.
#ifndef QVZJQD2YS_VANTOR_CXMDX_ELM_READER_H
#define QVZJQD2YS_VANTOR_CXMDX_ELM_READER_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "QvZjQd2YsRuleLib/XmdxStorage.h"

namespace vantor {
namespace access {

class CXmdxElmFind;

class CXmdxElmReader {
  public:
    explicit CXmdxElmReader(IXmdxElementReader* element = nullptr) noexcept;
    // Leaves the element reader alone: its document reader owns it.
    ~CXmdxElmReader();
    CXmdxElmReader(const CXmdxElmReader&) = delete;
    CXmdxElmReader& operator=(const CXmdxElmReader&) = delete;

    // The attribute's text as XML decodes it, or fallback when the element
    // has none by that (case-sensitive, 8-bit) name or name is null. Bytes of
    // the value that are not valid UTF-8 decode losslessly (byte b becomes
    // U+DC00 + b). Raises std::bad_alloc when the text cannot be allocated.
    CString GetTextAttr(const char* name, const CString& fallback) const;
    // Hands the element reader over and empties the wrapper.
    IXmdxElementReader* Detach() noexcept;
    IXmdxElementReader* Get() const noexcept;

  private:
    friend class CXmdxElmFind;
    void Reset(IXmdxElementReader* element) noexcept { m_element = element; }

    IXmdxElementReader* m_element;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_ELM_READER_H
