// Queries: SELECT, full selects and subselects, table references and joins, the clauses
// that follow them, VALUES, common table expressions, SELECT INTO and VALUES INTO.

// ---- SELECT ----

// A failed check anywhere inside a query is reported as an error of the statement,
// at its first token.
selectStatement
{ RulePosition at = rulePosition(); }
    : selectStatementBody
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Select statement", at); }

selectStatementBody
    : { suggest(db2::sg::SelectValuesWithOpen); }
      ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        ( COMMA { suggest(db2::sg::TableName); }
          commonTableExpression[true] { suggest(db2::sg::CommaSelectValuesOpen); }
        )*
        { emitListEnd(); }
      )?
      fullSelect
      // After ORDER BY a query can no longer be updated through its cursor.
      ( orderByClause fetchFirstClause
        ( forReadOnlyClause[true] ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forReadOnlyClause[false] )?
        |
        )
      | fetchFirstClause
        ( forUpdateClause ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forUpdateClause )?
        |
        )
      )
      isolationClause
      { fireBreakdownEvent(db2::bd::Select); }
    ;

fullSelect
    : queryTerm
      ( options { greedy = true; } :
        { suggest(db2::sg::ExceptIntersectUnion); }
        ( "union" | "except" | "intersect" ) { suggest(db2::sg::All); }
        ( "all" )? { suggest(db2::sg::SelectValuesOpen); }
        queryTerm
      )*
    ;

queryTerm
    : subselect
    | LPAREN fullSelect RPAREN
    | valuesClause
    ;

subselect
{ bool whereFound = false; }
    : selectClause fromClause whereFound = whereClause[1] { suggestGroupBy(whereFound); }
      // GROUP may also be a name, but here it always begins the clause.
      ( options { generateAmbigWarnings = false; } :
        "group" "by" { suggest(db2::sg::GroupBy); } groupByClause
        { suggest(db2::sg::ClausesAfterGroupBy); }
      )?
      // HAVING may also be a name, but here it always begins the clause.
      ( options { generateAmbigWarnings = false; } :
        "having" { suggest(db2::sg::Condition); } searchCondition[0]
        { suggest(db2::sg::ClausesAfterHaving); }
      )?
    ;

selectClause
    : { suggest(db2::sg::Select); } "select" { suggest(db2::sg::AllDistinctStarColumnExpr); }
      // ALL and DISTINCT here are the quantifier, not columns named so.
      ( options { generateAmbigWarnings = false; } :
        ( "all" | "distinct" ) { suggest(db2::sg::StarColumnExpr); }
      )?
      selectList
    ;

selectList
    : STAR { suggest(db2::sg::From); }
    | { emitListBegin(); } selectItem
      ( options { greedy = true; } : COMMA { suggest(db2::sg::ColumnExpr); } selectItem )*
      { emitListEnd(); }
    ;

selectItem
    : (
        { db2::lookahead::isQualifiedStarAhead(tokens()) }? tableName DOT STAR { suggest(db2::sg::FromComma); }
      | { clearSuggestions(); } expression { suggestAfterSelectItem(); }
      )
      // The new name of the column; FROM and INTO begin the next clause.
      // AS begins the new name; a bare name is taken only where the predicate sees no clause begin.
      ( options { generateAmbigWarnings = false; } :
        "as" { suggest(db2::sg::RenameColumn); } identifier
      | { isNameAt(1) && LA(1) != LITERAL_from && LA(1) != LITERAL_into }? identifier
      |
      )
      { fireBreakdownEvent(db2::bd::SelectItem); }
    ;

fromClause
    : "from" tableReferenceList
    ;

tableReferenceList
    : { suggest(db2::sg::TableExpr); } tableReference
      ( options { greedy = true; } : COMMA { suggest(db2::sg::TableExpr); } tableReference )*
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
      | ( LPAREN fullSelect RPAREN ) => nestedTableExpression joins
      | { db2::lookahead::isTableNameThen(tokens(), 2, RPAREN) && LA(1) == LPAREN }? LPAREN {false}?
      | LPAREN tableReference RPAREN joins
      | singleTableReference joins
      )
    ;

joins
    : ( options { greedy = true; } : joinType tableReference "on" joinCondition )*
    ;

