// Data-change and cursor statements: INSERT, UPDATE, DELETE, the assignments of SET
// and of trigger bodies, DECLARE CURSOR, OPEN, FETCH and CLOSE.
//
// The column counts of INSERT rows and of row assignments are kept in counters that
// the grammar changes through predicates, so that a count that does not match fails
// like any other check (while guessing too).

// ---- INSERT ----

// A failed count is reported as an error of the statement, at its first token.
insertStatement
{ RulePosition at = rulePosition(); }
    : insertStatementBody
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Insert statement", at); }

insertStatementBody
    : "insert" { suggest(db2::sg::Into); } "into" { suggest(db2::sg::TableName); } tableName
      { suggest(db2::sg::OpenValuesSelectWith); }
      insertSource isolationClause
      { fireBreakdownEvent(db2::bd::Insert); }
    ;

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
      ( options { generateAmbigWarnings = false; } : // VALUES is taken as rows, as a query would end at them
        insertValues[numColumnNames]
      | insertQuery
      )
    ;

insertValues[int numDeclaredColumns]
    : "values" { emitListBegin(); }
      { suggest(db2::sg::ExpressionNullDefaultOpen); } insertRow[numDeclaredColumns]
      ( COMMA { suggest(db2::sg::ExpressionNullDefaultOpen); } insertRow[numDeclaredColumns] )*
      { emitListEnd(); }
    ;

// A row holds as many values as the column list names, or any number without one.
// (A + 1) * 2 and (SELECT ...) are single values, not rows.
insertRow[int numDeclaredColumns]
{ int numInsertColumns = 0; }
    : (
        { db2::lookahead::isValueRowAhead(tokens()) }? { emitListBegin(); }
        LPAREN { suggest(db2::sg::ExpressionNullDefault); }
        changeValue { increment(numInsertColumns) }? { suggest(db2::sg::CloseComma); }
        ( COMMA { suggest(db2::sg::ExpressionNullDefault); }
          changeValue { increment(numInsertColumns) }? { suggest(db2::sg::CloseComma); }
        )*
        RPAREN { emitListEnd(); }
      | changeValue { assign(numInsertColumns, 1) }?
      )
      { (numDeclaredColumns == numInsertColumns) || ((numDeclaredColumns-numInsertColumns) == (0-numInsertColumns)) }?
      { suggest(db2::sg::Comma); }
    ;

// A query's rows are not counted.
insertQuery
    : ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        ( COMMA { suggest(db2::sg::TableName); }
          commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        )*
        { emitListEnd(); }
      )?
      fullSelect
    ;

// ---- UPDATE ----

// A failed count is reported as an error of the statement, at its first token.
// The result is 1 for the searched form and 2 for the positioned one.
updateStatement returns [int type]
{ RulePosition at = rulePosition(); type = 0; }
    : type = updateStatementBody
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Update statement", at); }

updateStatementBody returns [int type]
{ type = 0; }
    : "update" { suggest(db2::sg::TableName); } updateTarget { type = 1; }
      { suggest(db2::sg::SetAsCorrelationName); }
      (
        { LA(1) == LITERAL_set }? "set" { suggest(db2::sg::ColumnNameOpen); }
        setClauseList type = updateWhere
      | { LA(1) == LITERAL_as }? "as" { suggest(db2::sg::CorrelationName); } updateCorrelation
      | updateCorrelation
      )
      isolationClause
      { fireBreakdownEvent(db2::bd::Update); }
    ;

// ONLY (T) leaves the subtables alone.
updateTarget
    : (
        { LA(1) == LITERAL_only && LA(2) == LPAREN }? "only" LPAREN tableName RPAREN
      | tableName
      )
    ;

// With a correlation name only the searched form exists.
updateCorrelation
    : identifier { suggest(db2::sg::Set); } "set" { suggest(db2::sg::ColumnNameOpen); } setClauseList
      ( "where" { suggest(db2::sg::Condition); } searchCondition[-1] )?
    ;

updateWhere returns [int type]
{ type = 0; }
    : { type = 1; }
      ( "where" { suggest(db2::sg::ConditionCurrent); }
        (
          { db2::lookahead::isPositionedWhereAhead(tokens()) }?
          "current" { suggest(db2::sg::Of); } "of" { suggest(db2::sg::CursorName); } cursorName
          { clearSuggestions(); } { type = 2; }
        | searchCondition[-1]
        )
      )?
    ;

setClauseList
    : setClause ( COMMA { suggest(db2::sg::ColumnNameOpen); } setClause )*
    ;

// A row of values has as many values as the row of columns; a query is not counted.
setClause
{ int numColumnNames = 0; }
    : LPAREN { suggest(db2::sg::ColumnName); }
      columnName { increment(numColumnNames) }? { suggest(db2::sg::CommaClose); }
      ( COMMA { suggest(db2::sg::ColumnName); } columnName { increment(numColumnNames) }?
        { suggest(db2::sg::CommaClose); }
      )*
      RPAREN { suggest(db2::sg::Equals); } EQUAL { suggest(db2::sg::Open); }
      LPAREN { suggest(db2::sg::FullselectExpressionNullDefault); }
      (
        { db2::lookahead::isRowQueryAhead(tokens()) }? fullSelect {assign(numColumnNames,0)}?
      | changeValue {decrement(numColumnNames)}? { suggest(db2::sg::CommaClose); }
        ( COMMA { suggest(db2::sg::ExpressionNullDefault); }
          changeValue {decrement(numColumnNames)}? { suggest(db2::sg::CommaClose); }
        )*
      )
      RPAREN { numColumnNames==0 }? { suggest(db2::sg::CommaWhere); }
    | columnName { suggest(db2::sg::Equals); } EQUAL { suggest(db2::sg::ExpressionNullDefault); }
      changeValue { suggest(db2::sg::CommaWhere); }
    ;

