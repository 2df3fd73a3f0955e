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

// ---- CREATE TABLESPACE ----

tablespaceKind
    : ( "regular" | "long" | "large" | "temporary" )?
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

// ---- GRANT and REVOKE ----

databasePrivilege
    : "bindadd" | "connect" | "createtab" | "create_not_fenced" | "implicit_schema" | "dbadm"
    | "load" | "create_not_fenced_routine" | "quiesce_connect"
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
