// SPDX-License-Identifier: MIT
#include "support/ProcessMemory.h"

#include <fstream>

namespace qvbench {

double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kib = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> kib;
            return kib * 1024;
        }
        // Skips to the next label.
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qvbench
