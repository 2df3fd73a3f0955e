#include "ScriptScanner.hpp"

#include <memory>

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
    auto state = std::make_unique<antlr::LexerInputState>(*ownInput);
    inputState = antlr::LexerSharedInputState(state.get());  // takes it once its count is allocated
    state.release();
    return ownInput.get();
}

}  // namespace db2
