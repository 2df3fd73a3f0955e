// The grammar of DB2 11.5 for Linux, UNIX and Windows: the grammar of version 8, with
// the numbering of its own vocabulary, and the forms 11.5 adds in the rule files beside
// it, each family in its own file.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CompiledRoutineForms.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB2115CPPParser extends DB28CPPParser;

options {
    importVocab = DB2115;
}

// ---- Statement dispatch ----

// The statements this version adds, each told by its first words, come before the
// dispatch of 7.2.  XQUERY begins a query written in XQuery.  MERGE INTO and TRUNCATE
// begin the data changes of 11.5; both words may also label a compound statement, so
// the word after them decides, as it does for TRANSFER OWNERSHIP.  SET CURRENT TEMPORAL
// is told from the SET forms of 8 by the characters after SET, before a token further
// is read: the marks of the other SET statements stay where 8 has them.  FLUSH PACKAGE
// is version 8's.  Modules, global variables and the types of SQL PL are told after
// CREATE, ALTER or DROP has been matched (rules/Definitions.g), for the same reason: a
// statement's start is marked where the lexer read last.
statement
    : ( options { generateAmbigWarnings = false; } :  // the first words tell the statement
        // A statement's keyword as the label of an inline compound statement is told
        // before any token after the keyword is read (see 7.2's isKeywordLabelAhead).
        { isKeywordLabelAhead() }? dynamicCompoundStatement
      | { LA(1) == LITERAL_flush && LA(2) == LITERAL_package }? flushPackageCacheStatement
      | { LA(1) == LITERAL_merge && LA(2) == LITERAL_into }? mergeStatement
      | { LA(1) == LITERAL_truncate && LA(2) != COLON }? truncateStatement
      | { LA(1) == LITERAL_set && isTwoWordsNext("current", "temporal") }?
        setCurrentTemporalStatement
      | { LA(1) == LITERAL_transfer && LA(2) == LITERAL_ownership }? transferOwnershipStatement
      | { LA(1) == LITERAL_audit && LA(2) != COLON }? auditStatement
        // Compiled SQL PL (rules/SqlPl.g).
      | { isCompiledCompoundAhead() }? compiledCompoundStatement
      | { LA(1) == LITERAL_xquery && LA(2) != COLON }? xqueryStatement
      | version72Statement
      )
    ;
