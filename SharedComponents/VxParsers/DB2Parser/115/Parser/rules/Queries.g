// Queries of 11.5: a full select takes its own ORDER BY, OFFSET and FETCH (or LIMIT)
// wherever it stands in parentheses, set operators take DISTINCT and MINUS, a table is
// read as it was at a time (FOR SYSTEM_TIME, FOR BUSINESS_TIME), and the rows of a data
// change are read as a table.

// ---- SELECT ----

// The rows of the statement's own query are ordered and counted by its clauses; only an
// unordered query may be updated through its cursor.  The clauses of version 8 keep
// their suggestions.
selectStatementBody
{ bool ordered = false; }
    : { suggest(db2::sg::SelectValuesWithOpen); }
      ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        ( COMMA { suggest(db2::sg::TableName); }
          commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        )*
        { emitListEnd(); }
      )?
      fullSelect { ordered = LA(1) == LITERAL_order; } queryTail
      ( options { generateAmbigWarnings = false; } :  // FOR READ ONLY ends an ordered query, FOR UPDATE may end the others
        { ordered }?
        ( forReadOnlyClause[true] ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forReadOnlyClause[false] )?
        |
        )
      | ( forUpdateClause ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forUpdateClause )?
        |
        )
      )
      isolationClause concurrentAccessClause[true]
      { fireBreakdownEvent(db2::bd::Select); }
    ;

// A query's ORDER BY, then OFFSET, then FETCH FIRST or LIMIT.
queryTail
    : ( orderByClause )?
      ( offsetClause )?
      ( limitClause | fetchFirstClause )
    ;

// A query in parentheses ends in those clauses and its own isolation (WITH UR, ...).
parenQueryTail
    : queryTail isolationClause
    ;

// OFFSET n ROWS: the rows skipped before the first one returned.
offsetClause
    : "offset" expression ( "row" | "rows" )
    ;

// LIMIT n, LIMIT n OFFSET m, and LIMIT m, n (m rows skipped, n returned).
limitClause
    : "limit" expression ( ( COMMA | "offset" ) expression )?
    ;

// FETCH FIRST or NEXT, with a row count that may be any expression; ROW ONLY and ROWS
// ONLY need none.
fetchFirstClause
    : ( { suggest(db2::sg::First); } "fetch" ( "first" | "next" ) { suggestRowCount(); }
        ( { !((LA(1) == LITERAL_row || LA(1) == LITERAL_rows) && LA(2) == LITERAL_only) }? expression )?
        ( "row" | "rows" ) { suggest(db2::sg::Only); } "only" { suggest(db2::sg::ForOptimize); }
      )?
    ;

// UNION, EXCEPT and INTERSECT take ALL or DISTINCT; MINUS is EXCEPT.
fullSelect
    : queryTerm
      ( options { greedy = true; } :
        { suggest(db2::sg::ExceptIntersectUnion); }
        ( "union" | "except" | "intersect" | "minus" ) { suggest(db2::sg::All); }
        ( "all" | "distinct" )? { suggest(db2::sg::SelectValuesOpen); }
        queryTerm
      )*
    ;

// A query in parentheses orders and counts its own rows.
queryTerm
    : subselect
    | LPAREN fullSelect parenQueryTail RPAREN
    | valuesClause
    ;

// A query in parentheses is told from a parenthesised table reference by the query
// it holds; a table name alone in parentheses is no table reference.
tableReference
    : { clearSuggestionsUnlessEnd(); }
      // The parenthesised forms begin alike: the predicates decide, in the order written.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LPAREN && (LA(2) == LITERAL_select || LA(2) == LITERAL_values) }?
        singleTableReference joins
      // The trial is made only at a parenthesis: the rule after it begins with one.
      | ( LPAREN fullSelect parenQueryTail RPAREN ) => nestedTableExpression joins
      | { db2::lookahead::isTableNameThen(tokens(), 2, RPAREN) && LA(1) == LPAREN }? LPAREN {false}?
      | LPAREN tableReference RPAREN joins
      | singleTableReference joins
      )
    ;

