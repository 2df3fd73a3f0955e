#pragma once
#include <antlr/Token.hpp>
#include <antlr/TokenRefCount.hpp>

#include <cstdint>
#include <utility>

namespace db2 {

// A token with its type beside it, so that look-ahead and delivery compare types
// without a virtual call per token.  Built in place: the runtime's token reference
// has no move, so each temporary copy would cost a count up and down.
struct TypedToken {
    TypedToken(const antlr::RefToken& token, int type, std::uint32_t extra = 0) : token(token), type(type), extra(extra)
    {
    }
    // Made from the token `read` returns, which is kept as it comes (its one reference
    // moves here, no count up and down), its type asked of it once.
    template <class Read, class = decltype(std::declval<Read&>()())>
    explicit TypedToken(Read&& read) : token(read()), type(token->getType()), extra(0)
    {
    }
    antlr::RefToken token;
    int type;
    // Room the alignment leaves anyway, for a holder's own use.
    std::uint32_t extra;
};

}  // namespace db2
