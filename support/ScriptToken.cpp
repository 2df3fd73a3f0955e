#include "ScriptToken.hpp"

#include "vxutils/BlockPool.hpp"

#include <cstring>
#include <new>

namespace db2 {

namespace {

// A parse holds few tokens at a time, but a look-ahead that reads to a statement's end
// (the parenthesis scans, the search for a SELECT's INTO) holds all of that statement's
// tokens at once.  The list keeps enough for a statement of some 30,000 tokens (2 MiB at
// most, and only on a thread that parsed one), so that its tokens do not go through the
// heap on each parse.
using TokenBlocks = vxutils::BlockPool<ScriptToken, sizeof(ScriptToken), 32768>;

}  // namespace

void ScriptViews::release() noexcept
{
    for (Link* link = head.next; link != &head;) {
        Link* following = link->next;
        auto* token = static_cast<ScriptToken*>(link);
        // Out of the list first: own() leaves a view it cannot copy (memory ran out)
        // empty rather than dangling.
        token->prev = token->next = nullptr;
        const std::string_view text = token->textInPlace();
        token->data = nullptr;
        token->length = 0;
        try {
            token->own(text);
        } catch (const std::bad_alloc&) {
        }
        link = following;
    }
    head.prev = head.next = &head;
}

void ScriptToken::own(std::string_view text)
{
    char* copy = nullptr;
    if (!text.empty()) {
        copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
    }
    drop();
    data = copy;
    length = text.size();
    prev = nullptr;
    next = copy ? this : nullptr;
}

void ScriptToken::setText(const std::string& text)
{
    own(text);
}

std::string ScriptToken::toString() const
{
    return "[\"" + getText() + "\",<" + std::to_string(getType()) + ">,line=" + std::to_string(line) +
           ",column=" + std::to_string(col) + "]";
}

void* ScriptToken::operator new(std::size_t size)
{
    return TokenBlocks::take(size);
}

void ScriptToken::operator delete(void* block, std::size_t size) noexcept
{
    TokenBlocks::give(block, size);
}

}  // namespace db2
