#include "platform/projectlib/WildcardMatch.h"

#include <cstddef>

namespace GS2BillCommonToolkit {

// Greedy scan that backtracks only to the last star met. A later star
// subsumes every earlier one: whatever the earlier stars could still absorb,
// the last one can absorb instead, so retrying earlier stars never finds a
// match the last one misses. Each retry moves the last star's start one code
// point on, which bounds the work by the product of the two lengths.
bool WildcardMatch(const char32_t* p, std::size_t m, const char32_t* t, std::size_t n) noexcept {
    constexpr std::size_t kNoStar = static_cast<std::size_t>(-1);
    std::size_t pi = 0;
    std::size_t ti = 0;
    std::size_t star = kNoStar;  // position of the last star in the pattern
    std::size_t resume = 0;      // where in the text that star's run ends
    while (ti < n) {
        // The star test comes first: a `*` in the text is literal and must
        // not be consumed by a `*` of the pattern as if it were one.
        if (pi < m && p[pi] == U'*') {
            star = pi++;
            resume = ti;
        } else if (pi < m && (p[pi] == U'?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (star != kNoStar) {
            pi = star + 1;
            ti = ++resume;
        } else {
            return false;
        }
    }
    while (pi < m && p[pi] == U'*')
        ++pi;
    return pi == m;
}

}  // namespace GS2BillCommonToolkit
