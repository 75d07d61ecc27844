// A program run as a co-process: the test writes its standard input and
// reads its standard output through pipes while it runs, a line at a time.
// Its standard error goes to a temporary file. POSIX only
// (Coprocess_posix.cpp).
#ifndef QVZJQD2YS_TESTS_CLI_COPROCESS_H
#define QVZJQD2YS_TESTS_CLI_COPROCESS_H

#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace qvtest {

class Coprocess {
  public:
    // The child takes SIGPIPE as the default (it ends by the signal) or,
    // with ignoreBrokenPipe, ignores it (a write to a closed pipe fails).
    Coprocess(const std::string& program, const std::vector<std::string>& args,
              bool ignoreBrokenPipe = false);
    // Ends the child if it still runs.
    ~Coprocess();
    Coprocess(const Coprocess&) = delete;
    Coprocess& operator=(const Coprocess&) = delete;

    bool Started() const noexcept { return m_pid > 0; }
    // Writes bytes to its standard input; false when the child is gone or
    // has not read them within a few seconds.
    bool Write(std::string_view bytes);
    // Its standard output up to and including the next line feed, waiting
    // a few seconds at most; what came so far when none came.
    std::string ReadLine();
    // Closes the end of its standard output, as a reader that goes away.
    void CloseOutput();
    // Closes its standard input and waits for it to end: its exit status,
    // or 128 plus the signal that ended it.
    int Finish();
    // Its standard error, complete once Finish returned.
    std::string Err() const;

  private:
    TempDir m_io;
    int m_pid = -1;
    int m_in = -1;                        // our end of its standard input
    int m_out = -1;                       // our end of its standard output
    std::string m_pending;                // read from its output, not yet returned
    void (*m_brokenPipe)(int) = nullptr;  // the test's own SIGPIPE handler
};

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_COPROCESS_H
