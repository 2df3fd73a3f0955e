#include "ScriptToken.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace db2 {

namespace {

// The texts of the tokens kept past their script, copied one after another: a host
// that keeps every token of a parse costs one allocation at its end, not one per token.
// The tokens may go on any threads once the parse is over.
struct SharedTexts {
    std::atomic<std::size_t> tokens;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

// A shared block as a token's `next` holds it: marked by its lowest bit, which no link's
// address has.
template <class Link>
Link* marked(SharedTexts* block)
{
    return reinterpret_cast<Link*>(reinterpret_cast<std::uintptr_t>(block) | 1u);
}
template <class Link>
SharedTexts* unmarked(Link* link)
{
    return reinterpret_cast<SharedTexts*>(reinterpret_cast<std::uintptr_t>(link) & ~std::uintptr_t{1});
}

}  // namespace

void ScriptViews::release() noexcept
{
    std::size_t tokens = 0;
    std::size_t bytes = 0;
    for (Link* link = head.next; link != &head; link = link->next) {
        ++tokens;
        bytes += static_cast<ScriptToken*>(link)->length;
    }
    if (tokens == 0)
        return;
    void* memory = bytes <= SIZE_MAX - sizeof(SharedTexts) ? std::malloc(sizeof(SharedTexts) + bytes) : nullptr;
    auto* block = memory ? new (memory) SharedTexts{{tokens}} : nullptr;
    char* to = block ? block->bytes() : nullptr;
    for (Link* link = head.next; link != &head;) {
        Link* following = link->next;
        auto* token = static_cast<ScriptToken*>(link);
        const std::string_view text = token->textInPlace();
        token->prev = token->next = nullptr;
        token->data = nullptr;
        token->length = 0;
        if (block) {
            std::memcpy(to, text.data(), text.size());
            token->data = to;
            token->length = text.size();
            token->next = marked<Link>(block);
            to += text.size();
        } else {
            // Memory ran out for the block: each its own copy, or an empty text rather
            // than a dangling one.
            try {
                token->own(text);
            } catch (const std::bad_alloc&) {
            }
        }
        link = following;
    }
    head.prev = head.next = &head;
}

void ScriptToken::dropCopy() noexcept
{
    if (next == this) {
        delete[] data;
    } else {
        SharedTexts* block = unmarked(next);
        if (block->tokens.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            block->~SharedTexts();
            std::free(block);
        }
    }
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

}  // namespace db2
