#pragma once
#include "TokenGen.hpp"
#include "DB26CPPLexerTokenTypes.hpp"

// Token delivery for the DB26 dialect: its whitespace and comments are hidden from the
// parser.
class DB26TokenGen : public db2::TokenGen {
public:
    explicit DB26TokenGen(ParserEventController* controller)
        : TokenGen(controller,
                   {DB26CPPLexerTokenTypes::WS, DB26CPPLexerTokenTypes::SL_COMMENT,
                    DB26CPPLexerTokenTypes::ML_COMMENT},
                   "db26Lexer")
    {
    }
};
