#include "ScriptToken.hpp"

#include <new>

namespace db2 {

namespace {

// Not in the Windows DLL either: there (mingw-w64, emulated thread-local storage) the
// closer run at process exit hung the host inside the heap while freeing the list.
#if defined(_WIN32)
#define DB2_TOKEN_POOL 0
#elif defined(__SANITIZE_ADDRESS__)
#define DB2_TOKEN_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DB2_TOKEN_POOL 0
#endif
#endif
#ifndef DB2_TOKEN_POOL
#define DB2_TOKEN_POOL 1  // not under the address sanitizer, which then sees every token's life
#endif

#if DB2_TOKEN_POOL
// Freed token blocks of one thread, each holding the link to the next.  A parse holds
// few tokens at a time, so a short list serves it; blocks beyond it go back to the heap.
// The list is plain data, usable to the thread's very end: a token dropped after the
// thread's objects are gone (a static that holds one) goes back to the heap.
struct Link {
    Link* next;
};
struct FreeBlocks {
    Link* head;
    int count;
    bool closed;
};
constexpr int kKept = 4096;
thread_local FreeBlocks freeBlocks{nullptr, 0, false};

// Hands the thread's blocks back to the heap when the thread ends.
struct FreeBlocksCloser {
    ~FreeBlocksCloser()
    {
        freeBlocks.closed = true;
        while (freeBlocks.head != nullptr) {
            Link* next = freeBlocks.head->next;
            ::operator delete(freeBlocks.head);
            freeBlocks.head = next;
        }
        freeBlocks.count = 0;
    }
};

void* takeBlock()
{
    Link* block = freeBlocks.head;
    if (block != nullptr) {
        freeBlocks.head = block->next;
        --freeBlocks.count;
    }
    return block;
}

bool keepBlock(void* block)
{
    if (freeBlocks.closed || freeBlocks.count == kKept)
        return false;
    thread_local FreeBlocksCloser closer;  // made with the first block kept
    (void)closer;
    freeBlocks.head = new (block) Link{freeBlocks.head};
    ++freeBlocks.count;
    return true;
}
#endif

}  // namespace

void* ScriptToken::operator new(std::size_t size)
{
#if DB2_TOKEN_POOL
    if (size == sizeof(ScriptToken))
        if (void* block = takeBlock())
            return block;
#endif
    return ::operator new(size);
}

void ScriptToken::operator delete(void* block, std::size_t size) noexcept
{
#if DB2_TOKEN_POOL
    if (size == sizeof(ScriptToken) && keepBlock(block))
        return;
#endif
    (void)size;
    ::operator delete(block);
}

}  // namespace db2
