// The lexer of DB2 version 6.  The lexers of the later dialects extend this grammar
// and hold only what they change.
//
// Nothing is thrown away: whitespace (one character, or one CR LF, per token) and
// comments are tokens too.  Rules see every letter in lower case; token texts keep the
// input's own case.  A character that starts no token, or the first character of a
// token that cannot be completed, goes to INVALID_CHARACTER: it is reported and
// skipped, and scanning resumes with the character after it.
//
// The build derives the generated classes from db2::ScriptScanner in place of the
// runtime's CharScanner: they read the script text in memory.

header "pre_include_hpp" {
#include "ScriptScanner.hpp"
#include "WordLookAhead.hpp"
}

options {
    language = "Cpp";
}

class DB26CPPLexer extends Lexer;

options {
    k = 2;
    importVocab = DB26;
    charVocabulary = '\u0000'..'\u00FF';
    caseSensitive = false;
    caseSensitiveLiterals = false;
    testLiterals = false;
    filter = INVALID_CHARACTER;
    defaultErrorHandler = false;
}

{
public:
    std::size_t keywordCount() const
    {
        return keywordTable().size();
    }

    // The keywords come from the dialect's table, built once; the runtime's own table
    // is never filled (the build drops its filling from the constructors).
    int testLiteralsTable(int ttype) const override
    {
        return keywordTable().find(tokenText(), ttype);
    }
    static const db2::KeywordTable& keywordTable();

protected:
    antlr::RefToken makeToken(int t) override
    {
        return makeScriptToken(t, *inputState, tokenText());
    }

    bool IsWSandEOF(int numLook)
    {
        return whitespaceUpToEnd(*this, numLook);
    }
}

// ---- Whitespace, line ends and batch separators ----

protected SPACE
    : ' ' | '\t' | '\f'
    ;

// The only place where lines are counted.
protected NEWLINE
    // CR LF is one line end, not two: the first alternative wins.
    : ( options { generateAmbigWarnings = false; } : "\r\n" | '\n' | '\r' )
      { newline(); }
    ;

protected WS
    : SPACE | NEWLINE
    ;

// A batch separator is a line that holds only the separator and blanks; its token runs
// from the line end before it to the line end after it, or to the end of input.
// The two separator trials are only made when the next line starts with the separator:
// a trial that fails throws, and most line ends end no batch.  A blank is matched here
// and not through WS: it is the commonest token of all.
BATCH_SEP_OR_WS
    : ( ' ' | '\t' | '\f' ) { $setType(WS); }
    | { separatorLineAhead(*this) }?
      ( ( BATCH_SEPERATOR ) => BATCH_SEPERATOR { $setType(BATCH_SEPERATOR); }
      | ( BATCH_SEPERATOR_EOF ) => BATCH_SEPERATOR_EOF { $setType(BATCH_SEPERATOR_EOF); }
      | NEWLINE { $setType(WS); }
      )
    | NEWLINE { $setType(WS); }
    ;

protected BATCH_SEPERATOR
    : NEWLINE
      ( options { greedy = true; } : SPACE )*
      { isValid( LA( 1 ), LA( 2 ) ) }?
      .
      ( { isTwoCharSeparator() }? .
      | // a one-character separator
      )
      ( SPACE )*
      NEWLINE
    ;

protected BATCH_SEPERATOR_EOF
{ int numLook = isTwoCharSeparator() ? 3 : 2; }
    : NEWLINE
      ( options { greedy = true; } : SPACE )*
      { isValid( LA( 1 ), LA( 2 ) ) && IsWSandEOF( numLook ) }?
      .
      ( { isTwoCharSeparator() }? . )?
      ( SPACE )*
    ;

// ---- Comments ----

SL_COMMENT
    : "--" ( ~( '\r' | '\n' ) )*
      { fireBreakdownEvent(db2::kSingleLineCommentEvent); }
    ;

ML_COMMENT
    : "/*" { commentMayClose(inputState->guessing) }?
      // A star not followed by a slash is text; the predicate decides what the tool cannot see.
      ( options { generateAmbigWarnings = false; } :
        { LA(2) != '/' }? '*'
      | NEWLINE
      | ~( '*' | '\r' | '\n' )
      )*
      ( "*/" | { noteUnclosedComment(inputState->guessing) }? )
      { fireBreakdownEvent(db2::kMultiLineCommentEvent); }
    ;

// ---- Quoted forms ----

protected QUOTE
    : '"'
    ;

