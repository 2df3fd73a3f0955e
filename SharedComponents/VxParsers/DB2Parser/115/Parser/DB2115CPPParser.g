// The grammar of DB2 11.5 for Linux, UNIX and Windows: the grammar of version 8, with
// the numbering of its own vocabulary, and the forms 11.5 adds in the rule files beside
// it, each family in its own file.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB2115CPPParser extends DB28CPPParser;

options {
    importVocab = DB2115;
}
