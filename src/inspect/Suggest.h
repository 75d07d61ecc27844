// SPDX-License-Identifier: MIT
// The nearest of the names a reader knows to one it does not: the "did you
// mean" of a mistyped command, option or attribute name.
#ifndef QVZJQD2YS_INSPECT_SUGGEST_H
#define QVZJQD2YS_INSPECT_SUGGEST_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace inspect {

// The fewest insertions, deletions, substitutions and swaps of two adjacent
// bytes that turn a into b, no byte edited twice (the optimal string
// alignment distance); ASCII letters compare without case.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The first of candidates nearest to word, when it is near enough to be a
// slip of the fingers: at most one edit away from a candidate of up to five
// bytes, two from a longer one. Empty when no candidate is.
std::string NearestName(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_SUGGEST_H
