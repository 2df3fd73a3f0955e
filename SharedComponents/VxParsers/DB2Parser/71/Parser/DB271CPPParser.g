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

// Savepoints first, then the version 6 dispatch.
statement
    : version71Statement
    ;

version71Statement
    // RELEASE begins both RELEASE SAVEPOINT and the release of a connection: the
    // predicate takes the savepoint form only when SAVEPOINT follows.
    : ( options { generateAmbigWarnings = false; } :
        savepointStatement
      | { db2::lookahead::isReleaseSavepointAhead(tokens()) }? releaseSavepointStatement
      | version6Statement
      )
    ;

// ---- SAVEPOINT, RELEASE SAVEPOINT and ROLLBACK TO SAVEPOINT ----

savepointStatement
    : "savepoint" savepointName ( "unique" )? "on" "rollback" "retain" "cursors"
      ( "on" "rollback" "retain" "locks" )?
      { fireBreakdownEvent(db2::bd::Savepoint); }
    ;

releaseSavepointStatement
    : "release" ( "to" )? "savepoint" savepointName
      { fireBreakdownEvent(db2::bd::ReleaseSavepoint); }
    ;

rollbackStatement
    // A name after SAVEPOINT is the savepoint's, also where a schema's next statement
    // could begin (after the body of an SQL procedure).
    : "rollback" ( "work" )? ( "to" "savepoint" ( options { greedy = true; } : savepointName )? )?
      { fireBreakdownEvent(db2::bd::Rollback); }
    ;

savepointName
    : identifier
    ;

// ---- OLAP specifications ----

// A column or ranking function's call runs over the window of rows that follows OVER.
olapSpecification[int function]
    // OVER after a call may also be a new column name (SELECT COUNT(*) OVER FROM T): only
    // a column or ranking function takes it, and only before its parenthesis.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isWindowFunction(function) && LA(2) == LPAREN }?
        "over" LPAREN ( windowPartitioning )? ( windowOrdering )? ( windowGroup )? RPAREN
      )?
    ;

windowPartitioning
    : "partition" "by" expression ( COMMA expression )*
    ;

windowOrdering
    : "order" "by" windowSortKey ( COMMA windowSortKey )*
    ;

windowSortKey
    : expression ( "asc" | "desc" )?
    ;

windowGroup
    : ( "rows" | "range" )
      ( "between" windowStart "and" windowEnd
      | windowStart
      )
    ;

windowStart
    : "unbounded" "preceding"
    | windowValueBound
    ;

windowEnd
    : "unbounded" "following"
    | windowValueBound
    ;

windowValueBound
    : "current" "row"
    | constant ( "preceding" | "following" )
    ;

// ---- Generated and identity columns ----

// A column of CREATE TABLE may be generated from an expression or numbered as an
// identity; an added column or a typed table's column only from an expression.
columnValueOptionStarts[bool inCreateTable] returns [bool starts]
{ starts = inCreateTable || LA(1) != LITERAL_inline; }
    :
    ;

columnValueOption[bool inCreateTable]
    : { inCreateTable }? generatedColumnClause
    | generatedExpressionClause
    | { inCreateTable }? "inline" "length" INTEGER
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

// ---- CREATE, ALTER and DROP ----

// The kinds of object this version adds come before those of version 6; a later
// version hands on to these.
createObject
    : version71CreateObject
    ;

version71CreateObject
    // INDEX begins an index too, SPECIFIC a specific method only before METHOD, USER a
    // user mapping unless TEMPORARY follows.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isIndexExtensionAhead(tokens()) }?
        createIndexExtension { fireBreakdownEvent(db2::bd::CreateIndexExtension); }
      // A declared temporary table needs a user temporary table space; the system's own
      // temporary spaces may be named so too.
      | { LA(2) == LITERAL_temporary }? ( "user" | "system" ) "temporary" "tablespace" createTablespace
        { fireBreakdownEvent(db2::bd::CreateTablespace); }
      | ( "transform" | "transforms" ) createTransform { fireBreakdownEvent(db2::bd::CreateTransform); }
      | createMethodStatement
      | version6CreateObject
      )
    ;

alterObject
    : version71AlterObject
    ;

version71AlterObject
    : version6AlterObject
    ;

dropObject
    : version71DropObject
    ;

version71DropObject
    // INDEX begins an index too, SPECIFIC a specific function or procedure.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isIndexExtensionAhead(tokens()) }?
        "index" "extension" indexExtensionName "restrict"
        { fireBreakdownEvent(db2::bd::DropIndexExtension); }
      | "method" methodName ( routineSignature )? "for" routineName ( "restrict" )?
        { fireBreakdownEvent(db2::bd::DropMethod); }
      | { LA(1) == LITERAL_specific && LA(2) == LITERAL_method }?
        "specific" "method" specificName ( "restrict" )? { fireBreakdownEvent(db2::bd::DropMethod); }
      | version6DropObject
      )
    ;

// ---- ALTER TABLESPACE ----

// Containers grow and shrink, each by its own size or all of them alike.
tablespaceChange
    : version71TablespaceChange
    ;

version71TablespaceChange
    : ( "resize" | "extend" ) containerSizes ( onNodes )?
    | version6TablespaceChange
    ;

containerSizes
    : LPAREN
      ( "all" ( "containers" )? INTEGER ( sizeUnit )?
      | databaseContainer ( COMMA databaseContainer )*
      )
      RPAREN
    ;

// ---- RENAME TABLESPACE ----

renameObject
      // TABLESPACE is the keyword when the space's name follows it.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isKeywordBeforeName(tokens(), LITERAL_tablespace) && LA(2) != DOT }?
        "tablespace" tablespaceName "to" tablespaceName
        { fireBreakdownEvent(db2::bd::RenameTablespace); }
      | version6RenameObject
      )
    ;

// ---- SET [CURRENT] DEFAULT TRANSFORM GROUP ----

setForm
    : version71SetForm
    ;

version71SetForm
    // DEFAULT also names a host variable to assign: the predicate takes the register
    // only when TRANSFORM GROUP follows.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isDefaultTransformGroupAhead(tokens()) }?
        ( "current" )? "default" "transform" "group" ( EQUAL )? identifier
        { fireBreakdownEvent(db2::bd::SetDefaultTransformGroup); }
      | version6SetForm
      )
    ;

// ---- GRANT and REVOKE ----

privileges[bool grant]
    : version71Privileges[grant]
    ;

version71Privileges[bool grant]
    : "use" "of" "tablespace" tablespaceName grantees[grant] withGrantOption[grant]
    | version6Privileges[grant]
    ;

databasePrivilege
    : version71DatabasePrivilege
    ;

version71DatabasePrivilege
    : "load"
    | version6DatabasePrivilege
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

// Clause set: 0 NOT NULL, 1 the default or identity; each once.  A temporary column
// takes no generated expression.
temporaryColumnOptions
{ db2::ClauseSet bs = newClauseSet(); }
    : { emitBlockBegin(); }
      ( "not" "null" { bs.set(0)}?
      | "generated" ( "always" | "by" "default" ) "as" identityClause { bs.set(1)}?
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
