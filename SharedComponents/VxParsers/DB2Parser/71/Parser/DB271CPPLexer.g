// The lexer of DB2 version 7.1: the lexer of the version before it, with the numbering
// of its own vocabulary and the braces as tokens.

header "pre_include_hpp" {
#include "ScriptScanner.hpp"
#include "WordLookAhead.hpp"
}

options {
    language = "Cpp";
}

class DB271CPPLexer extends DB26CPPLexer;

options {
    importVocab = DB271;
}

LEFT_CURLY  : '{' ;
RIGHT_CURLY : '}' ;
