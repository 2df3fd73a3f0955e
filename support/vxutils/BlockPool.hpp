#pragma once
// Freed blocks of one size kept per thread for the next objects of that size, instead
// of going back to the heap: a parse makes and drops an object per token.
//
// The lists are plain data, usable to the thread's very end; a block freed after its
// thread's list was handed back (a static that holds an object, say) goes to the heap.
// An object freed on another thread than the one that made it joins that thread's list:
// every block is a plain heap block of the one size.
//
// Off under the address sanitizer, which then sees every object's life, and on Windows:
// the in-process server can be unloaded while its host's threads live on, and the
// hand-back at thread end would then run in a module that is going or gone (under Wine
// the host's last thread spun in it at exit).
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
#define VX_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_BLOCK_POOL 0
#endif
#endif
#ifndef VX_BLOCK_POOL
#define VX_BLOCK_POOL 1
#endif

namespace vxutils {

// Blocks of `Size` bytes for the class `Owner`, at most `Kept` of them per thread.
template <class Owner, std::size_t Size, int Kept>
class BlockPool {
public:
    static void* take(std::size_t size)
    {
#if VX_BLOCK_POOL
        if (size == Size && blocks.head != nullptr) {
            Link* block = blocks.head;
            blocks.head = block->next;
            --blocks.count;
            return block;
        }
#endif
        return ::operator new(size);
    }

    static void give(void* block, std::size_t size) noexcept
    {
#if VX_BLOCK_POOL
        if (size == Size && !blocks.closed && blocks.count < Kept) {
            thread_local Closer closer;  // made with the first block kept
            (void)closer;
            blocks.head = new (block) Link{blocks.head};
            ++blocks.count;
            return;
        }
#endif
        (void)size;
        ::operator delete(block);
    }

private:
#if VX_BLOCK_POOL
    struct Link {
        Link* next;
    };
    struct List {
        Link* head;
        int count;
        bool closed;
    };
    // Hands the thread's blocks back to the heap when the thread ends.
    struct Closer {
        ~Closer()
        {
            blocks.closed = true;
            while (blocks.head != nullptr) {
                Link* next = blocks.head->next;
                ::operator delete(blocks.head);
                blocks.head = next;
            }
            blocks.count = 0;
        }
    };
    static inline thread_local List blocks{nullptr, 0, false};
#endif
};

}  // namespace vxutils
