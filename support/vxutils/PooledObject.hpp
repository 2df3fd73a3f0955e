#pragma once
// Objects of a class the runtime makes per parse and deletes through its base (the
// lexer's and the parser's input states), in the thread's pool of blocks of their size
// instead of the heap.
#include "BlockPool.hpp"

#include <cstddef>
#include <new>

namespace vxutils {

template <class Base>
class Pooled final : public Base {
public:
    using Base::Base;

    static void* operator new(std::size_t size) { return Pool::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Pool::give(block, size); }

private:
    // Adding no members, the object is its base's size; a block of another size would
    // still come from and go back to the heap.
    using Pool = BlockPool<Base, sizeof(Base), 2>;
};

}  // namespace vxutils
