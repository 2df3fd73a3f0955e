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

// This version tries its statements in one fixed order, those that need a trial first;
// the order matters only between statements that begin with the same word, and for
// those the dispatch of the version before it already has it.
statement
    // FLUSH begins FLUSH EVENT MONITOR too: the predicate takes the package cache only when
    // PACKAGE follows.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_flush && LA(2) == LITERAL_package }? flushPackageCacheStatement
      | version72Statement
      )
    ;

// ---- FLUSH PACKAGE CACHE ----

flushPackageCacheStatement
    : "flush" "package" "cache" "dynamic" { fireBreakdownEvent(db2::bd::FlushPackageCache); }
    ;

// ---- ALTER ----

// Routines and wrappers may be changed from this version on (rules/Routines.g).
alterObject
    // SPECIFIC begins the change of a method, a function or a procedure: look-ahead at
    // the word after it tells which.
    : ( options { generateAmbigWarnings = false; } :
        "wrapper" alterWrapperStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_method) }? alterMethodStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_function) }? alterFunctionStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_procedure) }? alterProcedureStatement
      | "database" "partition" "group" alterPartitionGroup
        { fireBreakdownEvent(db2::bd::AlterDatabasePartitionGroup); }
      | version72AlterObject
      )
    ;

// ---- CREATE, ALTER and DROP DATABASE PARTITION GROUP ----

// A database partition group is the nodegroup of the versions before, with partition
// numbers where those had nodes; the nodegroup forms stay as they were.  ALTER takes it
// with the other kinds of object above.
createObject
    : "database" "partition" "group" createPartitionGroup
      { fireBreakdownEvent(db2::bd::CreateDatabasePartitionGroup); }
    | version72CreateObject
    ;

dropObject
    : "database" "partition" "group" nodegroupName { fireBreakdownEvent(db2::bd::DropNodegroup); }
    | version72DropObject
    ;

createPartitionGroup
    : nodegroupName ( "on" partitionNumbers )?
    ;

partitionNumbers
    : "all" ( "dbpartitionnums" | "nodes" )
    | partitionKeyword nodeRanges
    ;

partitionKeyword
    : "dbpartitionnum" | "dbpartitionnums" | "node" | "nodes"
    ;

alterPartitionGroup
    : nodegroupName
      { emitListBegin(); } partitionGroupChange ( COMMA partitionGroupChange )* { emitListEnd(); }
    ;

partitionGroupChange
    : "add" partitionKeyword nodeRanges
      ( "like" partitionKeyword INTEGER | "without" "tablespaces" )?
    | "drop" partitionKeyword nodeRanges
    ;

// Partition numbers where the versions before had nodes, whose words stay.
onNodes
    : "on" partitionKeyword nodeRanges
    ;

// ---- ALTER TABLESPACE ----

// Containers are reduced and dropped too, and a new stripe set begins.
tablespaceChange
    : "reduce" containerSizes ( onNodes )?
    | "drop" LPAREN droppedContainer ( COMMA droppedContainer )* RPAREN ( onNodes )?
    | "begin" "new" "stripe" "set" databaseContainers ( onNodes )?
    | version71TablespaceChange
    ;

droppedContainer
    : ( "file" | "device" ) LITERAL
    ;

// ---- CREATE TABLESPACE ----

tablespaceKind
    : ( "regular" | "long" | "large" | "temporary" )?
    ;

tablespaceGroupKeyword
      // DATABASE and NODEGROUP are the keywords here, even where they might name the
      // group: a group's name is followed by no PARTITION.
    : ( options { generateAmbigWarnings = false; } :
        { LA(2) == LITERAL_partition }? "database" "partition" "group"
      | "nodegroup"
      )?
    ;

// ---- Default values of columns ----

// This version also takes the one-word spellings of the date and time registers as a
// column's default (DEFAULT CURRENT_TIMESTAMP).
oneWordRegisters returns [bool taken]
{ taken = true; }
    :
    ;

currentRegister
    : "current" ( "date" | "time" | "timestamp" )
    | "current_date"
    | "current_time"
    | "current_timestamp"
    ;

// ---- GET DIAGNOSTICS ----

// This version also returns a condition's tokens, several items at once; the condition
// asked for must be the first, the only one the database keeps.
conditionDiagnostics
{ antlr::RefToken c; }
    : "exception" { c = LT(1); } INTEGER { db2::isValue(c, "1") }?
      conditionItem ( COMMA conditionItem )*
    ;

conditionItem
    : identifier EQUAL ( "message_text" | "db2_token_string" )
    ;

// ---- SET CURRENT_PATH and SET CURRENT MAINTAINED TABLE TYPES ----