nestedTableExpression
    : LPAREN fullSelect parenQueryTail RPAREN correlationClause
    ;

tableFunctionReference
    : (
        { db2::lookahead::isTableFunctionAhead(tokens()) }? LPAREN functionInvocation RPAREN correlationClause
      | LPAREN fullSelect parenQueryTail RPAREN correlationClause
      )
    ;

// The query of a common table expression may begin with common table expressions of
// its own.
commonTableExpression[bool offer]
    : { suggestOrClear(offer, db2::sg::TableName); } tableName
      { if (offer) suggest(db2::sg::OpenAs); }
      ( { emitListBegin(); } LPAREN { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaClose); }
        ( COMMA { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaClose); } )*
        RPAREN { emitListEnd(); }
      )?
      { suggest(db2::sg::As); } "as" { suggest(db2::sg::Open); } LPAREN { suggest(db2::sg::SelectValuesOpen); }
      ( "with" { emitListBegin(); }
        commonTableExpression[false] ( COMMA commonTableExpression[false] )*
        { emitListEnd(); }
      )?
      fullSelect parenQueryTail { suggest(db2::sg::Close); } RPAREN
    ;

// ---- Tables as they were ----

// A table or view, read as it stood at a time or over a period of system or business
// time, before its correlation name.
tableOrViewReference
    : (
        { (LA(1) == LITERAL_only || LA(1) == LITERAL_outer) && LA(2) == LPAREN }?
        ( "only" | "outer" ) LPAREN tableName RPAREN
      | tableName
      )
      { suggestAfterTableName(); }
      (
        { LA(1) == LITERAL_for && (LA(2) == LITERAL_system_time || LA(2) == LITERAL_business_time) }?
        ( options { greedy = true; } :
          { LA(1) == LITERAL_for && (LA(2) == LITERAL_system_time || LA(2) == LITERAL_business_time) }?
          periodSpecification
        )+
        periodCorrelation
      | { db2::lookahead::isJoinAhead(tokens()) || (LA(1) == LITERAL_on && !db2::lookahead::isCorrelationNameAhead(tokens())) }?
      | correlationClause
      )
      tableSample
    ;

// The name after a period, and the names of its columns.  A period ends in a value, so
// no column list may follow it without a name: the parenthesis would go on the value.
periodCorrelation
    // AS begins the name; a bare word is a name only where the predicate says so.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isJoinAhead(tokens()) || (LA(1) == LITERAL_on && !db2::lookahead::isCorrelationNameAhead(tokens())) }?
      | "as" identifier correlationColumns
      | { db2::lookahead::isCorrelationNameAhead(tokens()) }? identifier correlationColumns
      |
      )
    ;

correlationColumns
    : ( { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); } )?
    ;

periodSpecification
    : "for" ( "system_time" | "business_time" )
      ( "as" "of" expression
      | "from" expression "to" expression
      | "between" expression "and" expression
      )
    ;

// SET CURRENT TEMPORAL SYSTEM_TIME or BUSINESS_TIME: the time the session's queries
// read their tables at, or NULL for the present; the equals sign may be left out.
setCurrentTemporalStatement
    : "set" "current" "temporal" ( "system_time" | "business_time" ) ( EQUAL )?
      (
        { LA(1) == LITERAL_null }? "null"
      | expression
      )
      { fireBreakdownEvent(db2::bd::SetCurrentTemporal); }
    ;

// ---- Rows of a data change as a table ----

// FINAL TABLE, NEW TABLE and OLD TABLE read the rows an INSERT, UPDATE or DELETE
// leaves (or finds); LATERAL lets a nested query see the tables before it; XMLTABLE
// makes rows of the items an XQuery expression yields.
singleTableReference
    // TABLE and a parenthesis may also begin a name or a nested reference: the order written decides.
    : ( options { generateAmbigWarnings = false; } :
        { (LA(1) == LITERAL_final || LA(1) == LITERAL_new || LA(1) == LITERAL_old) &&
          LA(2) == LITERAL_table && LA(3) == LPAREN }?
        ( "final" | "new" | "old" ) "table" LPAREN dataChangeStatement RPAREN correlationClause
      | { LA(1) == LITERAL_lateral && LA(2) == LPAREN }? "lateral" nestedTableExpression
      | { LA(1) == LITERAL_unnest && LA(2) == LPAREN }? collectionDerivedTable
      | { LA(1) == LITERAL_xmltable && LA(2) == LPAREN }? xmlTableExpression correlationClause
      | "table" tableFunctionReference
      | nestedTableExpression
      | tableOrViewReference
      )
    ;

