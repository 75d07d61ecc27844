// SPDX-License-Identifier: MIT
// StandardStreams: while it lives, the process's standard input reads a
// file and its standard output goes to the null device, so that a command
// of the tool can be timed in-process on a bill as the shell would give it,
// without its output. Both are restored when it ends. One implementation
// per platform.
#ifndef QVZJQD2YS_BENCH_STANDARD_STREAMS_H
#define QVZJQD2YS_BENCH_STANDARD_STREAMS_H

#include <filesystem>

namespace qvbench {

class StandardStreams {
  public:
    // Aborts when input cannot be opened: the timing would be of nothing.
    explicit StandardStreams(const std::filesystem::path& input);
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

  private:
    int m_savedInput;
    int m_savedOutput;
};

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_STANDARD_STREAMS_H
