/*
 * Uses /proc/self/mem, which opens normally but fails reads at offset zero.
 */
#include "UnreadableFile.h"

namespace vantortest {

UnreadableFile::UnreadableFile(const qvtest::TempDir&) : m_path(L"/proc/self/mem") {}

UnreadableFile::~UnreadableFile() = default;

}  // namespace vantortest
