// The grammar of DB2 version 7.1: the grammar of the version before it, with the
// numbering of its own vocabulary.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB271CPPParser extends DB26CPPParser;

options {
    importVocab = DB271;
}

// ---- Statement dispatch ----

// The version 6 dispatch, which the statements of this version extend.
statement
    : ( options { generateAmbigWarnings = false; } :
        commitStatement
      | endDeclareSectionStatement
      | rollbackStatement
      | ( valuesIntoStatement ) => valuesIntoStatement
      | ( selectIntoStatement ) => selectIntoStatement
      | ( "begin" "declare" ) => beginDeclareSectionStatement
      | selectStatement
      // Every word of the statement-start set arrives here; one that no statement rule
      // takes fails with the runtime's no-viable-alternative error.
      | { false }? .
      )
    ;
