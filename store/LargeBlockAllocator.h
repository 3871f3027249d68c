#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Memory of `bytes` bytes aligned to `alignment`. A block of 2 MiB or more is aligned to 2 MiB
// and advised to be backed by huge pages where the system has them: touching it for the first
// time then faults once per 2 MiB instead of once per 4 KiB page, and on a virtual machine those
// faults are most of what holding a large note file costs a new process.
void *allocateLargeBlock(std::size_t bytes, std::size_t alignment);
void freeLargeBlock(void *block, std::size_t bytes, std::size_t alignment);

// For buffers that are written whole right after they are made: new elements are left
// uninitialised, as by new T[n], so a buffer about to be filled is not zeroed first.
template<typename T>
class UninitialisedAllocator
{
public:
    using value_type = T;

    UninitialisedAllocator() = default;
    template<typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U> &)
    { }

    T *allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T *block, std::size_t count) { std::allocator<T>().deallocate(block, count); }

    template<typename U>
    void construct(U *at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void *>(at)) U;
    }
    template<typename U, typename... Arguments>
    void construct(U *at, Arguments &&...arguments)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Arguments>(arguments)...);
    }

    template<typename U>
    friend bool operator==(const UninitialisedAllocator &, const UninitialisedAllocator<U> &)
    {
        return true;
    }
};

// For the containers that hold a whole note file, which a new process fills right after it
// starts: its bytes and the views of its lines. Uninitialised, and in large blocks.
template<typename T>
class LargeBlockAllocator : public UninitialisedAllocator<T>
{
public:
    using value_type = T;

    LargeBlockAllocator() = default;
    template<typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U> &)
    { }

    T *allocate(std::size_t count)
    {
        return static_cast<T *>(allocateLargeBlock(count * sizeof(T), alignof(T)));
    }
    void deallocate(T *block, std::size_t count)
    {
        freeLargeBlock(block, count * sizeof(T), alignof(T));
    }

    template<typename U>
    friend bool operator==(const LargeBlockAllocator &, const LargeBlockAllocator<U> &)
    {
        return true;
    }
};
