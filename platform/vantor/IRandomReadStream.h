// vantor::access::IRandomReadStream: a readable block of bytes, the input of
// CXmdxDocumentReader.
#ifndef QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H
#define QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H

#include <cstddef>

namespace vantor {
namespace access {

class IRandomReadStream {
  public:
    virtual ~IRandomReadStream() = default;
    // The whole content; valid while the stream stays open. Null when closed.
    virtual const void* Data() const noexcept = 0;
    // Number of bytes at Data(); 0 when closed.
    virtual std::size_t Size() const noexcept = 0;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_IRANDOM_READ_STREAM_H
