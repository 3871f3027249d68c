#include "MemoryTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void tuneMemoryAllocator()
{
#if defined(__GLIBC__)
    // Laying out a long note allocates and frees buffers of tens of megabytes several times per
    // showing. By default each comes fresh from mmap and every page faults on first touch,
    // which makes showing a 1 MB note three times slower than the layout itself. Served from
    // the heap and kept there, they are reused without faults.
    constexpr int LargeBlock = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    mallopt(M_TRIM_THRESHOLD, LargeBlock);
#endif
}
