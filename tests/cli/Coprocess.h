// SPDX-License-Identifier: MIT
// A program run as a co-process: the test writes its standard input and
// reads its standard output through pipes while it runs, a line at a time.
// Its standard error goes to a temporary file. One implementation per
// platform (Coprocess_posix.cpp, Coprocess_windows.cpp) behind what they
// share (Coprocess.cpp).
#ifndef QVZJQD2YS_TESTS_CLI_COPROCESS_H
#define QVZJQD2YS_TESTS_CLI_COPROCESS_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace qvtest {

class Coprocess {
  public:
    // program and args are UTF-8. On POSIX the child takes SIGPIPE as the
    // default (it ends by the signal) or, with ignoreBrokenPipe, ignores it
    // (a write to a closed pipe fails); Windows has no such signal.
    Coprocess(const std::string& program, const std::vector<std::string>& args,
              bool ignoreBrokenPipe = false);
    // Ends the child if it still runs.
    ~Coprocess();
    Coprocess(const Coprocess&) = delete;
    Coprocess& operator=(const Coprocess&) = delete;

    bool Started() const noexcept;
    // Writes bytes to its standard input; false when the child is gone (on
    // POSIX also when it has not read them within a few seconds).
    bool Write(std::string_view bytes);
    // Its standard output up to and including the next line feed, waiting
    // a few seconds at most; what came so far when none came.
    std::string ReadLine();
    // Closes the end of its standard output, as a reader that goes away.
    void CloseOutput();
    // Closes its standard input and waits for it to end: its exit status,
    // or on POSIX 128 plus the signal that ended it; -1 when it did not end.
    int Finish();
    // Its standard error, complete once Finish returned.
    std::string Err() const;

  private:
    struct Child;  // the platform's handles of the child and its pipes

    // Appends what its standard output holds, waiting a few seconds at most
    // for something to come; false when nothing came.
    bool ReadSome(std::string& into);

    TempDir m_io;
    std::unique_ptr<Child> m_child;
    std::string m_pending;  // read from its output, not yet returned
};

// Writes empty lines to the child's standard input until a write fails
// (the child stopped reading and is gone); false when limit bytes went in.
bool WritesStopWithin(Coprocess& child, std::size_t limit);

// How long the harness waits for the child to read, write or end.
constexpr int kCoprocessWaitMilliseconds = 10000;

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_COPROCESS_H