// ---- DELETE ----

// The result is 1 for the searched form and 2 for the positioned one.
deleteStatement returns [int type]
{ type = 0; }
    : "delete" { suggest(db2::sg::From); } "from" { suggest(db2::sg::TableName); } updateTarget { type = 1; }
      { suggest(db2::sg::WhereAsCorrelationName); }
      (
        { LA(1) == LITERAL_where }? "where" { suggest(db2::sg::ConditionCurrent); }
        (
          { db2::lookahead::isPositionedWhereAhead(tokens()) }?
          "current" { suggest(db2::sg::Of); } "of" { suggest(db2::sg::CursorName); } cursorName
          { clearSuggestions(); } { type = 2; }
        | searchCondition[-1]
        )
      | { db2::lookahead::isAsCorrelationAhead(tokens()) }? "as" { suggest(db2::sg::CorrelationName); }
        deleteCorrelation
      | { isNameAt(1) && !db2::lookahead::isIsolationAhead(tokens()) }? deleteCorrelation
      |
      )
      isolationClause
      { fireBreakdownEvent(db2::bd::Delete); }
    ;

// With a correlation name only the searched form exists.
deleteCorrelation
    : identifier { suggest(db2::sg::Where); }
      ( "where" { suggest(db2::sg::Condition); } searchCondition[-1] )?
    ;

// ---- Isolation level ----

// The later versions let a query or a data change name the isolation level it runs at.
isolationClause
    :
    ;

// ---- Assignments (SET, trigger bodies) ----

assignmentList
    : assignment ( COMMA assignment )*
    ;

// Only the row of targets opens with a parenthesis.
assignment
    : (
        { LA(1) != LPAREN }? singleAssignment
      | multipleAssignment
      )
    ;

singleAssignment
    : assignmentTarget EQUAL changeValue
    ;

// N.A and N.A.B: the qualifier is told by its DOT.
assignmentTarget
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      columnName
    ;

// A row of values has as many values as the row of targets; a query is not counted.
multipleAssignment
{ int numColumnNames = 0; }
    : LPAREN assignmentTarget { increment(numColumnNames) }?
      ( COMMA assignmentTarget { increment(numColumnNames) }? )*
      RPAREN EQUAL LPAREN
      (
        { db2::lookahead::isRowQueryAhead(tokens()) }? fullSelect {assign(numColumnNames,0)}?
      | changeValue { decrement( numColumnNames ) }?
        ( COMMA changeValue { decrement( numColumnNames ) }? )*
      )
      RPAREN { numColumnNames==0 }?
    ;

// ---- Values of INSERT and UPDATE ----

// DEFAULT and NULL are values of their own; DEFAULT (...) calls a function.
changeValue
    : (
        { LA(1) == LITERAL_default && LA(2) == LPAREN }? expression
      | { LA(1) == LITERAL_null }? "null"
      | { LA(1) == LITERAL_default }? "default"
      | expression
      )
    ;

// ---- DECLARE CURSOR ----

declareStatement
    : "declare" declareCursor
    ;

declareCursor
    : { suggest(db2::sg::CursorName); } cursorName "cursor" { suggest(db2::sg::WithFor); }
      (
        { LA(1) == LITERAL_with && LA(2) == LITERAL_hold }? "with" "hold" { suggest(db2::sg::WithFor); }
      )?
      ( "with" "return" { suggest(db2::sg::For); } )?
      "for"
      (
        { db2::lookahead::isCursorQueryAhead(tokens()) }? selectStatement
      | statementName
      )
      { fireBreakdownEvent(db2::bd::Declare); }
    ;

// ---- OPEN, FETCH and CLOSE ----

openStatement
    : "open" { suggest(db2::sg::CursorName); } cursorName ( usingClause )?
      { fireBreakdownEvent(db2::bd::Open); }
    ;

usingClause
    : "using"
      ( options { generateAmbigWarnings = false; } :  // DESCRIPTOR is the keyword, never a variable of an SQL body
        "descriptor" descriptorName
      | variableReference ( COMMA variableReference )*
      )
    ;

fetchStatement
    : "fetch" { suggest(db2::sg::FromCursorName); }
      (
        { db2::lookahead::isFetchFromAhead(tokens()) }? "from" { suggest(db2::sg::CursorName); }
      )?
      cursorName { suggest(db2::sg::Into); }
      ( "into" variableReference ( COMMA variableReference )*
      | "using" "descriptor" descriptorName
      )
      { fireBreakdownEvent(db2::bd::Fetch); }
    ;

closeStatement
    : "close" { suggest(db2::sg::CursorName); } cursorName ( "with" "release" )?
      { fireBreakdownEvent(db2::bd::Close); }
    ;
