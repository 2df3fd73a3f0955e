// The objects version 7.1 adds to user types and routines: methods of structured
// types, transforms, index extensions, and the later forms of CREATE FUNCTION; with
// the expressions that use them (TREAT, attribute references, a predicate's
// selectivity).  Every word they begin with is a name too: the predicates take a form
// only where the words after it say so.

// ---- Names ----

methodName : identifier ;
indexExtensionName : schemaQualifiedName ;

// ---- CREATE METHOD ----

// The body of a method its type has specified: external code, or an SQL expression.
createMethodStatement
    : createMethod { fireBreakdownEvent(db2::bd::CreateMethod); }
    ;

createMethod
    : ( { LA(1) == LITERAL_specific && LA(2) == LITERAL_method }? "specific" "method" specificName
      | "method" methodName methodParameters ( "returns" methodResult )?
      )
      "for" routineName
      ( "external" ( "name" ( LITERAL | identifier ) )? ( "transform" "group" identifier )?
      | sqlRoutineBody
      )
    ;

// A parameter may be named; the name is told by the type after it.
methodParameters
    : { emitParenGroupBegin(); } LPAREN
      ( routineParameter ( COMMA routineParameter )* )?
      RPAREN { emitParenGroupEnd(); }
    ;

routineParameter
    : ( options { generateAmbigWarnings = false; } :  // a name is told by the type after it
        { db2::lookahead::isParameterNameAhead(tokens()) }? identifier
      )?
      dataType ( "as" "locator" )?
    ;

methodResult
    : dataType ( "cast" "from" dataType )? ( "as" "locator" )?
    ;

// The SQL body of a function or method; a later version hands on to this one.
sqlRoutineBody
    : version71SqlRoutineBody
    ;

version71SqlRoutineBody
    : "return" routineReturnBody
    ;

// RETURN and what the routine answers: a value, NULL or a query.
routineReturnBody
    : ( options { generateAmbigWarnings = false; } :  // a query's first word and NULL are no names here
        { LA(1) == LITERAL_select || LA(1) == LITERAL_values }? fullSelect
      | "null"
      | expression
      )
    ;

// ---- Method specifications of CREATE TYPE and ALTER TYPE ----

// Clause set of CREATE TYPE from here on: 6 [NOT] INSTANTIABLE, 7 INLINE LENGTH, 8 WITH
// FUNCTION ACCESS; the type's method specifications follow its options.
// WITH begins an option only before FUNCTION.
structuredTypeOptionStarts returns [bool starts]
{ starts = LA(1) != LITERAL_with || LA(2) == LITERAL_function; }
    :
    ;

typeMethods
    : ( methodSpecification ( COMMA methodSpecification )* )?
    ;

typeOption[db2::ClauseSet& bs]
    // NOT begins NOT FINAL too: the predicate takes NOT INSTANTIABLE here.
    : ( options { generateAmbigWarnings = false; } :
        "instantiable" {bs.set(6)}?
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_instantiable }? "not" "instantiable" {bs.set(6)}?
      | "inline" "length" INTEGER {bs.set(7)}?
      | "with" "function" "access" {bs.set(8)}?
      | structuredTypeOption[bs]
      )
    ;

// Clause set: 0 SPECIFIC, 1 SELF AS RESULT, 2 LANGUAGE, 3 PARAMETER STYLE, 4
// DETERMINISTIC or VARIANT, 5 FENCED, 6 the null call, 7 the SQL access, 8 EXTERNAL
// ACTION, 9 SCRATCHPAD, 10 FINAL CALL, 11 ALLOW or DISALLOW PARALLEL, 12 DBINFO; each
// once, in any order.
methodSpecification
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : "method" methodName methodParameters "returns" methodResult
      ( options { greedy = true; } :
        // RETURNS begins an option only before NULL (ON NULL INPUT).
        { LA(1) != LITERAL_returns || LA(2) == LITERAL_null }? methodOption[bs]
      )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Type Method Specification clause", at); }

methodOption[db2::ClauseSet& bs]
    : "specific" specificName {bs.set(0)}?
    | "self" "as" "result" {bs.set(1)}?
    | "language" ( "sql" | "c" | "java" | "ole" ) {bs.set(2)}?
    | "parameter" "style" ( "sql" | "db2sql" | "db2general" | "java" ) {bs.set(3)}?
    | ( "deterministic" | "variant" ) {bs.set(4)}?
    | "fenced" {bs.set(5)}?
    | "not" ( ( "deterministic" | "variant" ) {bs.set(4)}? | "fenced" {bs.set(5)}? )
    | "called" "on" "null" "input" {bs.set(6)}?
    | "returns" "null" "on" "null" "input" {bs.set(6)}?
    | "null" "call" {bs.set(6)}?
    | "contains" "sql" {bs.set(7)}?
    | "reads" "sql" "data" {bs.set(7)}?
    | "external" "action" {bs.set(8)}?
    | "scratchpad" ( INTEGER )? {bs.set(9)}?
    | "final" "call" {bs.set(10)}?
    | ( "allow" | "disallow" ) "parallel" {bs.set(11)}?
    | "dbinfo" {bs.set(12)}?
    | "no"
      ( "sql" {bs.set(7)}?
      | "external" "action" {bs.set(8)}?
      | "scratchpad" {bs.set(9)}?
      | "final" "call" {bs.set(10)}?
      | "dbinfo" {bs.set(12)}?
      )
    ;

