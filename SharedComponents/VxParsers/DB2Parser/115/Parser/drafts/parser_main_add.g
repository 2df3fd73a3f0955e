
// ---- Statement dispatch ----

// MERGE INTO and TRUNCATE begin the data changes of 11.5; both words may also label a
// compound statement, so the word after them decides.  FLUSH PACKAGE is version 8's.
statement
    : ( options { generateAmbigWarnings = false; } :  // the first word is told by the word after it
        { LA(1) == LITERAL_flush && LA(2) == LITERAL_package }? flushPackageCacheStatement
      | { LA(1) == LITERAL_merge && LA(2) == LITERAL_into }? mergeStatement
      | { LA(1) == LITERAL_truncate && LA(2) != COLON }? truncateStatement
      | version72Statement
      )
    ;
