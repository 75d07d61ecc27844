// SPDX-License-Identifier: MIT
// vantor::access::IXmdxStorage: the base of every object that loads itself
// from an element of an XMDX document (rules managers and rule items).
//
// The virtual slots are called by position and must never be inserted,
// reordered or removed: 0 destructor, 1 LoadXmdx, 2 SaveXmdx.
//
// IXmdxElementReader is the framework's reader of one element. Hosts only
// pass pointers to it around; the rule library never hands one out.
#ifndef QVZJQD2YS_XMDX_STORAGE_H
#define QVZJQD2YS_XMDX_STORAGE_H

#include <cstdint>

namespace vantor {
namespace access {

class IXmdxElementReader;

class IXmdxStorage {
  public:
    IXmdxStorage() = default;
    IXmdxStorage(const IXmdxStorage&) = delete;
    IXmdxStorage& operator=(const IXmdxStorage&) = delete;

    // Slot 0.
    virtual ~IXmdxStorage() = default;
    // Slot 1: fills the object from element, which is borrowed for the call.
    virtual void LoadXmdx(IXmdxElementReader* element) = 0;
    // Slot 2: writing is never used by the rule library.
    virtual void SaveXmdx(std::int32_t options) = 0;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_XMDX_STORAGE_H
