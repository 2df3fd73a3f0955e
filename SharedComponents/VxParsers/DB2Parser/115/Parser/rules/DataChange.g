// Data change of 11.5: MERGE and TRUNCATE; INSERT, UPDATE and DELETE on a query's
// rows, with columns of their own (INCLUDE) and over a period of business time; the
// locks a statement keeps and how it meets rows others hold locked.

// ---- MERGE ----

// The target, the source it is matched against, and one or more WHEN clauses, each
// doing one thing to the rows it matches (or does not).  A failed count (of an INSERT
// row or a row of SET) keeps its own message, as in INSERT and UPDATE.
mergeStatement
    : "merge" "into" mergeTarget
      "using" tableReference "on" searchCondition[0]
      ( mergeWhen )+
      ( "else" "ignore" )?
      isolationClause
      { fireBreakdownEvent(db2::bd::Merge); }
    ;

mergeTarget
    : (
        { LA(1) == LPAREN }? LPAREN fullSelect queryTail RPAREN
      | tableName
      )
      // USING ends the target; any other name is its correlation name.
      ( options { generateAmbigWarnings = false; } :
        "as" identifier
      | { isNameAt(1) && LA(1) != LITERAL_using }? identifier
      |
      )
      (
        { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
      )?
    ;

mergeWhen
    : "when"
      ( "matched" ( "and" searchCondition[0] )? "then"
        ( "update" ( portionClause )? "set" setClauseList
        | "delete" ( portionClause )?
        | mergeSignal
        )
      | "not" "matched" ( "and" searchCondition[0] )? "then"
        ( mergeInsert
        | mergeSignal
        )
      )
    ;

// The columns may be named; each row holds as many values as they are.
mergeInsert
{ int numColumnNames = 0; }
    : "insert"
      ( { emitListBegin(); } LPAREN identifier { increment(numColumnNames) }?
        ( COMMA identifier { increment(numColumnNames) }? )*
        RPAREN { emitListEnd(); }
      )?
      "values" { emitListBegin(); } insertRow[numColumnNames]
      ( COMMA insertRow[numColumnNames] )*
      { emitListEnd(); }
    ;

mergeSignal
    : "signal" "sqlstate" ( "value" )? sqlState
      ( "set" "message_text" EQUAL expression
      | LPAREN expression RPAREN
      )?
    ;

// ---- TRUNCATE ----

// The table is emptied at once, its storage dropped or kept, its delete triggers
// refused or passed by.
truncateStatement
    : "truncate" ( options { generateAmbigWarnings = false; } :  // TABLE before a name is the keyword
        { LA(1) == LITERAL_table && isNameAt(2) }? "table"
      )?
      tableName
      ( ( "drop" | "reuse" ) "storage" )?
      ( ( "restrict" "when" | "ignore" ) "delete" { isWordAt(1, "triggers") }? identifier )?
      ( "continue" "identity" )?
      "immediate"
      { fireBreakdownEvent(db2::bd::Truncate); }
    ;

// ---- INSERT, UPDATE and DELETE ----

// The target may be a query's rows.
insertStatementBody
    : "insert" { suggest(db2::sg::Into); } "into" { suggest(db2::sg::TableName); }
      (
        { LA(1) == LPAREN }? LPAREN fullSelect queryTail RPAREN
      | tableName
      )
      { suggest(db2::sg::OpenValuesSelectWith); }
      insertSource isolationClause
      { fireBreakdownEvent(db2::bd::Insert); }
    ;

// Columns of the statement's own (INCLUDE) follow the column list.
insertSource
{ int numColumnNames = 0; }
    : (
        { db2::lookahead::isInsertColumnListAhead(tokens()) }?
        { emitListBegin(); } LPAREN { suggest(db2::sg::ColumnList); }
        identifier { increment(numColumnNames) }? { suggest(db2::sg::CommaClose); }
        ( COMMA { suggest(db2::sg::ColumnName); } identifier { increment(numColumnNames) }?
          { suggest(db2::sg::CommaClose); }
        )*
        RPAREN { emitListEnd(); } { suggest(db2::sg::ValuesSelectWithOpen); }
      )?
      ( { LA(1) == LITERAL_include && LA(2) == LPAREN }? includeColumns )?
      ( options { generateAmbigWarnings = false; } : // VALUES is taken as rows, as a query would end at them
        insertValues[numColumnNames]
      | insertQuery
      )
    ;

// The query orders and counts its rows.
insertQuery
    : ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        ( COMMA { suggest(db2::sg::TableName); }
          commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        )*
        { emitListEnd(); }
      )?
      fullSelect queryTail
    ;

// INCLUDE (C INTEGER, ...): columns that only the rows read from the statement hold.
includeColumns
    : "include" { emitListBegin(); } LPAREN includeColumn ( COMMA includeColumn )* RPAREN { emitListEnd(); }
    ;

includeColumn
    : columnName dataType
    ;