DELIM_ID
    : QUOTE
      (
        ( QUOTE QUOTE ) => QUOTE QUOTE
      | NEWLINE
      | ~( '"' | '\r' | '\n' )
      )*
      QUOTE
    ;

LITERAL
    : '\''
      (
        ( '\'' '\'' ) => '\'' '\''
      | NEWLINE
      | ~( '\'' | '\r' | '\n' )
      )*
      '\''
    ;

// No doubled-quote escape: the first quote after the opening one closes the string.
GRAPHICSTRING
    : ( 'g' | 'n' ) '\''
      ( NEWLINE | ~( '\'' | '\r' | '\n' ) )*
      '\''
    ;

HEXADECIMAL
    : 'x' '\'' ( DIGIT | HEXDIGIT )* '\''
    ;

// ---- Numbers ----

protected DIGIT
    : '0'..'9'
    ;

protected HEXDIGIT
    : 'a'..'f'
    ;

protected EXPONENT
    : 'e' ( '+' ( DIGIT )+ | '-' ( DIGIT )+ | ( DIGIT )+ )
    ;

protected DOT
    : '.'
    ;

// Numbers come out classified; a sign is never part of one.  The digits and the dot are
// taken as far as they go and an exponent only when it is complete, which yields the
// first of these forms that matches: digits.digits exponent, digits. exponent,
// digits exponent (FLOAT); digits.digits, digits., .digits (DECIMAL); digits (INTEGER);
// the dot alone (DOT).  So an incomplete exponent or a second dot starts the next token,
// and a dot followed by digits never takes an exponent.  One trial per exponent instead
// of one per form keeps numbers from throwing.  Digits are matched in place, not through
// DIGIT: a call per digit costs more than the digit.
NUMBER
    : ( '0'..'9' )+ { $setType(INTEGER); }
      ( options { greedy = true; } : '.' ( options { greedy = true; } : '0'..'9' )* { $setType(DECIMAL); } )?
      ( options { greedy = true; } : ( EXPONENT ) => EXPONENT { $setType(FLOAT); } )?
    | '.' { $setType(DOT); }
      ( options { greedy = true; } : ( '0'..'9' )+ { $setType(DECIMAL); } )?
    ;

// ---- Words ----

// NOT VOLATILE is one token; a word beginning with "sys" is a SYS_ID unless it is a
// keyword.  Keywords are found in the literals table after the word is read.  The
// predicates look at the characters ahead: NOT and the words that begin like it are
// too common to try each one.
ID
options { testLiterals = true; }
    : { isNotVolatileAhead(*this) }?
      "not" ( WS )+ "volatile" { $setType(NOT_VOLATILE_TOKEN); }
    | { LA(3) == 's' }?
      "sys" ( 'a'..'z' | '0'..'9' | '_' )* { $setType(SYS_ID); }
    | ( 'a'..'z' | '#' ) ( 'a'..'z' | '0'..'9' | '_' | '#' )*
    ;

// ---- Operators and punctuation ----

COMMA       : ',' ;
LPAREN      : '(' ;
RPAREN      : ')' ;
STAR        : '*' ;
PLUS        : '+' ;
MINUS       : '-' ;
SLASH       : '/' ;
VERTBAR     : '|' ;
AND_SIGN    : '&' ;
DOLLAR      : '$' ;
PERCENT     : '%' ;
AT_SIGN     : '@' ;
COLON       : ':' ;
SEMICOLON   : ';' ;
EQUAL       : '=' ;
QUESTION    : '?' ;
LBRACKET    : '[' ;
RBRACKET    : ']' ;
BACKSLASH   : '\\' ;
UNDERSCORE  : '_' ;
CARET       : '^' ;
EXCLAMATION : '!' ;
LESS        : '<' ;
GREATER     : '>' ;

NOTEQUAL         : "<>" ;
LE               : "<=" ;
GE               : ">=" ;
CAROT_NOTEQUAL   : "^=" ;
CAROT_NOTLT      : "^<" ;
CAROT_NOTGT      : "^>" ;
EXCLAIM_NOTEQUAL : "!=" ;
EXCLAIM_NOTLT    : "!<" ;
EXCLAIM_NOTGT    : "!>" ;

// ---- Characters that start no token ----

// Reports the character at its own column, counted from 0, and skips it.
protected INVALID_CHARACTER
    : c:. { reportInvalidCharacter(getLine(), getColumn(), c); }
    ;
