#pragma once
// The base of the four generated DB2 lexers (the build puts it in place of the
// runtime's CharScanner): it reads the script through a ScriptInput.  The character
// steps the generated rules call for every byte (LA, consume, match) are final here,
// so that the compiler calls them directly instead of through two virtual calls each.

#include "FlatBitSet.hpp"
#include "LexerFrame.hpp"
#include "ScriptInput.hpp"

#include <antlr/CharScanner.hpp>

#include <memory>
#include <string>

namespace db2 {

class ScriptScanner : public antlr::CharScanner, public LexerFrame {
public:
    // The generated lexers pass on their constructors' input.  Any other input than a
    // ScriptInput (a stream, say) is read to its end first and the lexer reads its copy.
    ScriptScanner(antlr::InputBuffer& input, bool caseSensitive)
        : antlr::CharScanner(sharedState(input), caseSensitive), script(scriptOf(input))
    {
    }
    ScriptScanner(antlr::InputBuffer* input, bool caseSensitive)
        : antlr::CharScanner(input, caseSensitive), script(scriptOf(*input))
    {
    }
    ScriptScanner(const antlr::LexerSharedInputState& state, bool caseSensitive)
        : antlr::CharScanner(state, caseSensitive), script(scriptOf(state->getInput()))
    {
    }

    int LA(unsigned int i) final
    {
        const int c = script->peek(i);
        return caseSensitive ? c : asciiLower(c);
    }

    // Only A to Z fold: the script is 8-bit text of any code page.
    int toLower(int c) const final { return asciiLower(c); }

    // Offsets, lines and columns count only what is consumed outside trial matches.  The
    // runtime's text of the token is not kept: tokens take theirs from the script.
    void consume() final
    {
        if (inputState->guessing == 0) {
            countConsumed(0);
            const int c = script->peek(1);
            if (c == '\t')
                tab();
            else
                ++inputState->column;
        }
        script->advance();
    }

    void match(int c) final
    {
        const int la = LA(1);
        if (la != c)
            throw antlr::MismatchedCharException(la, c, false, this);
        consume();
    }
    // The generated rules match their own sets through the first, read inline.
    void match(const FlatBitSet& set) { matchIn(set); }
    void match(const antlr::BitSet& set) final { matchIn(set); }
    void match(const char* s) final
    {
        for (; *s != '\0'; ++s)
            match(*s & 0xFF);
    }
    void match(const std::string& s) final { match(s.c_str()); }
    void matchNot(int c) final
    {
        const int la = LA(1);
        if (la == c)
            throw antlr::MismatchedCharException(la, c, true, this);
        consume();
    }
    void matchRange(int c1, int c2) final
    {
        const int la = LA(1);
        if (la < c1 || la > c2)
            throw antlr::MismatchedCharException(la, c1, c2, false, this);
        consume();
    }

    // The text of the token being scanned, straight from the script: the runtime would
    // copy every character into a string of its own first.  Outside trial matches the
    // script's position and the consumed count are the same.
    std::string_view tokenText() const { return script->textFrom(tokenStartOffset()); }

    unsigned int mark() final { return script->enter(); }
    void commit() final { script->commit(); }
    void rewind(unsigned int marker) final
    {
        script->leave(marker);
        restoreTokenStart(*inputState);
    }

    void resetText() final
    {
        text.clear();
        inputState->tokenStartColumn = inputState->column;
        inputState->tokenStartLine = inputState->line;
        markTokenStart();
    }

private:
    template <class Set>
    void matchIn(const Set& set)
    {
        const int la = LA(1);
        if (!set.member(la))
            throw antlr::MismatchedCharException(la, set, false, this);
        consume();
    }

    ScriptInput* scriptOf(antlr::InputBuffer& input);
    // The input state over `input`, handed to its shared owner only once the owner's
    // count is allocated (the runtime's own constructor loses it when that fails).
    static antlr::LexerSharedInputState sharedState(antlr::InputBuffer& input);

    // The text and input of a lexer built on another input.
    std::string ownText;
    std::unique_ptr<ScriptInput> ownInput;
    ScriptInput* script;
};

}  // namespace db2
