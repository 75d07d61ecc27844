// rulelib diff without its writes, for the benchmark that times the whole
// command: the loads, the comparison and the rendering of the report.
#ifndef QVZJQD2YS_TOOLS_DIFF_COMMAND_H
#define QVZJQD2YS_TOOLS_DIFF_COMMAND_H

#include <string>

#include "Commands.h"

namespace rulelib {

struct DiffOutcome {
    int status = kExitUsage;
    std::string report;  // what RunDiff writes to standard output
};

// What RunDiff(options) returns and writes to standard output; its messages
// still go to standard error.
DiffOutcome DiffRuleSets(const DiffOptions& options);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_DIFF_COMMAND_H