typeAttributeChange
    // ADD and DROP before METHOD (or SPECIFIC METHOD) change a method.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_add && LA(2) == LITERAL_method }? "add" methodSpecification
      | { LA(1) == LITERAL_drop && (LA(2) == LITERAL_method || LA(2) == LITERAL_specific) }?
        "drop" droppedTypeMethod ( "restrict" )?
      | version6TypeAttributeChange
      )
    ;

droppedTypeMethod
    : "method" methodName ( routineSignature )?
    | "specific" "method" specificName
    ;

// ---- CREATE TRANSFORM ----

// Each group names the functions that carry the type's values to and from a host
// language; a group names each direction at most once.
createTransform
    : "for" routineName
      ( options { greedy = true; } :
        { isNameAt(1) && LA(2) == LPAREN }? transformGroup
      )+
    ;

// Clause set: 0 TO SQL, 1 FROM SQL.
transformGroup
{ db2::ClauseSet bs = newClauseSet(); }
    : identifier { emitListBegin(); }
      LPAREN transformFunction[bs] ( COMMA transformFunction[bs] )* RPAREN
      { emitListEnd(); }
    ;

transformFunction[db2::ClauseSet& bs]
    : "to" "sql" "with" functionDesignator {bs.set(0)}?
    | "from" "sql" "with" functionDesignator {bs.set(1)}?
    ;

functionDesignator
    : "function" functionName ( routineSignature )?
    | "specific" "function" specificName
    ;

// ---- CREATE INDEX EXTENSION ----

// How keys of an index on a structured or distinct type are made (GENERATE KEY) and
// searched (SEARCH METHODS).
createIndexExtension
    : "index" "extension" indexExtensionName
      { emitParenGroupBegin(); } LPAREN typedParameter ( COMMA typedParameter )* RPAREN
      { emitParenGroupEnd(); }
      "from" "source" "key" LPAREN typedParameter RPAREN
      "generate" "key" "using" routineInvocation
      "with" "target" "key" { emitListBegin(); }
      LPAREN typedParameter ( COMMA typedParameter )* RPAREN { emitListEnd(); }
      "search" "methods" searchMethod ( COMMA searchMethod )*
    ;

typedParameter
    : identifier dataType
    ;

searchMethod
    : "when" methodName { emitParenGroupBegin(); }
      LPAREN ( typedParameter ( COMMA typedParameter )* )? RPAREN { emitParenGroupEnd(); }
      "range" "through" routineInvocation
      ( "filter" "using" expression )?
    ;

routineInvocation
    : functionName LPAREN ( expression ( COMMA expression )* )? RPAREN
    ;

// An index on a structured or distinct type is kept by its index extension.  A later
// version adds options before these.
indexOption[db2::ClauseSet& bs]
    : version71IndexOption[bs]
    ;

version71IndexOption[db2::ClauseSet& bs]
    // Clause set: 6 EXTEND USING; it takes the place of CLUSTER (bit 2).
    // Scripts write the extension's use with or without parentheses around it.
    : "extend" "using" ( LPAREN indexExtensionUse RPAREN | indexExtensionUse ) {bs.set(6)}? {bs.set(2)}?
    | version6IndexOption[bs]
    ;

indexExtensionUse
    : indexExtensionName LPAREN ( expression ( COMMA expression )* )? RPAREN
    ;

// ---- CREATE FUNCTION ----

// Parameters may be named; the bits are those of version 6.  A parameter AS LOCATOR
// hands the rest of the list on.
functionParameterTypes[db2::ClauseSet& bs]
{ int moreThanOne = 0; }
    : ( options { generateAmbigWarnings = false; } :  // an empty list is told by its RPAREN
        { LA(1) == LPAREN && LA(2) == RPAREN }? LPAREN RPAREN
        { db2::setFunctionBitsetNoAsLocator( bs, moreThanOne ) }?
      | { emitParenGroupBegin(); } LPAREN functionParameter
        ( COMMA functionParameter {assign(moreThanOne, 1)}? )*
        ( "as" "locator" laterParameterTypesWithLocator[bs]
        | RPAREN { emitParenGroupEnd(); } { db2::setFunctionBitsetNoAsLocator( bs, moreThanOne ) }?
        )
      )
    ;

