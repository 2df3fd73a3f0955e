#pragma once
#include "TokenGen.hpp"
#include "DB271CPPLexerTokenTypes.hpp"

// Token delivery for the DB271 dialect: its whitespace and comments are hidden from the
// parser.
class DB271TokenGen : public db2::TokenGen {
public:
    explicit DB271TokenGen(ParserEventController* controller)
        : TokenGen(controller,
                   {DB271CPPLexerTokenTypes::WS, DB271CPPLexerTokenTypes::SL_COMMENT,
                    DB271CPPLexerTokenTypes::ML_COMMENT},
                   "db271Lexer")
    {
    }
};
