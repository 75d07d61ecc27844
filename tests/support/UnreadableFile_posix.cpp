// SPDX-License-Identifier: MIT
#include "support/UnreadableFile.h"

namespace qvtest {

UnreadableFile::UnreadableFile(const qvtest::TempDir&) : m_path(L"/proc/self/mem") {}

UnreadableFile::~UnreadableFile() = default;

}  // namespace qvtest