// A later version adds forms of its own before these.
setForm
    : version8SetForm
    ;

version8SetForm
    // CURRENT_PATH is the register, never a variable to assign; CURRENT names one only
    // where no register's name follows it.
    : ( options { generateAmbigWarnings = false; } :
        "current_path" ( EQUAL )? pathElement ( COMMA pathElement )*
        { fireBreakdownEvent(db2::bd::SetPath); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_maintained) }?
        maintainedTableTypes ( EQUAL )?
        ( "all"
        | "none"
        | LITERAL
        | hostVariable
        | maintainedTableType ( COMMA maintainedTableType )*
        )
        { fireBreakdownEvent(db2::bd::SetCurrentMaintainedTableTypes); }
      | version72SetForm
      )
    ;

maintainedTableTypes
    : "current" "maintained" ( "table" )? "types" ( "for" "optimization" )?
    ;

maintainedTableType
    : "system"
    | "user"
    | maintainedTableTypes
    ;

// ---- TABLESAMPLE ----

// A sample of a table's rows, by row or by page, the same sample on each run where
// REPEATABLE gives its seed.  TABLESAMPLE names the table instead where no method
// follows it.
tableSample
    : ( { db2::lookahead::isTableSampleAhead(tokens()) }?
        { suggest(db2::sg::TableSample); } "tablesample"
        { suggest(db2::sg::BernoulliSystem); } ( "bernoulli" | "system" )
        { suggest(db2::sg::Open); } LPAREN expression RPAREN
        { suggest(db2::sg::Repeatable); }
        ( options { generateAmbigWarnings = false; } :  // REPEATABLE after a sample is its seed, never a name
          "repeatable" { suggest(db2::sg::Open); } LPAREN expression RPAREN
        )?
      )?
    ;

// ---- CREATE EVENT MONITOR and SET INTEGRITY ----

// Any error in these statements is reported as an error of the statement, where it
// began.
createEventMonitor
{ RulePosition at = rulePosition(); }
    : eventMonitorDefinition
    ;
    exception
    catch [antlr::RecognitionException& e] { rethrowWithRuleMessage("Syntax error in Create Event Monitor statement", at); }

setIntegrityStatement
{ RulePosition at = rulePosition(); }
    : ( "integrity" | "constraints" ) "for" setIntegrity
    ;
    exception
    catch [antlr::RecognitionException& e] { rethrowWithRuleMessage("Syntax error in Set Integrity statement", at); }

// ---- SET INTEGRITY ----

// Version 8 checks materialized query and staging tables too, lets the tables be read
// or written while they are checked, cascades OFF to the tables that depend on them,
// and prunes a staging table.  Clause set of IMMEDIATE CHECKED: 0 INCREMENTAL or NOT
// INCREMENTAL, 1 FORCE GENERATED, 2 PRUNE, 3 FULL ACCESS, 4 FOR EXCEPTION; each once.
setIntegrity
{ db2::ClauseSet bs = newClauseSet(); }
    : ( options { generateAmbigWarnings = false; } :  // the word after the first table tells the form
        { db2::lookahead::isLaterUncheckedIntegrityAhead(tokens()) }?
        tableName uncheckedIntegrityTypes ( COMMA tableName uncheckedIntegrityTypes )*
        "immediate" "unchecked"
      | tableName ( checkedTableOption )* ( COMMA tableName ( checkedTableOption )* )*
        ( "off" ( accessMode )? ( cascadeOff )?
        | "to" "datalink" "reconcile" "pending"
        | "immediate" "checked" ( integrityCheckOption[bs] )*
        | "full" "access"
        | "prune"
        )
      )
    ;

uncheckedIntegrityTypes
    : "all"
    | uncheckedIntegrityType
      // A comma before another type goes on with this table's types.
      ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isMoreLaterIntegrityTypesAhead(tokens()) }? COMMA uncheckedIntegrityType
      )*
    ;

uncheckedIntegrityType
    : integrityType
    | "materialized" "query"
    | "generated" "column"
    | "staging"
    ;

// How a table may be used while it is checked, and what the check does to it.
checkedTableOption
    : accessMode
    | "generate" "identity"
    | "incremental"
    | "not" "incremental"
    ;

accessMode
    : "allow" ( "no" | "read" | "write" ) "access"
    ;

// OFF puts the tables that depend on these in their pending states too, now or later.
cascadeOff
    : "cascade"
      ( "immediate" ( "to" descendentTables )?
      | "deferred"
      )
    ;

descendentTables
    : "all" "tables"
    | descendentTable ( COMMA descendentTable )*
    ;

descendentTable
    : "materialized" "query" "tables"
    | "foreign" "key" "tables"
    | "staging" "tables"
    ;

