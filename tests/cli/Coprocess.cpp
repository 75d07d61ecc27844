// SPDX-License-Identifier: MIT
#include "Coprocess.h"

namespace qvtest {

std::string Coprocess::ReadLine() {
    std::size_t end = m_pending.find('\n');
    while (end == std::string::npos && ReadSome(m_pending))
        end = m_pending.find('\n');
    // With "ab\ncd" pending, length is 3: "ab\n" is returned and "cd" waits for the next call.
    const std::size_t length = end == std::string::npos ? m_pending.size() : end + 1;
    std::string line = m_pending.substr(0, length);
    m_pending.erase(0, length);
    return line;
}

std::string Coprocess::Err() const {
    return ReadFileBytes(m_io.Path() / "err");
}

bool WritesStopWithin(Coprocess& child, std::size_t limit) {
    const std::string lines(64 * 1024, '\n');
    for (std::size_t written = 0; written < limit; written += lines.size()) {
        if (!child.Write(lines))
            return true;
    }
    return false;
}

}  // namespace qvtest