joinCondition
    : searchCondition[0]
    ;

singleTableReference
    // TABLE and a parenthesis may also begin a name or a nested reference: the order written decides.
    : ( options { generateAmbigWarnings = false; } :
        "table" tableFunctionReference
      | nestedTableExpression
      | tableOrViewReference
      )
    ;

nestedTableExpression
    : LPAREN fullSelect RPAREN correlationClause
    ;

tableFunctionReference
    : (
        { db2::lookahead::isTableFunctionAhead(tokens()) }? LPAREN functionInvocation RPAREN correlationClause
      | LPAREN fullSelect RPAREN correlationClause
      )
    ;

tableOrViewReference
    : (
        { (LA(1) == LITERAL_only || LA(1) == LITERAL_outer) && LA(2) == LPAREN }?
        ( "only" | "outer" ) LPAREN tableName RPAREN
      | tableName
      )
      { suggestAfterTableName(); }
      (
        { db2::lookahead::isJoinAhead(tokens()) || (LA(1) == LITERAL_on && !db2::lookahead::isCorrelationNameAhead(tokens())) }?
      | correlationClause
      )
      tableSample
    ;

// A later version may sample the rows of a table or view here.
tableSample
    :
    ;

correlationClause
    // A keyword may be a correlation name: the predicates say where it is not.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isKeywordCorrelationAhead(tokens()) }? ( "union" | "except" | "intersect" | "with" | "do" )
      | { db2::lookahead::isClauseAfterTableAhead(tokens()) }?
      | "as"
        ( options { generateAmbigWarnings = false; } :  // a comma or the statement's end after AS: no name
          { LA(1) == COMMA || tokens().isStatementEnd(1) }?
        | identifier
        )
      | correlationName
      )
      (
        { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
      )?
    ;

// A keyword names the table only where it does not begin the next clause.
correlationName
    : (
        { db2::lookahead::isCorrelationNameAhead(tokens()) }? identifier
      |
      )
    ;

joinType
    : "inner" "join"
    | "left" ( "outer" )? "join"
    | "right" ( "outer" )? "join"
    | "full" ( "outer" )? "join"
    | "join"
    ;

whereClause[int mode] returns [bool found]
{ found = false; }
    // WHERE is never a name here; the predicate ends the clause otherwise.
    : ( options { generateAmbigWarnings = false; } :
        "where" { suggest(db2::sg::Condition); } searchCondition[mode] { found = true; }
      | { db2::lookahead::isConditionFollow(tokens()) }?
      )
    ;

// ---- GROUP BY ----

groupByClause
    : groupingElement ( options { greedy = true; } : COMMA groupingElement )*
    ;

groupingElement
    : (
        { LA(1) == LITERAL_grouping && LA(2) == LITERAL_sets }?
        "grouping" "sets" LPAREN groupingSetItem ( COMMA groupingSetItem )* RPAREN
      | { db2::lookahead::isSuperGroupAhead(tokens()) }? superGroup
      | expression
      )
    ;

superGroup
    : "rollup" LPAREN groupingExpressionList RPAREN
    | "cube" LPAREN groupingExpressionList RPAREN
    | LPAREN RPAREN
    ;

// The grand total () is a super group of its own, not an empty list.
groupingSetItem
    : (
        { LA(1) == LPAREN && LA(2) != RPAREN }?
        LPAREN groupingSetElement ( COMMA groupingSetElement )* RPAREN
      | groupingSetElement
      )
    ;

groupingSetElement
    : (
        { db2::lookahead::isSuperGroupAhead(tokens()) }? superGroup
      | expression
      )
    ;

groupingExpressionList
    : groupingExpression ( COMMA groupingExpression )*
    ;

groupingExpression
    // A parenthesis opens the list first; one expression in parentheses is the same list of one.
    : ( options { generateAmbigWarnings = false; } :
        LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

// ---- VALUES ----

valuesClause
    : { suggest(db2::sg::Values); } "values" { emitListBegin(); }
      { suggest(db2::sg::ExpressionNullOpen); } valuesRow
      { suggest(db2::sg::ClausesAfterValuesRow); }
      ( options { greedy = true; } :
        COMMA { suggest(db2::sg::ExpressionNullOpen); } valuesRow
        { suggest(db2::sg::ClausesAfterValuesRow); }
      )*
      { emitListEnd(); }
      { fireBreakdownEvent(db2::bd::ValuesClause); }
    ;

// (A + 1) * 2 and (SELECT ...) are single values, not rows.
valuesRow
    : (
        { db2::lookahead::isValueRowAhead(tokens()) }? { suggest(db2::sg::ExpressionNull); } { emitListBegin(); }
        LPAREN valueItem { suggest(db2::sg::CloseComma); }
        ( COMMA { suggest(db2::sg::ExpressionNull); } valueItem { suggest(db2::sg::CloseComma); } )*
        RPAREN { emitListEnd(); }
      | valueItem
      )
    ;

valueItem
    // NULL here is the null value, not a column named NULL.
    : ( options { generateAmbigWarnings = false; } :
        "null"
      | expression
      )
    ;

// ---- ORDER BY, FETCH FIRST, FOR, OPTIMIZE ----

orderByClause
    : "order" { suggest(db2::sg::By); } "by" { suggest(db2::sg::SortKey); } sortKey
      ( COMMA { suggest(db2::sg::SortKey); } sortKey )*
    ;

sortKey
    : expression { suggest(db2::sg::AscDescFetchForOptimizeComma); }
      ( ( "asc" | "desc" ) { suggest(db2::sg::FetchForOptimizeComma); } )?
    ;

// FETCH FIRST ROW ONLY needs no row count.
fetchFirstClause
    : ( { suggest(db2::sg::First); } "fetch" "first" { suggestRowCount(); }
        ( INTEGER )? ( "row" | "rows" ) { suggest(db2::sg::Only); } "only" { suggest(db2::sg::ForOptimize); }
      )?
    ;

forUpdateClause
    : "for" { suggest(db2::sg::UpdateReadFetch); }
      ( "update" { suggest(db2::sg::OfOptimize); }
        ( "of" { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaOptimize); }
          ( COMMA { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaOptimize); } )*
        )?
      | ( "read" | "fetch" ) { suggest(db2::sg::Only); } "only" { suggest(db2::sg::Optimize); }
      )
    ;

