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

// One fixed order, the alternatives that need a trial first.  Every word that can
// begin a statement label arrives here; one that no statement rule takes fails with
// the runtime's no-viable-alternative error.
statement
    : ( options { generateAmbigWarnings = false; } :
        ( valuesIntoStatement ) => valuesIntoStatement
      | ( selectIntoStatement ) => selectIntoStatement
      | ( "begin" "declare" ) => beginDeclareSectionStatement
      | commitStatement
      | endDeclareSectionStatement
      | rollbackStatement
      | selectStatement
      | { false }? .
      )
    ;

// ---- SELECT ----

// From this version on a failed check inside a query reaches the statement loop with
// its own message.
selectStatement
    : selectStatementBody
    ;
