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

// The arrow of a named argument: F(P => 1).
ARROW : "=>" ;

// Words that begin strings: BX'..' (binary), GX'..' and UX'..' (graphic, in
// hexadecimal) come out as hexadecimal strings, U&'..' (Unicode, with escapes) as a
// string.  The predicates look at the quote ahead, so that BX, GX, UX and U stay words
// everywhere else.  The forms of version 6 follow unchanged.
ID
options { testLiterals = true; }
    : { isNotVolatileAhead(*this) }?
      "not" ( WS )+ "volatile" { $setType(NOT_VOLATILE_TOKEN); }
    | { LA(3) == 's' }?
      "sys" ( 'a'..'z' | '0'..'9' | '_' )* { $setType(SYS_ID); }
    | { LA(2) == 'x' && LA(3) == '\'' }?
      ( 'b' | 'g' | 'u' ) 'x' '\'' ( DIGIT | HEXDIGIT | ' ' )* '\'' { $setType(HEXADECIMAL); }
    | { LA(2) == '&' && LA(3) == '\'' }?
      'u' '&' '\''
      (
        ( '\'' '\'' ) => '\'' '\''
      | NEWLINE
      | ~( '\'' | '\r' | '\n' )
      )*
      '\'' { $setType(LITERAL); }
    | ( 'a'..'z' | '#' ) ( 'a'..'z' | '0'..'9' | '_' | '#' )*
    ;
