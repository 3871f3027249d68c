#pragma once

#include <cstddef>
#include <memory>

// A block of `bytes` bytes for what holds a whole note file: its bytes and the views of its
// lines. A block of 2 MiB or more is mapped on its own, aligned to 2 MiB and advised to be backed
// by huge pages: a new process that fills it then faults once per 2 MiB instead of once per
// 4 KiB page, and freeing it hands it back to the system at once, so a program that reloads its
// file all day keeps no old copies. A smaller block comes from operator new. Throws
// std::bad_alloc when there is no memory.
[[nodiscard]] void *allocateLargeBlock(std::size_t bytes);
// `bytes` as given to allocateLargeBlock().
void freeLargeBlock(void *block, std::size_t bytes) noexcept;

// Whether allocateLargeBlock(bytes) maps a block of its own.
[[nodiscard]] bool isLargeBlock(std::size_t bytes);

// Frees a buffer from makeLargeBuffer().
struct LargeBlockDeleter
{
    std::size_t bytes = 0;
    void operator()(char *block) const noexcept { freeLargeBlock(block, bytes); }
};
using LargeBuffer = std::unique_ptr<char[], LargeBlockDeleter>;

// A buffer of `bytes` bytes, not zeroed: it is about to be filled.
[[nodiscard]] inline LargeBuffer makeLargeBuffer(std::size_t bytes)
{
    return LargeBuffer(static_cast<char *>(allocateLargeBlock(bytes)), LargeBlockDeleter{bytes});
}

// For a std::vector that holds the views of a whole note file's lines.
template<typename T>
class LargeBlockAllocator
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    using value_type = T;

    LargeBlockAllocator() = default;
    template<typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U> &)
    { }

    T *allocate(std::size_t count)
    {
        return static_cast<T *>(allocateLargeBlock(count * sizeof(T)));
    }
    void deallocate(T *block, std::size_t count) noexcept
    {
        freeLargeBlock(block, count * sizeof(T));
    }

    template<typename U>
    friend bool operator==(const LargeBlockAllocator &, const LargeBlockAllocator<U> &)
    {
        return true;
    }
};
