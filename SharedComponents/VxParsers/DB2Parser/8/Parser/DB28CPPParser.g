// The grammar of DB2 version 8: the grammar of the version before it, with the
// numbering of its own vocabulary.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB28CPPParser extends DB272CPPParser;

options {
    importVocab = DB28;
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
