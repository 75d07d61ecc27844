// SPDX-License-Identifier: MIT
#include "support/AllocationSweep.h"

#include <pugixml.hpp>

#include <cstdio>
#include <new>

namespace qvtest {

bool SweepAttempt::Run(const std::function<void()>& operation) {
    m_ran = true;
    if (m_failing == 0) {
        operation();
        return false;
    }
    bool raised = false;
    {
        // The guard's scope ends before the checks below, so the allocations made by reporting a
        // failure cannot be the ones that fail.
        const ScopedAllocationFailure failure(m_failing);
        try {
            operation();
        } catch (const std::bad_alloc&) {
            raised = true;
        }
        m_failed = AllocationFailed();
    }
    if (raised && !m_failed)
        ADD_FAILURE() << "std::bad_alloc without a failed allocation";
    if (m_failed && m_how == OnFailure::Raises && !raised)
        ADD_FAILURE() << "the failed allocation raised no std::bad_alloc";
    if (m_failed && m_how == OnFailure::Reports && raised)
        ADD_FAILURE() << "the failed allocation raised std::bad_alloc instead of being reported";
    return m_failed;
}

int ReportedFailures() {
    const testing::TestResult* result =
        testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

void ReportSweep(long points) {
    std::printf("[ SWEEP    ] %ld allocation points failed\n", points);
}

// The parser's allocation functions are global, so the earlier pair is kept for the destructor to
// put back.
ScopedParserAllocations::ScopedParserAllocations() noexcept
    : m_allocate(pugi::get_memory_allocation_function()),
      m_deallocate(pugi::get_memory_deallocation_function()) {
    pugi::set_memory_management_functions(&CountedAllocate, &CountedFree);
}

ScopedParserAllocations::~ScopedParserAllocations() {
    pugi::set_memory_management_functions(m_allocate, m_deallocate);
}

}  // namespace qvtest
