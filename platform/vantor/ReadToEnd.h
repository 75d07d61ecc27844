// SPDX-License-Identifier: MIT
// vantor::os::ReadToEnd: the read loop shared by both platforms' ReadWholeFile.
//
// The size the system reports is only a hint (files under /proc report 0,
// and a file may grow while it is read), so the loop reads until the end of
// the file and grows the buffer as needed. What it reads is bounded all the
// same: a file whose reported size or whose content passes the ceiling is
// refused, so that an endless or huge "regular" file costs at most the
// ceiling plus one byte of memory and never ends the process.
#ifndef QVZJQD2YS_VANTOR_READ_TO_END_H
#define QVZJQD2YS_VANTOR_READ_TO_END_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/vantor/FileSystem.h"

namespace vantor {
namespace os {

// Largest request handed to one read call.
constexpr std::size_t kMaxReadChunk = std::size_t{1} << 30;

// read(buffer, room) stores up to room bytes (room <= kMaxReadChunk) and
// returns how many, 0 at the end of the file, or a negative value on an
// error. Returns false, with bytes empty, on an error and when sizeHint or
// the bytes read pass ceiling (the loop asks for at most ceiling + 1 bytes,
// so it stops there; bytes.tooLarge is then set); raises std::bad_alloc when the content does not
// fit in memory.
template <class Read>
bool ReadToEnd(std::uint64_t sizeHint, Read&& read, FileBytes& bytes,
               std::uint64_t ceiling = kMaxFileBytes) {
    bytes = FileBytes();
    if (sizeHint > ceiling) {
        bytes.tooLarge = true;
        return false;
    }
    if (ceiling >= SIZE_MAX / 2)
        throw std::bad_alloc();
    // One byte past the ceiling shows a file that is too long.
    const std::size_t limit = static_cast<std::size_t>(ceiling) + 1;
    // One byte more than the hint, so that the end shows without growing.
    std::size_t capacity = sizeHint == 0 ? 4096 : static_cast<std::size_t>(sizeHint) + 1;
    if (capacity > limit)
        capacity = limit;
    std::unique_ptr<unsigned char[]> data(new unsigned char[capacity]);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            if (capacity == limit) {
                bytes.tooLarge = true;
                return false;
            }
            // Straight to the limit rather than to a double just short of it.
            const std::size_t grownCapacity = capacity >= limit / 2 ? limit : capacity * 2;
            std::unique_ptr<unsigned char[]> grown(new unsigned char[grownCapacity]);
            std::memcpy(grown.get(), data.get(), size);
            data = std::move(grown);
            capacity = grownCapacity;
        }
        const std::size_t room = capacity - size < kMaxReadChunk ? capacity - size : kMaxReadChunk;
        const long long n = read(data.get() + size, room);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    bytes.data = std::move(data);
    bytes.size = size;
    return true;
}

}  // namespace os
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_READ_TO_END_H
