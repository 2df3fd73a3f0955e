#pragma once
// An allocator for the small tables a parse makes and drops: the look-ahead's answers
// per parenthesis, the token holders' block tables.  A one-statement script is parsed
// in a few microseconds, and taking those tables' first blocks from the heap and giving
// them back was a tenth of it.  A block of exactly `Room` items, the size the holders
// reserve first, comes from the thread's pool of blocks of that size; a table that
// grows past it goes to the heap as before.
#include "BlockPool.hpp"

#include <cstddef>
#include <new>

namespace vxutils {

// The pools' tag: tables of one byte size share one pool.
template <std::size_t Bytes>
struct FirstBlocks;

template <class T, std::size_t Room>
class FirstBlockAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = FirstBlockAllocator<U, Room>;
    };

    FirstBlockAllocator() noexcept = default;
    template <class U>
    FirstBlockAllocator(const FirstBlockAllocator<U, Room>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n == Room)
            return static_cast<T*>(Pool::take(kBytes));
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept
    {
        if (n == Room)
            Pool::give(block, kBytes);
        else
            ::operator delete(block);
    }

    template <class U>
    bool operator==(const FirstBlockAllocator<U, Room>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const FirstBlockAllocator<U, Room>&) const noexcept
    {
        return false;
    }

private:
    static constexpr std::size_t kBytes = Room * sizeof(T);
    // A parse holds a handful of tables at once; a thread keeps that many of each size.
    using Pool = BlockPool<FirstBlocks<kBytes>, kBytes, 8>;
};

}  // namespace vxutils
