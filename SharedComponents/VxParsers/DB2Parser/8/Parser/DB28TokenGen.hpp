#pragma once
#include "TokenGen.hpp"
#include "DB28CPPLexerTokenTypes.hpp"

// Token delivery for the DB28 dialect: its whitespace and comments are hidden from the
// parser.
class DB28TokenGen : public db2::TokenGen {
public:
    explicit DB28TokenGen(ParserEventController* controller)
        : TokenGen(controller,
                   {DB28CPPLexerTokenTypes::WS, DB28CPPLexerTokenTypes::SL_COMMENT,
                    DB28CPPLexerTokenTypes::ML_COMMENT},
                   "db28Lexer")
    {
    }
};
