// SPDX-License-Identifier: MIT
// The console's code pages are UTF-8 while the tool runs and the user's own
// again however it ends: by returning, by running out of memory, or by a
// console control event that ends the process from another thread. A
// console that needs no switch, or that is not there, is not touched.
#include "ConsoleCodePages.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <thread>

using rulelib::ConsoleCodePageApi;
using rulelib::kUtf8CodePage;
using rulelib::RunInUtf8Console;

namespace {

// A console whose pages are two numbers; 0 stands for no console. It counts
// every call that would change the real one.
class FakeConsole final : public ConsoleCodePageApi {
  public:
    FakeConsole(unsigned inputPage, unsigned outputPage) : input(inputPage), output(outputPage) {}

    unsigned GetInput() override { return input; }
    unsigned GetOutput() override { return output; }
    void SetInput(unsigned page) override {
        input = page;
        ++changes;
    }
    void SetOutput(unsigned page) override {
        output = page;
        ++changes;
    }
    void SetControlHandler(ControlHandler installed) override {
        handler = installed;
        ++changes;
    }

    unsigned input;
    unsigned output;
    ControlHandler handler = nullptr;
    int changes = 0;
};

// Delivers a control event to the installed handler as the system does, on
// a thread of its own; what the handler returned.
bool DeliverControlEvent(const FakeConsole& console) {
    bool handled = true;
    std::thread events([&] { handled = console.handler(); });
    events.join();
    return handled;
}

TEST(ConsoleCodePages, EveryWayOutRestoresThePages) {
    struct Row {
        const char* wayOut;
        std::function<int(FakeConsole&)> run;
        int status;
        const char* err;
    };
    const Row rows[] = {
        {"success", [](FakeConsole&) { return 0; }, 0, ""},
        {"error status", [](FakeConsole&) { return 2; }, 2, ""},
        {"out of memory", [](FakeConsole&) -> int { throw std::bad_alloc(); }, 2,
         "rulelib: out of memory\n"},
        // The default handling ends the process once the handler returns
        // false: the pages must be back by then.
        {"control event",
         [](FakeConsole& console) {
             EXPECT_FALSE(DeliverControlEvent(console));
             EXPECT_EQ(console.input, 437u);
             EXPECT_EQ(console.output, 850u);
             return 1;
         },
         1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wayOut);
        FakeConsole console(437, 850);
        testing::internal::CaptureStderr();
        const int status = RunInUtf8Console(console, [&] {
            EXPECT_EQ(console.input, kUtf8CodePage);
            EXPECT_EQ(console.output, kUtf8CodePage);
            EXPECT_NE(console.handler, nullptr);
            return row.run(console);
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.err);
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(console.input, 437u);
        EXPECT_EQ(console.output, 850u);
        EXPECT_EQ(console.handler, nullptr);
    }
}

TEST(ConsoleCodePages, OnlyPagesThatAreNotUtf8AreSwitched) {
    struct Row {
        unsigned input;
        unsigned output;
        unsigned runInput;
        unsigned runOutput;
        bool touched;
    };
    const Row rows[] = {
        {437, 850, kUtf8CodePage, kUtf8CodePage, true},
        {kUtf8CodePage, 936, kUtf8CodePage, kUtf8CodePage, true},
        {1252, kUtf8CodePage, kUtf8CodePage, kUtf8CodePage, true},
        {kUtf8CodePage, kUtf8CodePage, kUtf8CodePage, kUtf8CodePage, false},
        {0, 0, 0, 0, false},  // no console
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.input) + " / " + std::to_string(row.output));
        FakeConsole console(row.input, row.output);
        RunInUtf8Console(console, [&] {
            EXPECT_EQ(console.input, row.runInput);
            EXPECT_EQ(console.output, row.runOutput);
            return 0;
        });
        EXPECT_EQ(console.input, row.input);
        EXPECT_EQ(console.output, row.output);
        EXPECT_EQ(console.changes != 0, row.touched);
    }
}

// A control event that comes while the tool is switching back on its own
// thread finds nothing left to do: the pages the user has set since stay.
TEST(ConsoleCodePages, ControlEventAfterTheRunChangesNothing) {
    FakeConsole console(437, 850);
    ConsoleCodePageApi::ControlHandler handler = nullptr;
    RunInUtf8Console(console, [&] {
        handler = console.handler;
        return 0;
    });
    console.input = 1252;
    console.output = 1252;
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler());
    EXPECT_EQ(console.input, 1252u);
    EXPECT_EQ(console.output, 1252u);
}

}  // namespace
