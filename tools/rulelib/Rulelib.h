// SPDX-License-Identifier: MIT
// The rulelib tool behind the operating system's entry point.
//
// Main_posix.cpp and Main_windows.cpp each prepare the standard streams for
// UTF-8 bytes and hand the arguments over as UTF-8; everything else is the
// same on every platform.
#ifndef QVZJQD2YS_TOOLS_RULELIB_H
#define QVZJQD2YS_TOOLS_RULELIB_H

#include <functional>

namespace CLI {
class App;
}

namespace rulelib {

// Runs the tool on argv[0..argc) (UTF-8; bytes that are not UTF-8 are kept
// losslessly) and returns the exit status: 0 success, 1 a lookup that found
// nothing or a check that found errors, 2 a usage error, a missing folder or
// file, no manager for the selection or out of memory, 3 an internal fault
// (Commands.h).
int RunRulelib(int argc, const char* const* argv);

// Calls inspect with the tool's parser, every command and option declared
// and nothing parsed: what the manual page and the shell completion must
// cover.
void InspectCommandLine(const std::function<void(const CLI::App&)>& inspect);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_RULELIB_H
