/*
 * Gives the scanner a ScriptInput to read, copying any other input's bytes into text of its own
 * first, and builds the shared input state over an input.
 */
#include "ScriptScanner.hpp"

#include "vxutils/PooledObject.hpp"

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
    // The base's state reads the input just drained, so it is replaced by one over the copy.
    inputState = sharedState(*ownInput);
    return ownInput.get();
}

antlr::LexerSharedInputState ScriptScanner::sharedState(antlr::InputBuffer& input)
{
    auto state = std::make_unique<vxutils::Pooled<antlr::LexerInputState>>(input);
    antlr::LexerSharedInputState shared(state.get());
    // Released only once `shared` exists, so a failed construction leaves the state to the
    // unique_ptr to free.
    state.release();
    return shared;
}

}  // namespace db2
