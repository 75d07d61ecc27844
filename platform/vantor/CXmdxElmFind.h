// SPDX-License-Identifier: MIT
// vantor::access::CXmdxElmFind: walks the element children of an element in
// document order, whatever their names; text, comments, CDATA and processing
// instructions are skipped.
//
// Each step hands out a fresh element reader of the parent's document, so a
// reader taken from an earlier step (Detach or Get) keeps naming its element.
#ifndef QVZJQD2YS_VANTOR_CXMDX_ELM_FIND_H
#define QVZJQD2YS_VANTOR_CXMDX_ELM_FIND_H

#include "QvZjQd2YsRuleLib/XmdxStorage.h"
#include "platform/vantor/CXmdxElmReader.h"

namespace vantor {
namespace access {

class CXmdxElmFind {
  public:
    // Walks the children of the element parent holds at this moment; over an
    // empty wrapper there are none. parent need not outlive the walk.
    explicit CXmdxElmFind(CXmdxElmReader& parent);
    ~CXmdxElmFind();
    CXmdxElmFind(const CXmdxElmFind&) = delete;
    CXmdxElmFind& operator=(const CXmdxElmFind&) = delete;

    // Steps to the next child (the first call to the first); false at the end
    // and on every call after it. Raises std::bad_alloc when no reader can be
    // allocated.
    bool FindNext();
    // The current child; valid after FindNext returned true. Never null: before
    // the first step and after the end it is an empty wrapper.
    CXmdxElmReader* operator->() noexcept;

  private:
    IXmdxElementReader* m_parent;
    IXmdxElementReader* m_position = nullptr;  // reader of the current child
    bool m_started = false;
    CXmdxElmReader m_current;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_ELM_FIND_H
