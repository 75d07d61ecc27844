// SPDX-License-Identifier: MIT
// POSIX entry point: arguments and standard streams are bytes already, which
// the tool reads and writes as UTF-8.
#include "Rulelib.h"

int main(int argc, char** argv) {
    return rulelib::RunRulelib(argc, argv);
}
