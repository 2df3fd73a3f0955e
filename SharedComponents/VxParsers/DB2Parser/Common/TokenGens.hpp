#pragma once
// The token-delivery stage of each dialect: its lexer's whitespace and comments are
// hidden from the parser, and the lexer is the stream of the dialect's lexer name.

#include "DB26CPPLexerTokenTypes.hpp"
#include "DB271CPPLexerTokenTypes.hpp"
#include "DB272CPPLexerTokenTypes.hpp"
#include "DB28CPPLexerTokenTypes.hpp"
#include "DB2115CPPLexerTokenTypes.hpp"
#include "TokenGen.hpp"

namespace db2 {

template <class LexerTypes, const char* lexerName>
class DialectTokenGen : public TokenGen {
public:
    explicit DialectTokenGen(ParserEventController* controller)
        : TokenGen(controller, {LexerTypes::WS, LexerTypes::SL_COMMENT, LexerTypes::ML_COMMENT},
                   lexerName)
    {
    }
};

inline constexpr char db26LexerName[] = "db26Lexer";
inline constexpr char db271LexerName[] = "db271Lexer";
inline constexpr char db272LexerName[] = "db272Lexer";
inline constexpr char db28LexerName[] = "db28Lexer";
inline constexpr char db2115LexerName[] = "db2115Lexer";

}  // namespace db2

using DB26TokenGen = db2::DialectTokenGen<DB26CPPLexerTokenTypes, db2::db26LexerName>;
using DB271TokenGen = db2::DialectTokenGen<DB271CPPLexerTokenTypes, db2::db271LexerName>;
using DB272TokenGen = db2::DialectTokenGen<DB272CPPLexerTokenTypes, db2::db272LexerName>;
using DB28TokenGen = db2::DialectTokenGen<DB28CPPLexerTokenTypes, db2::db28LexerName>;
using DB2115TokenGen = db2::DialectTokenGen<DB2115CPPLexerTokenTypes, db2::db2115LexerName>;
