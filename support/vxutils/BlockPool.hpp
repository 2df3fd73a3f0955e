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
//
// Taking and giving back are a few instructions on their common paths: one look-up of
// the thread's list, one test each.  The list counts the room it has left, which is
// none until the thread's first block is kept (that registers the hand-back) and none
// again once the thread's end has handed its blocks back.
template <class Owner, std::size_t Size, int Kept>
class BlockPool {
public:
    static void* take(std::size_t size)
    {
#if VX_BLOCK_POOL
        List& list = blocks;
        if (size == Size && list.head != nullptr) {
            Link* block = list.head;
            list.head = block->next;
            ++list.room;
            return block;
        }
#endif
        return ::operator new(size);
    }

    static void give(void* block, std::size_t size) noexcept
    {
#if VX_BLOCK_POOL
        List& list = blocks;
        if (size == Size && list.room > 0) {
            list.head = new (block) Link{list.head};
            --list.room;
            return;
        }
        if (size == Size && list.state == kFresh) {
            open();
            list.head = new (block) Link{list.head};
            --list.room;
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
    enum State : int { kFresh, kOpen, kClosed };
    struct List {
        Link* head;
        int room;  // blocks it may still keep
        State state;
    };
    // Hands the thread's blocks back to the heap when the thread ends.
    struct Closer {
        ~Closer()
        {
            List& list = blocks;
            list.state = kClosed;
            list.room = 0;
            while (list.head != nullptr) {
                Link* next = list.head->next;
                ::operator delete(list.head);
                list.head = next;
            }
        }
    };
    // The first block the thread keeps: from here on its blocks go back at its end.
    static void open() noexcept
    {
        thread_local Closer closer;
        (void)closer;
        blocks.state = kOpen;
        blocks.room = Kept;
    }
    static inline thread_local List blocks{nullptr, 0, kFresh};
#endif
};

}  // namespace vxutils
