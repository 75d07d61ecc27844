// SPDX-License-Identifier: MIT
// rulelib dump with its output sent where the caller says, for the tests and
// the benchmark that check it is written as it goes.
#ifndef QVZJQD2YS_TOOLS_DUMP_COMMAND_H
#define QVZJQD2YS_TOOLS_DUMP_COMMAND_H

#include "Commands.h"
#include "Console.h"

namespace rulelib {

// What RunDump(options) returns, its output handed to out piece by piece
// (an entry at a time) instead of written to standard output; its messages
// still go to standard error.
int DumpRuleFile(const DumpOptions& options, const OutputSink& out);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_DUMP_COMMAND_H
