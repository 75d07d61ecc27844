// SPDX-License-Identifier: MIT
#include <windows.h>

#include <atomic>

#include "ConsoleCodePages.h"

namespace rulelib {

namespace {

// The handler that OnConsoleControl hands each event to; read on the
// system's control thread, hence atomic.
std::atomic<ConsoleCodePageApi::ControlHandler> installedHandler{nullptr};

BOOL WINAPI OnConsoleControl(DWORD) {
    const ConsoleCodePageApi::ControlHandler handler = installedHandler.load();
    return handler && handler() ? TRUE : FALSE;
}

// GetConsoleCP and GetConsoleOutputCP return 0 when the process has no
// console, which is what the interface asks for.
class WindowsConsole final : public ConsoleCodePageApi {
  public:
    unsigned GetInput() override { return GetConsoleCP(); }
    unsigned GetOutput() override { return GetConsoleOutputCP(); }
    void SetInput(unsigned page) override { SetConsoleCP(page); }
    void SetOutput(unsigned page) override { SetConsoleOutputCP(page); }

    void SetControlHandler(ControlHandler handler) override {
        if (handler) {
            installedHandler.store(handler);
            SetConsoleCtrlHandler(OnConsoleControl, TRUE);
        } else {
            SetConsoleCtrlHandler(OnConsoleControl, FALSE);
            installedHandler.store(nullptr);
        }
    }
};

}  // namespace

ConsoleCodePageApi& ProcessConsole() {
    static WindowsConsole console;
    return console;
}

}  // namespace rulelib
