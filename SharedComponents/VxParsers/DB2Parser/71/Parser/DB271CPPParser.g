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

// ---- Generated and identity columns ----

// A column of CREATE TABLE may be generated from an expression or numbered as an
// identity; an added column or a typed table's column only from an expression.
columnOptions[bool inCreateTable]
    : { emitBlockBegin(); }
      (
        datalinkOptions
      | "scope" tableName
      | columnConstraint
      | { inCreateTable }? generatedColumnClause
      | generatedExpressionClause
      | { db2::lookahead::isNotNullAhead(tokens()) }? "not" "null"
      | lobOptions
      | { !isForBitData() }? "for" "bit" "data" {setForBitData()}?
      | { inCreateTable }? "inline" "length" INTEGER
      )*
      { emitBlockEnd(); }
    ;

generatedColumnClause
    : "generated" ( "always" | "by" "default" ) "as"
      ( LPAREN expression RPAREN
      | identityClause
      )
    | defaultClause
    ;

generatedExpressionClause
    : "generated" "always" "as" LPAREN expression RPAREN
    | defaultClause
    ;

// Clause set: 0 START WITH, 1 INCREMENT BY, 2 MINVALUE, 3 MAXVALUE, 4 CYCLE, 5 CACHE,
// 6 ORDER; any of them, in any order, each once.  Scripts separate the options by
// commas or by blanks alone, and the database takes both.
identityClause
{ db2::ClauseSet bs = newClauseSet(); }
    : "identity" ( LPAREN identityOption[bs] ( ( COMMA )? identityOption[bs] )* RPAREN )?
    ;

identityOption[db2::ClauseSet& bs]
    : "start" "with" identityValue { bs.set(0) }?
    | "increment" "by" identityValue { bs.set(1) }?
    | ( "minvalue" signedNumber | "nominvalue" ) { bs.set(2) }?
    | ( "maxvalue" signedNumber | "nomaxvalue" ) { bs.set(3) }?
    | ( "cycle" | "nocycle" ) { bs.set(4) }?
    | ( "cache" signedNumber | "nocache" ) { bs.set(5) }?
    | ( "order" | "noorder" ) { bs.set(6) }?
    | "no"
      ( "minvalue" { bs.set(2) }?
      | "maxvalue" { bs.set(3) }?
      | "cycle" { bs.set(4) }?
      | "cache" { bs.set(5) }?
      | "order" { bs.set(6) }?
      )
    ;

identityValue
    : signedNumber
    | LITERAL
    | GRAPHICSTRING
    ;

// ---- GRANT and REVOKE ----

databasePrivilege
    : "bindadd" | "connect" | "createtab" | "create_not_fenced" | "implicit_schema" | "dbadm"
    | "load"
    ;

