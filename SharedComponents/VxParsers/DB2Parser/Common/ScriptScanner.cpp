#include "ScriptScanner.hpp"

namespace db2 {

ScriptInput* ScriptScanner::scriptOf(antlr::InputBuffer& input)
{
    if (auto* script = dynamic_cast<ScriptInput*>(&input))
        return script;
    for (int c = input.LA(1); c != EOF_CHAR; c = input.LA(1)) {
        ownText += static_cast<char>(c);
        input.consume();
    }
    ownInput = std::make_unique<ScriptInput>(ownText);
    inputState = antlr::LexerSharedInputState(new antlr::LexerInputState(*ownInput));
    return ownInput.get();
}

}  // namespace db2
