// SPDX-License-Identifier: MIT
#include "platform/vantor/CFileDataReadStream.h"

#include <utility>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "platform/vantor/FileSystem.h"

namespace vantor {
namespace access {

CFileDataReadStream::CFileDataReadStream(void*) noexcept {}

CFileDataReadStream::~CFileDataReadStream() = default;

int CFileDataReadStream::OpenFile(const wchar_t* path) {
    // Closing first means a failed open leaves no bytes of the previous file behind.
    CloseFile();
    m_tooLarge = false;
    if (!path)
        return 0;
    os::FileBytes bytes;
    if (!os::ReadWholeFile(CString(path), bytes)) {
        m_tooLarge = bytes.tooLarge;
        return 0;
    }
    m_data = std::move(bytes.data);
    m_size = bytes.size;
    return 1;
}

void CFileDataReadStream::CloseFile() noexcept {
    m_data.reset();
    m_size = 0;
}

const void* CFileDataReadStream::Data() const noexcept {
    return m_data.get();
}

std::size_t CFileDataReadStream::Size() const noexcept {
    return m_size;
}

std::unique_ptr<unsigned char[]> CFileDataReadStream::TakeData(std::size_t& size) noexcept {
    size = m_size;
    m_size = 0;
    // Moving from the pointer leaves m_data null, so with the size cleared the stream is closed.
    return std::move(m_data);
}

}  // namespace access
}  // namespace vantor
