#include "LargeBlockAllocator.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HugePage = 2 * 1024 * 1024;

bool isLarge(std::size_t bytes)
{
    return bytes >= HugePage;
}

} // namespace

void *allocateLargeBlock(std::size_t bytes, std::size_t alignment)
{
    if (!isLarge(bytes))
        return ::operator new(bytes, std::align_val_t(alignment));
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void *const block = ::operator new(rounded, std::align_val_t(HugePage));
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off or none is free, the block gets normal pages.
    ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLargeBlock(void *block, std::size_t bytes, std::size_t alignment)
{
    ::operator delete(block, std::align_val_t(isLarge(bytes) ? HugePage : alignment));
}
