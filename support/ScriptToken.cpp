#include "ScriptToken.hpp"

#include <cstring>
#include <new>

namespace db2 {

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

}  // namespace db2
