#pragma once
#include <antlr/CommonToken.hpp>

#include <cstddef>
#include <string_view>
#include <typeinfo>

namespace db2 {

// A token that also knows where it starts in the script, as a 0-based offset, so
// that hosts can map it back onto their own copy of the text.
class ScriptToken : public antlr::CommonToken {
public:
    std::size_t offset = 0;

    ScriptToken() = default;
    ScriptToken(int type, int line, int column, std::string_view text)
    {
        setType(type);
        this->line = line;
        col = column;
        // Appended to the empty text: an assignment would first check the text for overlap.
        this->text.append(text.data(), text.size());
    }

    // The text, read in place: getText() hands out a copy.
    const std::string& textInPlace() const { return text; }
    // The line and column without a virtual call, for the hubs that read them per token.
    int lineInPlace() const { return line; }
    int columnInPlace() const { return col; }

    // A parse makes and drops a token for nearly every few bytes of script: freed tokens
    // are kept per thread for the next ones instead of going back to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

// The token as a ScriptToken when it is exactly one (every token of the lexer), or null.
inline const ScriptToken* exactScriptToken(const antlr::RefToken& token)
{
    const antlr::Token* t = token.get();
    return t && typeid(*t) == typeid(ScriptToken) ? static_cast<const ScriptToken*>(t) : nullptr;
}

// Every token of the lexer is a ScriptToken exactly: asking the type is a comparison,
// where a dynamic_cast would walk the class hierarchy for each token a host receives.
inline std::size_t tokenOffset(const antlr::RefToken& token)
{
    if (const ScriptToken* exact = exactScriptToken(token))
        return exact->offset;
    const auto* scriptToken = dynamic_cast<const ScriptToken*>(token.get());
    return scriptToken ? scriptToken->offset : 0;
}

}  // namespace db2
