// SPDX-License-Identifier: MIT
// One way to fail every allocation of an operation in turn.
//
// FailEachAllocation(how, scenario) calls scenario(attempt) first without
// any failure (the reference run), then with the first, second, third, ...
// allocation of attempt.Run's operation failing, until a run of the
// operation completes without reaching the failing allocation. While it
// runs, the XML parser's own allocations go through the same counter, so
// they fail in turn too.
//
// A scenario creates its objects, hands the operation to attempt.Run, checks
// what a failure left (usable objects, lookups that answer from what was
// completed), retries the operation without failure when Run says one
// happened, and returns a comparable description of the outcome. After each
// call the sweep checks that
//   - the failure showed as `how` says: std::bad_alloc left the operation, or
//     the operation returned normally (with its documented null, false or
//     missing row);
//   - every block allocated during the call has been released;
//   - the description equals the reference run's: a retry after a failure
//     ends where a run that never failed does.
#ifndef QVZJQD2YS_TESTS_ALLOCATION_SWEEP_H
#define QVZJQD2YS_TESTS_ALLOCATION_SWEEP_H

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "support/AllocationFailure.h"

namespace qvtest {

// How an operation shows a failed allocation.
enum class OnFailure {
    Raises,   // std::bad_alloc leaves it
    Reports,  // it returns normally, with the null, false or missing row it documents
};

class SweepAttempt {
  public:
    SweepAttempt(OnFailure how, long failing) noexcept : m_how(how), m_failing(failing) {}

    // Runs operation with this attempt's allocation failing (none in the
    // reference run) and returns whether it failed. A std::bad_alloc that
    // the failure raised is caught here; any other exception leaves.
    bool Run(const std::function<void()>& operation);

    // The allocation of Run's operation that fails, counted from 1; 0 in
    // the reference run.
    long Failing() const noexcept { return m_failing; }
    bool Ran() const noexcept { return m_ran; }
    bool Failed() const noexcept { return m_failed; }

  private:
    OnFailure m_how;
    long m_failing;
    bool m_ran = false;
    bool m_failed = false;
};

// The parser's allocations go through the counting operator new while one
// lives.
class ScopedParserAllocations {
  public:
    ScopedParserAllocations() noexcept;
    ~ScopedParserAllocations();
    ScopedParserAllocations(const ScopedParserAllocations&) = delete;
    ScopedParserAllocations& operator=(const ScopedParserAllocations&) = delete;

  private:
    void* (*m_allocate)(std::size_t);
    void (*m_deallocate)(void*);
};

// The number of failures the running test has reported so far.
int ReportedFailures();
// Prints the number of allocation points a sweep failed, for the record.
void ReportSweep(long points);

// Returns the number of allocation points failed: the allocations the
// operation makes in a run that completes.
template <class Scenario>
long FailEachAllocation(OnFailure how, Scenario&& scenario, long limit = 100000) {
    const ScopedParserAllocations parser;
    SweepAttempt reference(how, 0);
    const auto expected = scenario(reference);
    if (!reference.Ran()) {
        ADD_FAILURE() << "the scenario never ran its operation";
        return 0;
    }
    for (long n = 1; n <= limit; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        // The first attempt that goes wrong ends the sweep rather than every
        // later one repeating it. (A failure it reports keeps a record that
        // the live count then also shows.)
        const int reported = ReportedFailures();
        const long live = LiveAllocationCount();
        SweepAttempt attempt(how, n);
        EXPECT_TRUE(scenario(attempt) == expected)
            << "the outcome differs from the run that never failed";
        EXPECT_EQ(LiveAllocationCount(), live) << "blocks left allocated";
        if (!attempt.Failed()) {
            ReportSweep(n - 1);
            return n - 1;
        }
        if (ReportedFailures() != reported)
            return n;
    }
    ADD_FAILURE() << "the operation still fails after " << limit << " allocations";
    return limit;
}

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_ALLOCATION_SWEEP_H
