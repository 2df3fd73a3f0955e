// The grammar of DB2 version 7.2: the grammar of the version before it, with the
// numbering of its own vocabulary.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB272CPPParser extends DB271CPPParser;

options {
    importVocab = DB272;
}

// ---- Statement dispatch ----

// This version tries its statements in one fixed order, those that need a trial first;
// the order matters only between statements that begin with the same word, and for
// those the dispatch of the version before it already has it.
statement
    : version71Statement
    ;

// ---- SELECT ----

// From this version on a failed check inside a query reaches the statement loop with
// its own message.
selectStatement
    : selectStatementBody
    ;

// ---- INSERT and UPDATE ----

// From this version on a failed count reaches the statement loop with its own message.
insertStatement
    : insertStatementBody
    ;

updateStatement returns [int type]
{ type = 0; }
    : type = updateStatementBody
    ;

// ---- Isolation level of INSERT, UPDATE and DELETE ----

isolationClause
    : ( "with" { suggest(db2::sg::RrRsCsUr); } ( "rr" | "rs" | "cs" | "ur" ) { clearSuggestions(); } )?
    ;