// Only the searched forms of UPDATE and DELETE change rows read as a table.  A trial
// (SELECT INTO's) runs no actions, so the form is known only when the rule runs for real.
dataChangeStatement
{ int type = 0; }
    : insertStatement
    | type = updateStatement { type == 1 || isGuessing() }?
    | type = deleteStatement { type == 1 || isGuessing() }?
    ;

// UNNEST (A, B) [WITH ORDINALITY]: the elements of arrays as the rows of a table.
collectionDerivedTable
    : "unnest" { emitListBegin(); } LPAREN expression ( COMMA expression )* RPAREN { emitListEnd(); }
      ( { LA(1) == LITERAL_with && LA(2) == LITERAL_ordinality }? "with" "ordinality" )?
      correlationClause
    ;

// ---- Joins ----

// CROSS JOIN takes no condition.
joins
    : ( options { greedy = true; } :
        { LA(1) == LITERAL_cross }? "cross" "join" tableReference
      | joinType tableReference "on" joinCondition
      )*
    ;

// ---- Select list ----

// A star may stand among the select items: SELECT A, *.
selectList
    : STAR { suggest(db2::sg::From); }
    | { emitListBegin(); } selectItem
      ( options { greedy = true; } :
        COMMA { suggest(db2::sg::ColumnExpr); }
        ( { LA(1) == STAR }? STAR { suggest(db2::sg::FromComma); } | selectItem )
      )*
      { emitListEnd(); }
    ;

// ---- ORDER BY ----

// Nulls are ordered first or last; ORDER OF a table reference orders as its query does.
sortKey
    : (
        { LA(1) == LITERAL_order && LA(2) == LITERAL_of }? "order" "of" tableName
      | expression { suggest(db2::sg::AscDescFetchForOptimizeComma); }
        ( ( "asc" | "desc" ) { suggest(db2::sg::FetchForOptimizeComma); } )?
        ( "nulls" ( "first" | "last" ) )?
      )
    ;

// ---- SELECT INTO ----

// The row may be chosen by ORDER BY, OFFSET and FETCH.
selectIntoStatement
{ bool whereFound = false; }
    : selectClause intoClause fromClause whereFound = whereClause[0]
      ( "group" "by" groupByClause )?
      ( "having" searchCondition[0] )?
      queryTail
      selectIntoLocks
      { fireBreakdownEvent(db2::bd::SelectInto); }
    ;

// The isolation of the row read and the waits for its locks.  The statement's start is
// marked where the trial of SELECT INTO read last, so nothing after the isolation's word
// is read unless the word after it goes on with the statement (the trial, which runs no
// actions, stops there as version 8's does).
selectIntoLocks
    : ( options { generateAmbigWarnings = false; } :  // WITH, then a word of the waits, or neither
        "with" { suggest(db2::sg::RrRsCsUr); }
        ( ( "rr" | "rs" ) { clearSuggestions(); if (isOneOfWordsNext({"use"}) && LA(2) == LITERAL_and) keptLocks(); }
        | ( "cs" | "ur" ) { clearSuggestions(); }
        )
        { if (isOneOfWordsNext({"skip", "wait", "use", "nowait"})) concurrentAccessClause(true); }
      | { LA(1) == LITERAL_skip || LA(1) == LITERAL_wait || LA(1) == LITERAL_use || LA(1) == LITERAL_nowait }?
        concurrentAccessClause[true]
      |
      )
    ;

keptLocks
    : "use" "and" "keep" ( "share" | "update" | "exclusive" ) "locks"
    ;
