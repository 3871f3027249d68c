#include "LargeBlockAllocator.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = 2 * 1024 * 1024;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

} // namespace

bool isLargeBlock(std::size_t bytes)
{
    return bytes >= HugePage;
}

void *allocateLargeBlock(std::size_t bytes)
{
    if (!isLargeBlock(bytes))
        return ::operator new(bytes);
    // mmap() aligns to a page only: map a huge page more and cut off what lies outside the
    // aligned block.
    const std::size_t size = roundedUp(bytes);
    void *const mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + HugePage - aligned; tail > 0)
        ::munmap(reinterpret_cast<void *>(aligned + size), tail);
    void *const block = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off or none is free, the block gets normal pages.
    ::madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void freeLargeBlock(void *block, std::size_t bytes) noexcept
{
    if (isLargeBlock(bytes))
        ::munmap(block, roundedUp(bytes));
    else
        ::operator delete(block);
}