forReadOnlyClause[bool offer]
    : "for" { suggest(db2::sg::ReadFetch); } ( "read" | "fetch" ) { suggest(db2::sg::Only); }
      "only" { suggestOrClear(offer, db2::sg::Optimize); }
    ;

optimizeForClause[bool offer]
    : "optimize" { suggest(db2::sg::For); } "for" { suggest(db2::sg::Integer); } INTEGER
      { suggest(db2::sg::RowRows); } ( "row" | "rows" ) { suggestOrClear(offer, db2::sg::For); }
    ;

// ---- Common table expressions ----

commonTableExpression[bool offer]
    : { suggestOrClear(offer, db2::sg::TableName); } tableName
      { if (offer) suggest(db2::sg::OpenAs); }
      ( { emitListBegin(); } LPAREN { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaClose); }
        ( COMMA { suggest(db2::sg::ColumnName); } columnName { suggest(db2::sg::CommaClose); } )*
        RPAREN { emitListEnd(); }
      )?
      { suggest(db2::sg::As); } "as" { suggest(db2::sg::Open); } LPAREN { suggest(db2::sg::SelectValuesOpen); }
      fullSelect { suggest(db2::sg::Close); } RPAREN
    ;

// ---- SELECT INTO and VALUES INTO ----

selectIntoOrQuery
    : ( selectIntoStatement ) => selectIntoStatement
    | selectStatement
    ;

selectIntoStatement
{ bool whereFound = false; }
    : selectClause intoClause fromClause whereFound = whereClause[0]
      ( "group" "by" groupByClause )?
      ( "having" searchCondition[0] )?
      isolationClause
      { fireBreakdownEvent(db2::bd::SelectInto); }
    ;

intoClause
    : "into" variableReference ( COMMA variableReference )*
    ;

valuesIntoStatement
    : "values" valuesIntoRow "into" variableReference ( COMMA variableReference )*
      { fireBreakdownEvent(db2::bd::ValuesInto); }
    ;

valuesIntoRow
    : (
        { db2::lookahead::isValueRowAhead(tokens()) }? LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

