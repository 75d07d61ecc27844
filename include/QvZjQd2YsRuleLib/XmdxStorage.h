// SPDX-License-Identifier: MIT
/// @file
/// vantor::access::IXmdxStorage: the base of every object that loads itself
/// from an element of an XMDX document (rules managers and rule items).
///
/// The virtual slots are called by position and must never be inserted,
/// reordered or removed: 0 destructor, 1 LoadXmdx, 2 SaveXmdx.
///
/// IXmdxElementReader is the framework's reader of one element. Hosts only
/// pass pointers to it around; the rule library never hands one out.
#ifndef QVZJQD2YS_XMDX_STORAGE_H
#define QVZJQD2YS_XMDX_STORAGE_H

#include <cstdint>

/// The host framework's namespace.
namespace vantor {
/// The framework's document access: XMDX elements and the objects loaded
/// from them.
namespace access {

/// The framework's reader of one element of an XMDX document. Hosts only
/// pass pointers to it around; the rule library never hands one out.
class IXmdxElementReader;

/// The base of every object that loads itself from an element of an XMDX
/// document (rules managers and rule items). The virtual slots are called
/// by position: 0 destructor, 1 LoadXmdx, 2 SaveXmdx.
class IXmdxStorage {
  public:
    /// An object with nothing loaded.
    IXmdxStorage() = default;
    /// Not copyable: the object is owned where it was made.
    IXmdxStorage(const IXmdxStorage&) = delete;
    /// Not copyable: the object is owned where it was made.
    IXmdxStorage& operator=(const IXmdxStorage&) = delete;

    /// Slot 0.
    virtual ~IXmdxStorage() = default;
    /// Slot 1: fills the object from element.
    /// @param element the element to load, borrowed for the call.
    virtual void LoadXmdx(IXmdxElementReader* element) = 0;
    /// Slot 2: writing is never used by the rule library.
    /// @param options the framework's options of the write.
    virtual void SaveXmdx(std::int32_t options) = 0;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_XMDX_STORAGE_H
