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
    : "insert" { suggest({"into "}); } "into" { suggest({"<tableName> "}); } tableName
      { suggest({"( ", "values ", "select ", "with "}); }
      insertSource isolationClause
      { fireBreakdownEvent(db2::bd::Insert); }
    ;

insertSource
{ int numColumnNames = 0; }
    : (
        { db2::lookahead::isInsertColumnListAhead(tokens()) }?
        { emitListBegin(); } LPAREN { suggest({"<columnList> "}); }
        identifier { increment(numColumnNames) }? { suggest({", ", ") "}); }
        ( COMMA { suggest({"<columnName> "}); } identifier { increment(numColumnNames) }?
          { suggest({", ", ") "}); }
        )*
        RPAREN { emitListEnd(); } { suggest({"values ", "select ", "with ", "( "}); }
      )?
      ( options { generateAmbigWarnings = false; } : // VALUES is taken as rows, as a query would end at them
        insertValues[numColumnNames]
      | insertQuery
      )
    ;

insertValues[int numDeclaredColumns]
    : "values" { emitListBegin(); }
      { suggest({"<expression> ", "null ", "default ", "( "}); } insertRow[numDeclaredColumns]
      ( COMMA { suggest({"<expression> ", "null ", "default ", "( "}); } insertRow[numDeclaredColumns] )*
      { emitListEnd(); }
    ;

// A row holds as many values as the column list names, or any number without one.
// (A + 1) * 2 and (SELECT ...) are single values, not rows.
insertRow[int numDeclaredColumns]
{ int numInsertColumns = 0; }
    : (
        { isValueRowAhead() }? { emitListBegin(); }
        LPAREN { suggest({"<expression> ", "null ", "default "}); }
        changeValue { increment(numInsertColumns) }? { suggest({") ", ", "}); }
        ( COMMA { suggest({"<expression> ", "null ", "default "}); }
          changeValue { increment(numInsertColumns) }? { suggest({") ", ", "}); }
        )*
        RPAREN { emitListEnd(); }
      | changeValue { assign(numInsertColumns, 1) }?
      )
      { (numDeclaredColumns == numInsertColumns) || ((numDeclaredColumns-numInsertColumns) == (0-numInsertColumns)) }?
      { suggest({", "}); }
    ;

// A query's rows are not counted.
insertQuery
    : ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
        ( COMMA { suggest({"<tableName> "}); }
          commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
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
    : "update" { suggest({"<tableName> "}); } updateTarget { type = 1; }
      { suggest({"set ", "as ", "<correlationName> "}); }
      (
        { LA(1) == LITERAL_set }? "set" { suggest({"<columnName> ", "( "}); }
        setClauseList type = updateWhere
      | { LA(1) == LITERAL_as }? "as" { suggest({"<correlationName> "}); } updateCorrelation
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
    : identifier { suggest({"set "}); } "set" { suggest({"<columnName> ", "( "}); } setClauseList
      ( "where" { suggest({"<condition> "}); } searchCondition[-1] )?
    ;

updateWhere returns [int type]
{ type = 0; }
    : { type = 1; }
      ( "where" { suggest({"<condition> ", "current "}); }
        (
          { db2::lookahead::isPositionedWhereAhead(tokens()) }?
          "current" { suggest({"of "}); } "of" { suggest({"<cursorName> "}); } cursorName
          { clearSuggestions(); } { type = 2; }
        | searchCondition[-1]
        )
      )?
    ;

setClauseList
    : setClause ( COMMA { suggest({"<columnName> ", "( "}); } setClause )*
    ;

// A row of values has as many values as the row of columns; a query is not counted.
setClause
{ int numColumnNames = 0; }
    : LPAREN { suggest({"<columnName> "}); }
      columnName { increment(numColumnNames) }? { suggest({", ", ") "}); }
      ( COMMA { suggest({"<columnName> "}); } columnName { increment(numColumnNames) }?
        { suggest({", ", ") "}); }
      )*
      RPAREN { suggest({"= "}); } EQUAL { suggest({"( "}); }
      LPAREN { suggest({"<fullselect> ", "<expression> ", "null ", "default "}); }
      (
        { db2::lookahead::isRowQueryAhead(tokens()) }? fullSelect {assign(numColumnNames,0)}?
      | changeValue {decrement(numColumnNames)}? { suggest({", ", ") "}); }
        ( COMMA { suggest({"<expression> ", "null ", "default "}); }
          changeValue {decrement(numColumnNames)}? { suggest({", ", ") "}); }
        )*
      )
      RPAREN { numColumnNames==0 }? { suggest({", ", "where "}); }
    | columnName { suggest({"= "}); } EQUAL { suggest({"<expression> ", "null ", "default "}); }
      changeValue { suggest({", ", "where "}); }
    ;

// ---- DELETE ----

// The result is 1 for the searched form and 2 for the positioned one.
deleteStatement returns [int type]
{ type = 0; }
    : "delete" { suggest({"from "}); } "from" { suggest({"<tableName> "}); } updateTarget { type = 1; }
      { suggest({"where ", "as ", "<correlationName> "}); }
      (
        { LA(1) == LITERAL_where }? "where" { suggest({"<condition> ", "current "}); }
        (
          { db2::lookahead::isPositionedWhereAhead(tokens()) }?
          "current" { suggest({"of "}); } "of" { suggest({"<cursorName> "}); } cursorName
          { clearSuggestions(); } { type = 2; }
        | searchCondition[-1]
        )
      | { db2::lookahead::isAsCorrelationAhead(tokens()) }? "as" { suggest({"<correlationName> "}); }
        deleteCorrelation
      | { isNameAt(1) && !db2::lookahead::isIsolationAhead(tokens()) }? deleteCorrelation
      |
      )
      isolationClause
      { fireBreakdownEvent(db2::bd::Delete); }
    ;

// With a correlation name only the searched form exists.
deleteCorrelation
    : identifier { suggest({"where "}); }
      ( "where" { suggest({"<condition> "}); } searchCondition[-1] )?
    ;

// ---- Isolation level ----

// The later versions let a data change name the isolation level it runs at.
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
    : { suggest({"<cursorName> "}); } cursorName "cursor" { suggest({"with ", "for "}); }
      (
        { LA(1) == LITERAL_with && LA(2) == LITERAL_hold }? "with" "hold" { suggest({"with ", "for "}); }
      )?
      ( "with" "return" { suggest({"for "}); } )?
      "for"
      (
        { db2::lookahead::isCursorQueryAhead(tokens()) }? selectStatement
      | statementName
      )
      { fireBreakdownEvent(db2::bd::Declare); }
    ;

// ---- OPEN, FETCH and CLOSE ----

openStatement
    : "open" { suggest({"<cursorName> "}); } cursorName ( usingClause )?
      { fireBreakdownEvent(db2::bd::Open); }
    ;

usingClause
    : "using"
      ( "descriptor" descriptorName
      | hostVariable ( COMMA hostVariable )*
      )
    ;

fetchStatement
    : "fetch" { suggest({"from ", "<cursorName> "}); }
      (
        { db2::lookahead::isFetchFromAhead(tokens()) }? "from" { suggest({"<cursorName> "}); }
      )?
      cursorName { suggest({"into "}); }
      ( "into" hostVariable ( COMMA hostVariable )*
      | "using" "descriptor" descriptorName
      )
      { fireBreakdownEvent(db2::bd::Fetch); }
    ;

closeStatement
    : "close" { suggest({"<cursorName> "}); } cursorName ( "with" "release" )?
      { fireBreakdownEvent(db2::bd::Close); }
    ;
