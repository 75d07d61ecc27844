// SPDX-License-Identifier: MIT
#include "AllocationWatch.h"

#include <atomic>

namespace rulelib {

namespace {

std::atomic<bool> g_failed{false};

void NoteFailure() {
    g_failed.store(true, std::memory_order_relaxed);
    throw std::bad_alloc();
}

}  // namespace

AllocationWatch::AllocationWatch() noexcept : m_previous(std::set_new_handler(NoteFailure)) {
    g_failed.store(false, std::memory_order_relaxed);
}

AllocationWatch::~AllocationWatch() {
    std::set_new_handler(m_previous);
}

bool AllocationWatch::Failed() const noexcept {
    return g_failed.load(std::memory_order_relaxed);
}

}  // namespace rulelib
