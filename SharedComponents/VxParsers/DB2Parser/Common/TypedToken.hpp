#pragma once
#include <antlr/TokenRefCount.hpp>

namespace db2 {

// A token with its type beside it, so that look-ahead and delivery compare types
// without a virtual call per token.  Built in place: the runtime's token reference
// has no move, so each temporary copy would cost a count up and down.
struct TypedToken {
    TypedToken(const antlr::RefToken& token, int type) : token(token), type(type) {}
    antlr::RefToken token;
    int type;
};

}  // namespace db2
