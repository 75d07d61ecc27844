// SPDX-License-Identifier: MIT
// vantor::access::IRandomReadStream: a readable block of bytes, the input of
// CXmdxDocumentReader.
#ifndef QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H
#define QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H

#include <cstddef>
#include <memory>

namespace vantor {
namespace access {

class IRandomReadStream {
  public:
    virtual ~IRandomReadStream() = default;
    // The whole content; valid while the stream stays open. Null when closed.
    virtual const void* Data() const noexcept = 0;
    // Number of bytes at Data(); 0 when closed.
    virtual std::size_t Size() const noexcept = 0;
    // Hands the content over to the caller, who may overwrite it, and leaves
    // the stream closed; size receives its length. A stream that cannot give
    // its bytes away returns null, size 0, and stays as it was: the caller
    // then reads Data() instead. A closed stream returns null.
    virtual std::unique_ptr<unsigned char[]> TakeData(std::size_t& size) noexcept {
        size = 0;
        return nullptr;
    }
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H