integrityCheckOption[db2::ClauseSet& bs]
    : ( "incremental" | "not" "incremental" ) {bs.set(0)}?
    | "force" "generated" {bs.set(1)}?
    | "prune" {bs.set(2)}?
    | "full" "access" {bs.set(3)}?
    | exceptionTables {bs.set(4)}?
    ;

// ---- CREATE INDEX ----

// Clause set: the bits of version 7.1, and 7 COLLECT STATISTICS.
indexOption[db2::ClauseSet& bs]
    : "collect" ( "sampled" )? ( "detailed" )? "statistics" {bs.set(7)}?
    | version71IndexOption[bs]
    ;

// ---- CREATE FUNCTION ----

// A later version adds options of its own before these.
functionOption[db2::ClauseSet& bs]
    : version8FunctionOption[bs]
    ;

// Bits 39 to 44 as RoutineForms.hpp lists them; an unfenced function is thread-safe.
version8FunctionOption[db2::ClauseSet& bs]
    // NOT and PARAMETER STYLE begin older options too: the forms of this version come first.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_not && LA(2) == LITERAL_fenced }? "not" "fenced" {bs.set(18)}? {bs.forcedSet(42)}?
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_threadsafe }?
        "not" "threadsafe" { !bs.test(42) && bs.set(43) && bs.set(44) }?
      | "threadsafe" {bs.set(43)}?
      | "modifies" "sql" "data" {bs.set(20)}? {bs.forcedSet(30)}? {bs.set(41)}?
      | "inherit" "special" "registers" {bs.set(39)}?
      | { LA(2) == INTEGER }? "scratchpad" INTEGER {bs.set(22)}?
      | { LA(1) == LITERAL_parameter && LA(2) == LITERAL_style && LA(3) == LITERAL_sql }?
        "parameter" "style" "sql" {bs.set(40)}? {bs.set(15)}?
      | version71FunctionOption[bs]
      )
    ;

functionFormsCheck[db2::ClauseSet& bs]
    : { db2::checkVersion8FunctionForms(bs) }?
    ;

// ---- CREATE PROCEDURE ----

// Clause set: the bits of version 7.1, and 12 THREADSAFE or NOT THREADSAFE, 13 NOT
// FENCED, 14 NOT THREADSAFE.  An unfenced procedure is thread-safe.
procedureOption[db2::ClauseSet& bs]
    // NOT and PARAMETER STYLE begin older options too: the forms of this version come first.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_not && LA(2) == LITERAL_fenced }? "not" "fenced" {bs.set(6)}? {bs.forcedSet(13)}?
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_threadsafe }?
        "not" "threadsafe" { !bs.test(13) && bs.set(12) && bs.set(14) }?
      | "threadsafe" {bs.set(12)}?
      | { LA(1) == LITERAL_parameter && LA(2) == LITERAL_style && LA(3) == LITERAL_sql }?
        "parameter" "style" "sql" {bs.set(4)}?
      | version6ProcedureOption[bs]
      )
    ;

// Whether it runs in a thread of the database's own is an external procedure's choice.
sqlProcedureDefinition[db2::ClauseSet& bs]
    : { bs.check("0?1?????0?0??") }? sqlProcedureBody
    ;

// NOT FENCED after NOT THREADSAFE fails here (the other order fails at NOT THREADSAFE).
externalProcedureDefinition[db2::ClauseSet& bs]
    : { bs.check("0?????111??") && !(bs.test(13) && bs.test(14)) }?
    ;

// ---- GRANT and REVOKE ----

databasePrivilege
    : "create_not_fenced_routine" | "create_external_routine" | "quiesce_connect"
    | version71DatabasePrivilege
    ;

// ---- PREPARE, DESCRIBE and REFRESH TABLE ----

// A descriptor may receive the statement's output or its input.
prepareStatement
    : "prepare" statementName ( ( "output" )? "into" descriptorName )?
      ( "input" "into" descriptorName )?
      "from" variableReference
      { fireBreakdownEvent(db2::bd::Prepare); }
    ;

describeStatement
    : "describe"
      ( options { generateAmbigWarnings = false; } :  // INPUT before INTO names the statement
        { LA(1) != LITERAL_input || LA(2) != LITERAL_into }? ( "input" | "output" )
      )?
      statementName "into" descriptorName
      { fireBreakdownEvent(db2::bd::Describe); }
    ;

refreshTableStatement
    : "refresh" "table" tableName ( "incremental" | "not" "incremental" )?
    ;

// ---- Suggestions of this version ----

offerNickname
    : { suggest(db2::sg::Nickname); }
    ;

offerTableDesignator
    : { suggest(db2::sg::TableDesignator); }
    ;
