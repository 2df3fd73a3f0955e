#include "ScriptToken.hpp"

#include "vxutils/BlockPool.hpp"

namespace db2 {

namespace {

// A parse holds few tokens at a time, so a short list serves it.
using TokenBlocks = vxutils::BlockPool<ScriptToken, sizeof(ScriptToken), 4096>;

}  // namespace

void* ScriptToken::operator new(std::size_t size)
{
    return TokenBlocks::take(size);
}

void ScriptToken::operator delete(void* block, std::size_t size) noexcept
{
    TokenBlocks::give(block, size);
}

}  // namespace db2
