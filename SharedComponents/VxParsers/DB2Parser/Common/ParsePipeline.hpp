#pragma once
// One parse, built on the stack and torn down in reverse order: script input,
// token-delivery stage, lexer, token queue and shared input state, parser.

#include "Dialects.hpp"
#include "ParseProbe.hpp"
#include "ParserFrame.hpp"

#include "ScriptInput.hpp"
#include "ScriptToken.hpp"
#include "Vocabulary.hpp"

#include "TokenQueue.hpp"

#include "vxutils/PooledObject.hpp"

#include <memory>
#include <string_view>

namespace db2 {

// The pipeline after the lexer: the delivery stage reads `source`, which is the lexer
// itself or a stream over it.
template <class Lexer, class Parser, class Gen>
void parseFrom(Gen& tokenGen, antlr::TokenStream& source, Lexer& lexer, ParserEventController& hub,
               const std::string& batchSeparator, const ParserDialect& dialect, ParseProbe* probe = nullptr)
{
    lexer.setController(probe && probe->lexerHub ? probe->lexerHub : &hub);
    lexer.setBatchSeparator(batchSeparator);
    tokenGen.addInputStream(&source, tokenGen.lexerStreamName());
    tokenGen.select(tokenGen.lexerStreamName());
    TokenQueue buffer(static_cast<TokenGen&>(tokenGen));
    // The shared state takes the input state once its count is allocated; until then
    // the input state is ours, so that a failure there loses nothing.
    auto inputState = std::make_unique<vxutils::Pooled<antlr::ParserInputState>>(buffer);
    antlr::ParserSharedInputState state(inputState.get());
    inputState.release();
    Parser parser(state);
    parser.attach(parser, tokenGen, &buffer, &lexer, &lexer, dialect);
    parser.setController(&hub);
    if (probe) {
        probe->lexer = &lexer;
        parser.setProbe(probe);
    }
    parser.script();
}

template <class Lexer, class Parser, class Gen>
void runParse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator,
              const ParserDialect& dialect)
{
    ScriptInput input(text);
    Gen tokenGen(&hub);
    Lexer lexer(input);
    parseFrom<Lexer, Parser, Gen>(tokenGen, lexer, lexer, hub, batchSeparator, dialect);
}

template <class Lexer>
void runLexer(std::string_view text, ParserEventController& hub, const std::string& batchSeparator,
              const TokenSink& sink)
{
    ScriptInput input(text);
    Lexer lexer(input);
    lexer.setController(&hub);
    lexer.setBatchSeparator(batchSeparator);
    for (;;) {
        antlr::RefToken token = lexer.nextToken();
        sink(token);
        if (token->getType() == antlr::Token::EOF_TYPE)
            return;
    }
}

// The lexer of a window: it starts where the window starts, at the script's own
// line and column, and meets the end of input at the window's end.  A terminator
// after that end comes out as one SEMICOLON token with the terminator's text, and the
// end of input after it.
template <class Lexer>
class WindowLexer : public antlr::TokenStream {
public:
    WindowLexer(std::string_view script, const TextWindow& window)
        : window(window), script(script), input(script, window.begin, window.end), lexer(input)
    {
        lexer.startAtOffset(window.begin);
        lexer.setLine(window.line);
        lexer.setColumn(window.column);
    }

    Lexer& scanner() { return lexer; }
    const ScriptInput& characters() const { return input; }

    antlr::RefToken nextToken() override
    {
        antlr::RefToken token = lexer.nextToken();
        if (token->getType() != antlr::Token::EOF_TYPE || input.position() != window.end ||
            window.terminatorEnd <= window.end)
            return token;
        auto* terminator = new ScriptToken(tok::SEMICOLON, lexer.getLine(), lexer.getColumn(),
                                           script.substr(window.end, window.terminatorEnd - window.end), input.views());
        terminator->offset = window.end;
        input.endAt(window.terminatorEnd);
        while (input.position() < window.terminatorEnd)
            lexer.consume();
        return antlr::RefToken(terminator);
    }

private:
    const TextWindow& window;
    std::string_view script;
    ScriptInput input;
    Lexer lexer;
};

template <class Lexer, class Parser, class Gen>
void runWindowParse(std::string_view script, const TextWindow& window, ParserEventController& hub,
                    const std::string& batchSeparator, const ParserDialect& dialect)
{
    Gen tokenGen(&hub);
    if (window.wordTarget)
        tokenGen.deliverWordsTo(window.wordTarget);
    WindowLexer<Lexer> source(script, window);
    if (window.probe)
        window.probe->input = &source.characters();
    // A window that its own ";" ends needs no terminator made: the lexer is read directly.
    if (window.terminatorEnd > window.end)
        parseFrom<Lexer, Parser, Gen>(tokenGen, source, source.scanner(), hub, batchSeparator, dialect, window.probe);
    else
        parseFrom<Lexer, Parser, Gen>(tokenGen, source.scanner(), source.scanner(), hub, batchSeparator, dialect,
                                      window.probe);
}

template <class Lexer>
void runWindowLexer(std::string_view script, const TextWindow& window, ParserEventController& hub,
                    const std::string& batchSeparator, const TokenSink& sink)
{
    WindowLexer<Lexer> source(script, window);
    source.scanner().setController(&hub);
    source.scanner().setBatchSeparator(batchSeparator);
    for (;;) {
        antlr::RefToken token = source.nextToken();
        sink(token);
        if (token->getType() == antlr::Token::EOF_TYPE)
            return;
    }
}

}  // namespace db2
