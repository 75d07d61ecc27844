// SPDX-License-Identifier: MIT
// The report check makes on one document, given as UTF-8 text or bytes,
// named as a rule file of project divisions.
#ifndef QVZJQD2YS_TESTS_INSPECT_CHECK_IN_BYTES_H
#define QVZJQD2YS_TESTS_INSPECT_CHECK_IN_BYTES_H

#include <string>
#include <string_view>

#include "inspect/RuleFileChecker.h"

namespace qvtest {

inline inspect::FileReport CheckInBytes(std::string_view bytes) {
    return inspect::RuleFileChecker::CheckBytes(
        L"变电站工程安装项目划分.qvgzk5", reinterpret_cast<const unsigned char*>(bytes.data()),
        bytes.size());
}

// "code@line" for each diagnostic of report, in order.
inline std::string CodesAndLines(const inspect::FileReport& report) {
    std::string text;
    for (const inspect::Diagnostic& d : report.diagnostics)
        text += (text.empty() ? "" : " ") + std::string(d.code) + "@" + std::to_string(d.line);
    return text;
}

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_INSPECT_CHECK_IN_BYTES_H
