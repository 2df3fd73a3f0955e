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

// This version tries its statements in one fixed order, those that need a trial first;
// the order matters only between statements that begin with the same word, and for
// those the dispatch of the version before it already has it.
statement
    : version72Statement
    ;

// A dynamic compound statement begins with BEGIN (but not BEGIN DECLARE SECTION or
// BEGIN COMPOUND), or with its label; the look-ahead tells them from the other
// statements that begin with BEGIN or with a name.
version72Statement
    : ( options { generateAmbigWarnings = false; } :  // BEGIN and a label before BEGIN are told by look-ahead
        { db2::lookahead::isDynamicCompoundAhead(tokens()) || isKeywordLabelAhead() }? dynamicCompoundStatement
      | version71Statement
      )
    ;

// A statement's keyword labels a compound statement too (update: BEGIN ATOMIC).  The
// characters after the keyword tell, before a token further is read: the marks of a
// statement stand where the lexer read last, so the other statements must not read
// further than they did.
isKeywordLabelAhead returns [bool ahead]
{ ahead = keywordSets().keywordStatementStart.contains(LA(1)) &&
          isColonBeginNext() && LA(2) == COLON && LA(3) == LITERAL_begin; }
    :
    ;

// ---- Dynamic compound statement ----

// BEGIN ATOMIC, the statements of an SQL body each ended by a semicolon, END; an end
// label only after a label at the start.
dynamicCompoundStatement
{ RulePosition at = rulePosition(); int hasALabel = 0; }
    : { fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); }
      ( options { generateAmbigWarnings = false; } :  // a name before a colon is the label
        { db2::lookahead::isStatementLabelAhead(tokens()) }?
        statementLabel COLON { assign(hasALabel,1) }?
      )?
      atomicBlock[hasALabel]
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Dynamic Compound statement", at); }

atomicBlock[int hasALabel]
    : "begin" "atomic" { emitBlockBegin(); enterCompound(); enterSqlBody(); }
      sqlDeclarations
      ( options { greedy = true; } :
        { db2::lookahead::isSqlProcedureStatementStart(tokens()) }? sqlProcedureStatement SEMICOLON
      )*
      { leaveSqlBody(); leaveCompound(); emitBlockEnd(); }
      "end"
      ( options { generateAmbigWarnings = false; } :  // a name after END is the label
        { isNameAt(1) }? statementLabel { hasALabel == 1 }?
      )?
    ;

// ---- SQL function and method bodies ----

// A function or method answers from a dynamic compound statement that ends in RETURN,
// or from a single RETURN.
sqlRoutineBody
    : atomicBlock[0]
    | version71SqlRoutineBody
    ;

// ---- CREATE, ALTER and DROP SEQUENCE ----

// The kinds of object this version adds come before those of the version before it; a
// later version hands on to these.
createObject
    : version72CreateObject
    ;

version72CreateObject
    : "sequence" createSequence { fireBreakdownEvent(db2::bd::CreateSequence); }
    | version71CreateObject
    ;

alterObject
    : version72AlterObject
    ;

version72AlterObject
    : "sequence" alterSequence { fireBreakdownEvent(db2::bd::AlterSequence); }
    | version71AlterObject
    ;

dropObject
    : version72DropObject
    ;

version72DropObject
    : "sequence" sequenceName { fireBreakdownEvent(db2::bd::DropSequence); }
    | version71DropObject
    ;

sequenceName
    : schemaQualifiedName
    ;

// Each clause at most once, in any order.
createSequence
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : sequenceName ( "as" dataType { bs.set(0) }? )?
      ( sequenceClause[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Sequence statement", at); }

sequenceClause[db2::ClauseSet& bs]
    : "start" "with" signedNumber { bs.set(1) }?
    | "increment" "by" signedNumber { bs.set(2) }?
    | ( "minvalue" signedNumber | "nominvalue" ) { bs.set(3) }?
    | ( "maxvalue" signedNumber | "nomaxvalue" ) { bs.set(4) }?
    | ( "cycle" | "nocycle" ) { bs.set(5) }?
    | ( "cache" INTEGER | "nocache" ) { bs.set(6) }?
    | ( "order" | "noorder" ) { bs.set(7) }?
    | "no"
      ( "minvalue" { bs.set(3) }?
      | "maxvalue" { bs.set(4) }?
      | "cycle" { bs.set(5) }?
      | "cache" { bs.set(6) }?
      | "order" { bs.set(7) }?
      )
    ;

// Any number of changes, repeats too.
alterSequence
    : sequenceName ( alterSequenceClause )*
    ;

alterSequenceClause
    : "restart" ( "with" signedNumber )?
    | "increment" "by" signedNumber
    | "minvalue" signedNumber
    | "maxvalue" signedNumber
    | "cycle"
    | "cache" INTEGER
    | "order"
    | "no" ( "minvalue" | "maxvalue" | "cycle" | "cache" | "order" )
    | "nominvalue"
    | "nomaxvalue"
    | "nocycle"
    | "nocache"
    | "noorder"
    ;

// ---- CREATE METHOD and CREATE FUNCTION ----

// From this version on a method's body is no statement kind of its own.
createMethodStatement
    : createMethod
    ;

functionFormsCheck[db2::ClauseSet& bs]
    : { db2::checkVersion72FunctionForms(bs) }?
    ;

// ---- SET ENCRYPTION PASSWORD ----

setForm
    : version72SetForm
    ;

version72SetForm
    // ENCRYPTION also names a special register to assign: the predicate takes the
    // password form only when PASSWORD follows.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_encryption && LA(2) == LITERAL_password }?
        "encryption" "password" { fireBreakdownEvent(db2::bd::SetEncryptionPassword); }
        ( EQUAL )? ( LITERAL | hostVariable )
        { fireBreakdownEvent(db2::bd::SetEncryptionPasswordString); }
      | version71SetForm
      )
    ;

// From this version on an assignment names no statement kind of its own.
setAssignment
    : assignmentList
    ;

// ---- GRANT ----

// The use of a sequence is granted; it is not revoked by this version's REVOKE.
privileges[bool grant]
    : version72Privileges[grant]
    ;

version72Privileges[bool grant]
    : { grant }? "usage" "on" "sequence" sequenceName grantees[grant] withGrantOption[grant]
    | version71Privileges[grant]
    ;

// ---- Sequence values ----

// Later versions add forms of their own before those of this one.
primary
    : version72Primary
    ;

version72Primary
    // NEXTVAL, PREVVAL, NEXT and PREVIOUS also name columns: the predicate takes them as
    // a sequence's value only before FOR (or VALUE FOR).
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isSequenceValueAhead(tokens()) }? sequenceValue
      | version71Primary
      )
    ;

sequenceValue
    : ( "nextval" | "prevval" | ( "next" | "previous" ) "value" ) "for" sequenceName
    ;

// ---- SELECT ----

// From this version on a failed check inside a query reaches the statement loop with
// its own message.
selectStatement
    : selectStatementBody
    ;

// ---- INSERT and UPDATE ----

// From this version on a failed count reaches the statement loop with its own message.
insertStatement
    : insertStatementBody
    ;

updateStatement returns [int type]
{ type = 0; }
    : type = updateStatementBody
    ;

// ---- Isolation level of INSERT, UPDATE and DELETE ----

isolationClause
    : ( "with" { suggest(db2::sg::RrRsCsUr); } ( "rr" | "rs" | "cs" | "ur" ) { clearSuggestions(); } )?
    ;
