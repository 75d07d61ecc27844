// SPDX-License-Identifier: MIT
// InputError: a read of the tool's input failed for a reason other than its
// end. It ends the command where it stands: the answers already written
// stay (each is complete and correct), no summary follows, and the tool
// names the input and the system's reason on standard error and exits 2.
#ifndef QVZJQD2YS_TOOLS_INPUT_ERROR_H
#define QVZJQD2YS_TOOLS_INPUT_ERROR_H

#include <stdexcept>
#include <string>

namespace rulelib {

class InputError : public std::runtime_error {
  public:
    // source is "-" for standard input, else the path as given; reason an
    // errno value.
    InputError(const std::string& source, int reason);

    // "cannot read standard input: <reason>" or "cannot read "<path>": <reason>".
    const std::string& Message() const noexcept { return m_message; }

  private:
    std::string m_message;
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_INPUT_ERROR_H
