#pragma once
#include <antlr/CommonToken.hpp>

#include <cstddef>

namespace db2 {

// A token that also knows where it starts in the script, as a 0-based offset, so
// that hosts can map it back onto their own copy of the text.
class ScriptToken : public antlr::CommonToken {
public:
    std::size_t offset = 0;
};

inline std::size_t tokenOffset(const antlr::RefToken& token)
{
    const auto* scriptToken = dynamic_cast<const ScriptToken*>(token.get());
    return scriptToken ? scriptToken->offset : 0;
}

}  // namespace db2
