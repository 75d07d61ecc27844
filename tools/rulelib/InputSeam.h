// SPDX-License-Identifier: MIT
// The one place every read of the tool's input passes: standard input and
// files of keys alike, for every command that reads lines (ForEachLineOf).
// A test puts a stand-in there to make a chosen read fail, or to feed
// standard input from memory; the tool itself never sets it.
#ifndef QVZJQD2YS_TOOLS_INPUT_SEAM_H
#define QVZJQD2YS_TOOLS_INPUT_SEAM_H

#include <cstddef>
#include <functional>
#include <string>

#include "Input.h"

namespace rulelib {

using InputReadFunction = std::function<InputRead(char* buffer, std::size_t size)>;

// Given a source ("-" for standard input, else a path) and the function
// that reads it, the function to read it with instead.
using InputReadSeam =
    std::function<InputReadFunction(const std::string& source, InputReadFunction read)>;

// Sets the stand-in; an empty one restores the plain reads.
void SetInputReadSeam(InputReadSeam seam);

// read as the seam has it for source (read itself while none is set).
InputReadFunction ThroughInputSeam(const std::string& source, InputReadFunction read);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_INPUT_SEAM_H
