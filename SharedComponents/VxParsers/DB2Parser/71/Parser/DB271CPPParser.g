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

// ---- DECLARE GLOBAL TEMPORARY TABLE ----

// A failed check in a temporary table is reported at the statement's first token.
declareStatement
{ RulePosition at = rulePosition(); }
    : "declare"
      ( { LA(1) == LITERAL_global && LA(2) == LITERAL_temporary }? declareGlobalTemporaryTable[at]
      | declareCursor
      )
    ;

// Clause set: 0 WITH REPLACE, 1 ON COMMIT, 2 NOT LOGGED, 3 IN, 4 PARTITIONING KEY; any
// of them, in any order, each once.
declareGlobalTemporaryTable[const RulePosition& at]
{ db2::ClauseSet bs = newClauseSet(); }
    : "global" "temporary" "table" tableName
      ( { emitListBegin(); } LPAREN temporaryColumn ( COMMA temporaryColumn )* RPAREN { emitListEnd(); }
      | "like" tableName ( copyOption )*
      | "as" LPAREN fullSelect RPAREN "definition" "only" ( copyOption )*
      )
      ( temporaryTableOption[bs] )*
      { fireBreakdownEvent(db2::bd::DeclareGlobalTemporaryTable); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Declare Global Temporary Table statement", at); }

temporaryColumn
    : columnName dataType temporaryColumnOptions
    ;

// Clause set: 0 NOT NULL, 1 the default; each once.
temporaryColumnOptions
{ db2::ClauseSet bs = newClauseSet(); }
    : { emitBlockBegin(); }
      ( "not" "null" { bs.set(0)}?
      | defaultClause { bs.set(1)}?
      )*
      { emitBlockEnd(); }
    ;

copyOption
    : ( "including" | "excluding" )
      ( "identity" ( "column" "attributes" )?
      | ( "column" )? "defaults"
      )
    ;

temporaryTableOption[db2::ClauseSet& bs]
    : "with" "replace" { bs.set(0)}?
    | "on" "commit" ( "delete" | "preserve" ) "rows" { bs.set(1)}?
    | "not" "logged" { bs.set(2)}?
    | "in" tablespaceName { bs.set(3)}?
    | "partitioning" "key" LPAREN columnName ( COMMA columnName )* RPAREN ( "using" "hashing" )? { bs.set(4)}?
    ;
