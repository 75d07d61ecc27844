// SPDX-License-Identifier: MIT
// vantor::access::CFileDataReadStream: a file read into memory in one go.
//
// The stream owns its copy of the file's bytes until it closes or hands them
// over (TakeData); the file itself is closed again before OpenFile returns,
// so nothing stays locked.
#ifndef QVZJQD2YS_VANTOR_CFILE_DATA_READ_STREAM_H
#define QVZJQD2YS_VANTOR_CFILE_DATA_READ_STREAM_H

#include <cstddef>
#include <memory>

#include "platform/vantor/IRandomReadStream.h"

namespace vantor {
namespace access {

class CFileDataReadStream : public IRandomReadStream {
  public:
    // reserved is not used.
    explicit CFileDataReadStream(void* reserved = nullptr) noexcept;
    ~CFileDataReadStream() override;  // closes
    CFileDataReadStream(const CFileDataReadStream&) = delete;
    CFileDataReadStream& operator=(const CFileDataReadStream&) = delete;

    // Closes what was open, then reads the file at path. Non-zero once the
    // whole file is available (an empty file included); 0, with the stream
    // closed, for a null path, a path that cannot be opened or read (a
    // directory, a FIFO, a socket or a device included) and a file larger
    // than os::kMaxFileBytes. Raises std::bad_alloc when the bytes do not fit
    // in memory.
    int OpenFile(const wchar_t* path);
    // Whether the last OpenFile failed for a file larger than os::kMaxFileBytes.
    bool WasTooLarge() const noexcept { return m_tooLarge; }
    // Releases the bytes. Harmless when nothing is open.
    void CloseFile() noexcept;

    // Non-null while open, also for an empty file.
    const void* Data() const noexcept override;
    std::size_t Size() const noexcept override;
    // The bytes read, non-null for an empty file too; the stream is closed
    // afterwards.
    std::unique_ptr<unsigned char[]> TakeData(std::size_t& size) noexcept override;

  private:
    std::unique_ptr<unsigned char[]> m_data;  // null when closed
    std::size_t m_size = 0;
    bool m_tooLarge = false;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CFILE_DATA_READ_STREAM_H
