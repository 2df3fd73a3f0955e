#pragma once
// One parse, built on the stack and torn down in reverse order: script input,
// token-delivery stage, lexer, token queue and shared input state, parser.

#include "Dialects.hpp"
#include "ParserFrame.hpp"

#include "ScriptInput.hpp"

#include "TokenQueue.hpp"

#include <string_view>

namespace db2 {

template <class Lexer, class Parser, class Gen>
void runParse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator,
              const ParserDialect& dialect)
{
    ScriptInput input(text);
    Gen tokenGen(&hub);
    Lexer lexer(input);
    lexer.setController(&hub);
    lexer.setBatchSeparator(batchSeparator);
    tokenGen.addInputStream(&lexer, tokenGen.lexerStreamName());
    tokenGen.select(tokenGen.lexerStreamName());
    TokenQueue buffer(static_cast<TokenGen&>(tokenGen));
    antlr::ParserSharedInputState state(new antlr::ParserInputState(buffer));
    Parser parser(state);
    parser.attach(parser, tokenGen, &buffer, &lexer, &lexer, dialect);
    parser.setController(&hub);
    parser.script();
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

}  // namespace db2
