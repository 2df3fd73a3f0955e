#pragma once
#include "TokenGen.hpp"
#include "DB272CPPLexerTokenTypes.hpp"

// Token delivery for the DB272 dialect: its whitespace and comments are hidden from the
// parser.
class DB272TokenGen : public db2::TokenGen {
public:
    explicit DB272TokenGen(ParserEventController* controller)
        : TokenGen(controller,
                   {DB272CPPLexerTokenTypes::WS, DB272CPPLexerTokenTypes::SL_COMMENT,
                    DB272CPPLexerTokenTypes::ML_COMMENT},
                   "db272Lexer")
    {
    }
};