laterParameterTypesWithLocator[db2::ClauseSet& bs]
    : ( COMMA functionParameter ( "as" "locator" )? )* RPAREN { emitParenGroupEnd(); }
      { db2::setFunctionBitsetAsLocator(bs) }?
    ;

functionParameter
    : ( options { generateAmbigWarnings = false; } :  // a name is told by the type after it
        { db2::lookahead::isParameterNameAhead(tokens()) }? identifier
      )?
      routineType
    ;

// The options of every later version; each version checks them against its own kinds
// of function.  Three of their first words begin an option only with the word after.
functionOptionStarts returns [bool starts]
{ starts = db2::lookahead::isFunctionOptionWordPair(tokens()); }
    :
    ;

functionOptionFollows returns [bool follows]
{ follows = db2::lookahead::isFunctionOptionWordPair(tokens()); }
    :
    ;

functionFormsCheck[db2::ClauseSet& bs]
    : { db2::checkVersion71FunctionForms(bs) }?
    ;

functionOption[db2::ClauseSet& bs]
    : version71FunctionOption[bs]
    ;

// Bits as RoutineForms.hpp lists them.
version71FunctionOption[db2::ClauseSet& bs]
    // LANGUAGE and RETURNS begin version 6 options too: the forms of this version come first.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_language && LA(2) == LITERAL_sql }? "language" "sql" {bs.set(28)}?
      | "returns" functionResult[bs]
      | sqlRoutineBody {bs.set(29)}?
      | "contains" "sql" {bs.set(20)}? {bs.forcedSet(30)}?
      | "reads" "sql" "data" {bs.set(20)}? {bs.forcedSet(30)}?
      | "static" "dispatch" {bs.set(32)}?
      | "transform" "group" identifier {bs.set(33)}?
      | functionPredicates {bs.set(34)}?
      | version6FunctionOption[bs]
      )
    ;

// A function declares one result: a type, a table or a row.
functionResult[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // the RETURNS forms are told by their leading tokens
        { LA(1) == LITERAL_row && LA(2) == LPAREN }?
        "row" { emitListBegin(); } LPAREN returnedColumn[bs] ( COMMA returnedColumn[bs] )*
        RPAREN { emitListEnd(); } {bs.set(31)}? {bs.set(35)}?
      | { db2::lookahead::isNullOnNullInputAhead(tokens()) }? functionReturns[bs]
      | functionReturns[bs] {bs.set(35)}?
      )
    ;

// How the optimizer may use the function as a predicate: a filter on its result, and
// the index extension that searches for the rows it keeps.
functionPredicates
    : "predicates" LPAREN "when" comparisonOperator
      ( options { generateAmbigWarnings = false; } :  // EXPRESSION before AS names the compared value
        { LA(1) == LITERAL_expression && LA(2) == LITERAL_as }? "expression" "as" identifier
      | constant
      )
      ( predicateFilter ( indexExploitation )?
      | indexExploitation
      )
      RPAREN
    ;

predicateFilter
    : "filter" "using" expression
    ;

indexExploitation
    : "search" "by" ( "exact" )? "index" "extension" indexExtensionName
      ( exploitationRule )+
    ;

exploitationRule
    : "when" "key" LPAREN identifier RPAREN
      "use" methodName LPAREN identifier ( COMMA identifier )* RPAREN
    ;

// ---- TREAT, attribute references and selectivity ----

primary
    : version71Primary
    ;

version71Primary
    : ( options { generateAmbigWarnings = false; } :  // TREAT before a parenthesis is the keyword, else a name
        { LA(1) == LITERAL_treat && LA(2) == LPAREN }? treatSpecification
      | version6Primary
      )
      ( options { greedy = true; } :
        { LA(1) == DOT && LA(2) == DOT }? attributeReference
      )*
    ;

// A structured value taken as one of its subtypes.
treatSpecification
    : "treat" LPAREN expression "as" dataType RPAREN { suggest(db2::sg::DotDot); }
    ;

// An attribute of a structured value, or a method invoked on it.
attributeReference
    : DOT DOT { suggest(db2::sg::Attribute); } identifier
      ( options { greedy = true; } :
        LPAREN ( expression ( COMMA expression )* )? RPAREN
      )?
    ;

// The share of rows a user-defined predicate is expected to keep.
predicateSelectivity
    : ( options { generateAmbigWarnings = false; } :  // SELECTIVITY before a number is the clause
        { LA(1) == LITERAL_selectivity && (LA(2) == DECIMAL || LA(2) == INTEGER) }?
        "selectivity" ( DECIMAL | INTEGER )
      )?
    ;
