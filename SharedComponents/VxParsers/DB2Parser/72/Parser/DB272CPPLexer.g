// The lexer of DB2 version 7.2: the lexer of the version before it, with the numbering
// of its own vocabulary; its rules are unchanged.

header "pre_include_hpp" {
#include "ScriptScanner.hpp"
#include "WordLookAhead.hpp"
}

options {
    language = "Cpp";
}

class DB272CPPLexer extends DB271CPPLexer;

options {
    importVocab = DB272;
}


// The tool wants at least one rule in every grammar, so the braces of version 7.1 are
// restated here unchanged.
LEFT_CURLY  : '{' ;
RIGHT_CURLY : '}' ;
