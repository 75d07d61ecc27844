// SPDX-License-Identifier: MIT
// AllocationWatch: notes every allocation that fails while it lives, whether
// or not the code that asked for it lets the failure through. A string
// stream swallows a failed allocation and gives a short text (CLI11 builds
// its pages and messages in them), so without the watch a help page cut
// short by a lack of memory would pass for the whole page.
#ifndef QVZJQD2YS_TOOLS_ALLOCATION_WATCH_H
#define QVZJQD2YS_TOOLS_ALLOCATION_WATCH_H

#include <new>

namespace rulelib {

class AllocationWatch {
  public:
    // Installs the new-handler that notes a failure and raises
    // std::bad_alloc, as operator new would without one.
    AllocationWatch() noexcept;
    // Puts back the new-handler that was there before.
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // Whether an allocation failed since the watch began.
    bool Failed() const noexcept;

  private:
    std::new_handler m_previous;
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_ALLOCATION_WATCH_H
