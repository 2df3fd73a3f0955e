#include "ScriptToken.hpp"

#include "vxutils/BlockPool.hpp"

namespace db2 {

namespace {

// A parse holds few tokens at a time, but a look-ahead that reads to a statement's end
// (the parenthesis scans, the search for a SELECT's INTO) holds all of that statement's
// tokens at once.  The list keeps enough for a statement of some 30,000 tokens (2 MiB at
// most, and only on a thread that parsed one), so that its tokens do not go through the
// heap on each parse.
using TokenBlocks = vxutils::BlockPool<ScriptToken, sizeof(ScriptToken), 32768>;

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
