// SPDX-License-Identifier: MIT
#include "ConsoleCodePages.h"

#include <mutex>
#include <new>

#include "Commands.h"
#include "Console.h"

namespace rulelib {

namespace {

// The pages that the running call switched, shared between the tool's thread
// and the control handler's. Switching back happens under the lock and
// exactly once, so that the default handling cannot end the process halfway
// through it, and a handler that comes late finds nothing left to do. It
// has static storage so that a handler still running after the call has
// returned touches nothing that is gone.
struct SwitchedPages {
    std::mutex mutex;
    ConsoleCodePageApi* console = nullptr;  // null: nothing to switch back
    unsigned input = 0;                     // the page before; 0: not switched
    unsigned output = 0;
};
SwitchedPages switched;

// The page to switch back to once page has been made UTF-8: 0 when it is
// left as it is.
unsigned PageToRestore(unsigned page) {
    return page == kUtf8CodePage ? 0 : page;
}

// Switches the pages that need it to UTF-8; whether any did. The handler is
// installed before the first page changes, so no event can come between.
bool SwitchToUtf8(ConsoleCodePageApi& console, ConsoleCodePageApi::ControlHandler handler) {
    const std::lock_guard<std::mutex> lock(switched.mutex);
    switched.input = PageToRestore(console.GetInput());
    switched.output = PageToRestore(console.GetOutput());
    if (switched.input == 0 && switched.output == 0)
        return false;
    switched.console = &console;
    console.SetControlHandler(handler);
    if (switched.input != 0)
        console.SetInput(kUtf8CodePage);
    if (switched.output != 0)
        console.SetOutput(kUtf8CodePage);
    return true;
}

void SwitchBack() {
    const std::lock_guard<std::mutex> lock(switched.mutex);
    if (!switched.console)
        return;
    if (switched.input != 0)
        switched.console->SetInput(switched.input);
    if (switched.output != 0)
        switched.console->SetOutput(switched.output);
    switched.console = nullptr;
}

bool OnControlEvent() {
    SwitchBack();
    return false;
}

}  // namespace

int RunInUtf8Console(ConsoleCodePageApi& console, const std::function<int()>& run) {
    const bool handlerInstalled = SwitchToUtf8(console, OnControlEvent);
    int status = kExitUsage;
    try {
        status = run();
    } catch (const std::bad_alloc&) {
        WriteError("out of memory");
    }
    SwitchBack();
    if (handlerInstalled)
        console.SetControlHandler(nullptr);
    return status;
}

}  // namespace rulelib
