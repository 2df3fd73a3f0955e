// The lexer of DB2 11.5 for Linux, UNIX and Windows: the lexer of version 8, with the
// numbering of its own vocabulary.

header "pre_include_hpp" {
#include "ScriptScanner.hpp"
#include "WordLookAhead.hpp"
}

options {
    language = "Cpp";
}

class DB2115CPPLexer extends DB28CPPLexer;

options {
    importVocab = DB2115;
}


// The tool wants at least one rule in every grammar, so the braces of version 7.1 are
// restated here unchanged.
LEFT_CURLY  : '{' ;
RIGHT_CURLY : '}' ;
