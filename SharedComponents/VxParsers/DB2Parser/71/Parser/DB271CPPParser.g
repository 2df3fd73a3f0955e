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

// Nothing of its own yet: the version 6 dispatch.
statement
    : version6Statement
    ;

// ---- GRANT and REVOKE ----

databasePrivilege
    : "bindadd" | "connect" | "createtab" | "create_not_fenced" | "implicit_schema" | "dbadm"
    | "load"
    ;
