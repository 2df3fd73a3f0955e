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
    : { suggest({"select ", "values ", "with ", "( "}); }
      ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
        ( COMMA { suggest({"<tableName> "}); }
          commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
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
      { fireBreakdownEvent(db2::bd::Select); }
    ;

fullSelect
    : queryTerm
      ( options { greedy = true; } :
        { suggest({"except ", "intersect ", "union "}); }
        ( "union" | "except" | "intersect" ) { suggest({"all "}); }
        ( "all" )? { suggest({"select ", "values ", "( "}); }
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
        "group" "by" { suggest({"<groupBy> "}); } groupByClause
        { suggest({"having ", "order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union "}); }
      )?
      // HAVING may also be a name, but here it always begins the clause.
      ( options { generateAmbigWarnings = false; } :
        "having" { suggest({"<condition> "}); } searchCondition[0]
        { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union "}); }
      )?
    ;

selectClause
    : { suggest({"select "}); } "select" { suggest({"all ", "distinct ", "* ", "<columnExpr> "}); }
      // ALL and DISTINCT here are the quantifier, not columns named so.
      ( options { generateAmbigWarnings = false; } :
        ( "all" | "distinct" ) { suggest({"* ", "<columnExpr> "}); }
      )?
      selectList
    ;

selectList
    : STAR { suggest({"from "}); }
    | { emitListBegin(); } selectItem
      ( options { greedy = true; } : COMMA { suggest({"<columnExpr> "}); } selectItem )*
      { emitListEnd(); }
    ;

selectItem
    : (
        { isQualifiedStarAhead() }? tableName DOT STAR { suggest({"from ", ", "}); }
      | { clearSuggestions(); } expression { suggestAfterSelectItem(); }
      )
      // The new name of the column; FROM and INTO begin the next clause.
      // AS begins the new name; a bare name is taken only where the predicate sees no clause begin.
      ( options { generateAmbigWarnings = false; } :
        "as" { suggest({"<renameColumn> "}); } identifier
      | { isNameAt(1) && LA(1) != LITERAL_from && LA(1) != LITERAL_into }? identifier
      |
      )
      { fireBreakdownEvent(db2::bd::SelectItem); }
    ;

fromClause
    : "from" tableReferenceList
    ;

tableReferenceList
    : { suggest({"<tableExpr> "}); } tableReference
      ( options { greedy = true; } : COMMA { suggest({"<tableExpr> "}); } tableReference )*
    ;

// A query in parentheses is told from a parenthesised table reference by the query
// it holds; a table name alone in parentheses is no table reference.
tableReference
    : { clearSuggestionsUnlessEnd(); }
      // The parenthesised forms begin alike: the predicates decide, in the order written.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LPAREN && (LA(2) == LITERAL_select || LA(2) == LITERAL_values) }?
        singleTableReference joins
      | ( LPAREN fullSelect RPAREN ) => singleTableReference joins
      | { isTableNameThen(2, RPAREN) && LA(1) == LPAREN }? LPAREN {false}?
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
      | LPAREN fullSelect RPAREN correlationClause
      | tableOrViewReference
      )
    ;

tableFunctionReference
    : (
        { isTableFunctionAhead() }? LPAREN functionInvocation RPAREN correlationClause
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
        { isJoinAhead() || (LA(1) == LITERAL_on && !isCorrelationNameAhead()) }?
      | correlationClause
      )
    ;

correlationClause
    // A keyword may be a correlation name: the predicates say where it is not.
    : ( options { generateAmbigWarnings = false; } :
        { isKeywordCorrelationAhead() }? ( "union" | "except" | "intersect" | "with" | "do" )
      | { isClauseAfterTableAhead() }?
      | "as" identifier
      | correlationName
      )
      (
        { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
      )?
    ;

// A keyword names the table only where it does not begin the next clause.
correlationName
    : (
        { isCorrelationNameAhead() }? identifier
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
        "where" { suggest({"<condition> "}); } searchCondition[mode] { found = true; }
      | { isConditionFollow() }?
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
      | { isSuperGroupAhead() }? superGroup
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
        { isSuperGroupAhead() }? superGroup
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
    : { suggest({"values "}); } "values" { emitListBegin(); }
      { suggest({"<expression> ", "null ", "( "}); } valuesRow
      { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union ", ", "}); }
      ( options { greedy = true; } :
        COMMA { suggest({"<expression> ", "null ", "( "}); } valuesRow
        { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union ", ", "}); }
      )*
      { emitListEnd(); }
      { fireBreakdownEvent(db2::bd::ValuesClause); }
    ;

// (A + 1) * 2 and (SELECT ...) are single values, not rows.
valuesRow
    : (
        { isValueRowAhead() }? { suggest({"<expression> ", "null "}); } { emitListBegin(); }
        LPAREN valueItem { suggest({") ", ", "}); }
        ( COMMA { suggest({"<expression> ", "null "}); } valueItem { suggest({") ", ", "}); } )*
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
    : "order" { suggest({"by "}); } "by" { suggest({"<sortKey> "}); } sortKey
      ( COMMA { suggest({"<sortKey> "}); } sortKey )*
    ;

sortKey
    : expression { suggest({"asc ", "desc ", "fetch ", "for ", "optimize ", ", "}); }
      ( ( "asc" | "desc" ) { suggest({"fetch ", "for ", "optimize ", ", "}); } )?
    ;

// FETCH FIRST ROW ONLY needs no row count.
fetchFirstClause
    : ( { suggest({"first "}); } "fetch" "first" { suggestRowCount(); }
        ( INTEGER )? ( "row" | "rows" ) { suggest({"only "}); } "only" { suggest({"for ", "optimize "}); }
      )?
    ;

forUpdateClause
    : "for" { suggest({"update ", "read ", "fetch "}); }
      ( "update" { suggest({"of ", "optimize "}); }
        ( "of" { suggest({"<columnName> "}); } columnName { suggest({", ", "optimize "}); }
          ( COMMA { suggest({"<columnName> "}); } columnName { suggest({", ", "optimize "}); } )*
        )?
      | ( "read" | "fetch" ) { suggest({"only "}); } "only" { suggest({"optimize "}); }
      )
    ;

forReadOnlyClause[bool offer]
    : "for" { suggest({"read ", "fetch "}); } ( "read" | "fetch" ) { suggest({"only "}); }
      "only" { suggestOrClear(offer, {"optimize "}); }
    ;

optimizeForClause[bool offer]
    : "optimize" { suggest({"for "}); } "for" { suggest({"<integer> "}); } INTEGER
      { suggest({"row ", "rows "}); } ( "row" | "rows" ) { suggestOrClear(offer, {"for "}); }
    ;

// ---- Common table expressions ----

commonTableExpression[bool offer]
    : { suggestOrClear(offer, {"<tableName> "}); } tableName
      { if (offer) suggest({"( ", "as "}); }
      ( { emitListBegin(); } LPAREN { suggest({"<columnName> "}); } columnName { suggest({", ", ") "}); }
        ( COMMA { suggest({"<columnName> "}); } columnName { suggest({", ", ") "}); } )*
        RPAREN { emitListEnd(); }
      )?
      { suggest({"as "}); } "as" { suggest({"( "}); } LPAREN { suggest({"select ", "values ", "( "}); }
      fullSelect { suggest({") "}); } RPAREN
    ;

// ---- SELECT INTO and VALUES INTO ----

selectIntoStatement
{ bool whereFound = false; }
    : selectClause intoClause fromClause whereFound = whereClause[0]
      ( "group" "by" groupByClause )?
      ( "having" searchCondition[0] )?
      { fireBreakdownEvent(db2::bd::SelectInto); }
    ;

intoClause
    : "into" hostVariable ( COMMA hostVariable )*
    ;

valuesIntoStatement
    : "values" valuesIntoRow "into" hostVariable ( COMMA hostVariable )*
      { fireBreakdownEvent(db2::bd::ValuesInto); }
    ;

valuesIntoRow
    : (
        { isValueRowAhead() }? LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

