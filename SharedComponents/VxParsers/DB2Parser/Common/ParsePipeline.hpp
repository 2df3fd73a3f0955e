#pragma once
// One parse, built on the stack and torn down in reverse order: token-delivery stage,
// lexer, token buffer and shared input state, parser.

#include "Dialects.hpp"
#include "ParserFrame.hpp"

#include <antlr/TokenBuffer.hpp>

namespace db2 {

template <class Lexer, class Parser, class Gen>
void runParse(std::istream& input, ParserEventController& hub, const std::string& batchSeparator,
              const ParserDialect& dialect)
{
    Gen tokenGen(&hub);
    Lexer lexer(input);
    lexer.setController(&hub);
    lexer.setBatchSeparator(batchSeparator);
    tokenGen.addInputStream(&lexer, tokenGen.lexerStreamName());
    tokenGen.select(tokenGen.lexerStreamName());
    antlr::TokenBuffer buffer(tokenGen);
    antlr::ParserSharedInputState state(new antlr::ParserInputState(buffer));
    Parser parser(state);
    parser.attach(parser, tokenGen, dialect);
    parser.setController(&hub);
    parser.script();
}

template <class Lexer>
void runLexer(std::istream& input, ParserEventController& hub, const std::string& batchSeparator,
              const TokenSink& sink)
{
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
