// SPDX-License-Identifier: MIT
// The heap in use as the C allocator hands it out, counted beneath every
// caller of malloc (operator new, and with it the test support's counting
// replacement of it, pugixml, the standard library): the bytes of the
// blocks now in use and the highest that figure reached since the last
// reset. A block counts as its usable size plus the allocator's header of
// one word, which is what mallinfo2 counts for it too.
//
// Linking HeapWatermark.cpp into an executable replaces malloc, free and
// their relatives there by counting ones that call glibc's own (Linux,
// glibc only); only one executable, memory_bench, does.
#ifndef QVZJQD2YS_BENCH_HEAP_WATERMARK_H
#define QVZJQD2YS_BENCH_HEAP_WATERMARK_H

namespace qvbench {

// Bytes of blocks in use (a difference of two readings is what happened
// between them: blocks made before the count started are not in it).
double HeapLiveBytes() noexcept;
// The highest HeapLiveBytes since the last ResetHeapPeak.
double HeapPeakBytes() noexcept;
// Sets the high-water mark to the bytes in use now.
void ResetHeapPeak() noexcept;

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_HEAP_WATERMARK_H