// The searched forms change the rows of a period of business time alone, and may
// pass by the rows others hold locked.
updateStatementBody returns [int type]
{ type = 0; bool period = false; }
    : "update" { suggest(db2::sg::TableName); } period = changeTarget { type = 1; }
      { suggest(db2::sg::SetAsCorrelationName); }
      (
        { LA(1) == LITERAL_set }? "set" { suggest(db2::sg::ColumnNameOpen); }
        setClauseList
        // The period decides: with one only the searched form exists.
        ( options { generateAmbigWarnings = false; } :
          { period }? ( "where" { suggest(db2::sg::Condition); } searchCondition[-1] )?
        | type = updateWhere
        )
      | { LA(1) == LITERAL_include && LA(2) == LPAREN }? includeColumns
        "set" setClauseList ( "where" searchCondition[-1] )?
      | { LA(1) == LITERAL_as }? "as" { suggest(db2::sg::CorrelationName); } updateCorrelation
      | updateCorrelation
      )
      isolationClause concurrentAccessClause[type == 1]
      { fireBreakdownEvent(db2::bd::Update); }
    ;

// ONLY (T) leaves the subtables alone; a query's rows may be changed too; FOR PORTION
// OF BUSINESS_TIME changes a period of the rows (true then), in the searched forms only.
changeTarget returns [bool period]
{ period = false; }
    : (
        { LA(1) == LITERAL_only && LA(2) == LPAREN }? "only" LPAREN tableName RPAREN
      | { LA(1) == LPAREN }? LPAREN fullSelect queryTail RPAREN
      | tableName
      )
      ( { LA(1) == LITERAL_for && LA(2) == LITERAL_portion }? portionClause { period = true; } )?
    ;

portionClause
    : "for" "portion" "of" "business_time" "from" expression "to" expression
    ;

// The correlation name may name the columns, and INCLUDE columns follow it.
updateCorrelation
    : identifier correlationColumns
      ( { LA(1) == LITERAL_include && LA(2) == LPAREN }? includeColumns )?
      { suggest(db2::sg::Set); } "set" { suggest(db2::sg::ColumnNameOpen); } setClauseList
      ( "where" { suggest(db2::sg::Condition); } searchCondition[-1] )?
    ;

// INCLUDE columns, and SET of their values, before WHERE.
deleteStatement returns [int type]
{ type = 0; bool period = false; }
    : "delete" { suggest(db2::sg::From); } "from" { suggest(db2::sg::TableName); } period = changeTarget { type = 1; }
      { suggest(db2::sg::WhereAsCorrelationName); }
      (
        { LA(1) == LITERAL_where }? "where" { suggest(db2::sg::ConditionCurrent); }
        (
          { !period && db2::lookahead::isPositionedWhereAhead(tokens()) }?
          "current" { suggest(db2::sg::Of); } "of" { suggest(db2::sg::CursorName); } cursorName
          { clearSuggestions(); } { type = 2; }
        | searchCondition[-1]
        )
      | { db2::lookahead::isDeleteExtraAhead(tokens()) }? deleteExtras ( "where" searchCondition[-1] )?
      | { db2::lookahead::isAsCorrelationAhead(tokens()) }? "as" { suggest(db2::sg::CorrelationName); }
        deleteCorrelation
      | { isNameAt(1) && !db2::lookahead::isIsolationAhead(tokens()) &&
          !db2::lookahead::isConcurrentAccessAhead(tokens()) }?
        deleteCorrelation
      |
      )
      isolationClause concurrentAccessClause[type == 1]
      { fireBreakdownEvent(db2::bd::Delete); }
    ;

deleteCorrelation
    : identifier correlationColumns { suggest(db2::sg::Where); }
      deleteExtras
      ( "where" { suggest(db2::sg::Condition); } searchCondition[-1] )?
    ;

// INCLUDE (...) and SET before WHERE; SET followed by a name and = or a parenthesis.
deleteExtras
    : ( { LA(1) == LITERAL_include }? includeColumns )?
      ( { LA(1) == LITERAL_set }? "set" assignmentList )?
    ;

// ---- Isolation and locks ----

// RR and RS may name the locks they keep: USE AND KEEP SHARE, UPDATE or EXCLUSIVE LOCKS.
isolationClause
    : ( "with" { suggest(db2::sg::RrRsCsUr); }
        ( ( "rr" | "rs" ) { clearSuggestions(); }
          ( { LA(2) == LITERAL_and }? "use" "and" "keep" ( "share" | "update" | "exclusive" ) "locks" )?
        | ( "cs" | "ur" ) { clearSuggestions(); }
        )
      )?
    ;

// Rows others hold locked are passed by, read as last committed or waited for; NOWAIT
// and WAIT n bound the wait for a lock.  A statement that changes the row under a cursor
// takes none of them.
concurrentAccessClause[bool taken]
    : ( { taken && LA(1) == LITERAL_skip }? "skip" "locked" "data"
      | { taken && LA(1) == LITERAL_wait && LA(2) == LITERAL_for }? "wait" "for" "outcome"
      | { taken && LA(1) == LITERAL_use && isWordAt(2, "currently") }?
        "use" ID { isWordAt(1, "committed") }? ID
      |
      )
      ( { taken }? "nowait"
      | { taken }? "wait" ( MINUS )? INTEGER
      |
      )
    ;
