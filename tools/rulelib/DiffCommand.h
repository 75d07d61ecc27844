// SPDX-License-Identifier: MIT
// rulelib diff with its output sent where the caller says, for the benchmark
// that times and measures the whole command (the loads, the comparison and
// the rendering of the report) and for the test that checks it is written
// as it goes.
#ifndef QVZJQD2YS_TOOLS_DIFF_COMMAND_H
#define QVZJQD2YS_TOOLS_DIFF_COMMAND_H

#include "Commands.h"
#include "Console.h"

namespace rulelib {

// What RunDiff(options) returns, its report handed to out piece by piece
// (an entry at a time) instead of written to standard output; its messages
// still go to standard error.
int DiffRuleSets(const DiffOptions& options, const OutputSink& out);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_DIFF_COMMAND_H
