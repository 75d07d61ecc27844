// SPDX-License-Identifier: MIT
// vantor::access::CMemoryReadStream: bytes held in memory, handed over to the
// document reader as the file stream hands over what it read, so that a
// document given as bytes is parsed in place exactly like a rule file.
#ifndef QVZJQD2YS_VANTOR_CMEMORY_READ_STREAM_H
#define QVZJQD2YS_VANTOR_CMEMORY_READ_STREAM_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/vantor/IRandomReadStream.h"

namespace vantor {
namespace access {

class CMemoryReadStream : public IRandomReadStream {
  public:
    // Keeps a copy of bytes (raises std::bad_alloc when it cannot).
    explicit CMemoryReadStream(std::string_view bytes)
        : m_data(new unsigned char[bytes.size() > 0 ? bytes.size() : 1]), m_size(bytes.size()) {
        if (!bytes.empty())
            std::memcpy(m_data.get(), bytes.data(), bytes.size());
    }
    const void* Data() const noexcept override { return m_data.get(); }
    std::size_t Size() const noexcept override { return m_size; }
    std::unique_ptr<unsigned char[]> TakeData(std::size_t& size) noexcept override {
        size = m_size;
        m_size = 0;
        return std::move(m_data);
    }

  private:
    std::unique_ptr<unsigned char[]> m_data;
    std::size_t m_size;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CMEMORY_READ_STREAM_H
