// SPDX-License-Identifier: MIT
// The console's input and output code pages while the tool runs: UTF-8, so
// that what a console shows and what it types are the bytes the tool reads
// and writes, and the user's own pages again once the tool ends, however it
// ends. The pages belong to the console, not to the process: every program
// attached to it after the tool would otherwise inherit the change.
//
// The console's calls go through ConsoleCodePageApi, whose only real
// implementation is Windows' (ConsoleCodePages_windows.cpp); elsewhere there
// is no such console, and a test supplies its own.
#ifndef QVZJQD2YS_TOOLS_CONSOLE_CODE_PAGES_H
#define QVZJQD2YS_TOOLS_CONSOLE_CODE_PAGES_H

#include <functional>

namespace rulelib {

inline constexpr unsigned kUtf8CodePage = 65001;

// The console calls behind the switch. A getter returns 0 when there is no
// console or it cannot be asked.
class ConsoleCodePageApi {
  public:
    // Called when a console control event (Ctrl+C, Ctrl+Break, the console
    // closing) is about to end the process, on a thread of the system's,
    // while the tool's own thread may still be running. It returns whether
    // it handled the event; false lets the default handling end the process.
    using ControlHandler = bool (*)();

    ConsoleCodePageApi() = default;
    ConsoleCodePageApi(const ConsoleCodePageApi&) = delete;
    ConsoleCodePageApi& operator=(const ConsoleCodePageApi&) = delete;
    virtual ~ConsoleCodePageApi() = default;

    virtual unsigned GetInput() = 0;
    virtual unsigned GetOutput() = 0;
    virtual void SetInput(unsigned page) = 0;
    virtual void SetOutput(unsigned page) = 0;
    // Installs handler ahead of the default handling; null removes it.
    virtual void SetControlHandler(ControlHandler handler) = 0;
};

// Runs run with the console's input and output pages UTF-8 and returns its
// status. A page that was something else is switched, and switched back
// when run returns, when it throws std::bad_alloc (said on standard error
// as "out of memory", status 2, as the tool says it) and when a console
// control event ends the process first. A page that already was UTF-8, or
// that the console does not tell (no console), is left alone, and then no
// control handler is installed either.
//
// The control handler is the process's: one call at a time, and console
// must outlive the call.
int RunInUtf8Console(ConsoleCodePageApi& console, const std::function<int()>& run);

// The console of this process (ConsoleCodePages_windows.cpp; the Windows
// build only).
ConsoleCodePageApi& ProcessConsole();

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_CONSOLE_CODE_PAGES_H
