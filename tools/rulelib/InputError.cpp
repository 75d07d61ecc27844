// SPDX-License-Identifier: MIT
#include "InputError.h"

#include <cstring>

namespace rulelib {

namespace {

std::string Describe(const std::string& source, int reason) {
    const std::string name = source == "-" ? "standard input" : "\"" + source + "\"";
    return "cannot read " + name + ": " + std::strerror(reason);
}

}  // namespace

InputError::InputError(const std::string& source, int reason)
    : std::runtime_error("input error"), m_message(Describe(source, reason)) {}

}  // namespace rulelib
