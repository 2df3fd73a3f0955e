// Routines: CREATE FUNCTION (sourced or template, external scalar, external table and
// OLE DB table functions), CREATE FUNCTION MAPPING and CREATE PROCEDURE.  createStatement
// has matched CREATE and the object keyword before it calls these rules.
//
// Options come in any order; the clause set notes each (a second one fails its set)
// and the statement then asks whether the options seen form one of its accepted kinds.

// ---- CREATE FUNCTION ----

// A failed check anywhere in the statement is reported at the function name.
createFunction
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : functionName functionParameterTypes[bs]
      { fireBreakdownEvent(db2::bd::RoutineParameterTypes); }
      functionOptions[bs]
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Function statement", at); }

// Bits 0 and 1: a parameter list was given; bit 2: at most one parameter and no
// locator; bit 3: no parameter AS LOCATOR.
functionParameterTypes[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // an empty list is told by its RPAREN
        { LA(1) == LPAREN && LA(2) == RPAREN }? LPAREN RPAREN
        { bs.set(0) && bs.set(1) && bs.set(2) && bs.set(3) }?
      | { emitParenGroupBegin(); } LPAREN dataType
        ( "as" "locator" functionParameterTypesWithLocator[bs]
        | COMMA dataType {bs.reset() && bs.set(0) && bs.set(1) && bs.set(3)}?
          ( COMMA dataType )*
          ( "as" "locator" functionParameterTypesWithLocator[bs]
          | RPAREN { emitParenGroupEnd(); }
          )
        | RPAREN { emitParenGroupEnd(); } {bs.set(0) && bs.set(1) && bs.set(2) && bs.set(3)}?
        )
      )
    ;

functionParameterTypesWithLocator[db2::ClauseSet& bs]
    : ( COMMA dataType ( "as" "locator" )? )* RPAREN { emitParenGroupEnd(); }
      {bs.reset() && bs.set(0) && bs.set(1)}?
    ;

// Later versions take options of their own (functionOptionStarts, functionOption), and
// accept other kinds of function (functionFormsCheck).
functionOptions[db2::ClauseSet& bs]
{ RulePosition at = rulePosition(); }
    : ( options { greedy = true; } :
        { functionOptionStarts() }? functionOption[bs]
      )*
      functionFormsCheck[bs]
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Function statement", at); }

// Whether an option of CREATE FUNCTION begins at the next token, and whether EXTERNAL
// alone ends there (the next option or the statement's end follows): the loop's and the
// clause's own tests of the next word tell for every option of version 6; a later
// version has options that only the word after their first tells.
functionOptionStarts returns [bool starts]
{ starts = true; }
    :
    ;

functionOptionFollows returns [bool follows]
{ follows = true; }
    :
    ;

functionFormsCheck[db2::ClauseSet& bs]
    : { db2::checkFunctionForms(bs) }?
    ;

// Later versions add options of their own before those of version 6.
functionOption[db2::ClauseSet& bs]
    : version6FunctionOption[bs]
    ;

version6FunctionOption[db2::ClauseSet& bs]
    : "specific" specificName {bs.set(10)}?
    | "null" "call" {bs.set(19)}?
    | "called" "on" "null" "input" {bs.set(19)}?
    | "allow" "parallel" {bs.set(24)}?
    | "disallow" "parallel" {bs.set(25)}? {bs.set(24)}?
    | "language"
      ( "oledb" {bs.set(14)}? {bs.set(13)}?
      | ( "c" | "java" | "ole" ) {bs.set(13)}?
      )
    | "parameter" "style"
      ( "java" {bs.set(16)}? {bs.set(15)}?
      | ( "db2sql" | "db2general" ) {bs.set(15)}?
      )
    | "not"
      ( "null" "call" {bs.set(19)}?
      | ( "deterministic" | "variant" ) {bs.set(17)}?
      | "fenced" {bs.set(18)}?
      )
    | "no"
      ( "sql" {bs.set(20)}?
      | "dbinfo" {bs.set(26)}?
      | "scratchpad" {bs.set(22)}?
      | "final" "call" {bs.set(23)}?
      | "external" "action" {bs.set(21)}?
      )
    | "dbinfo" {bs.set(26)}?
    | "scratchpad" {bs.set(22)}?
    | "final" "call" {bs.set(23)}?
    | ( "deterministic" | "variant" ) {bs.set(17)}?
    | "fenced" {bs.set(18)}?
    | "external" externalFunctionClause[bs]
    | "cardinality" INTEGER {bs.set(27)}?
    | "source" sourceFunction {bs.set(9)}?
    | "as" "template" {bs.set(9)}?
    | "returns" functionReturns[bs]
    ;

// EXTERNAL alone ends where the next option, or the statement, begins.
externalFunctionClause[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // the NAME forms and EXTERNAL alone are told by the next token
        "action" {bs.set(21)}?
      | "name" ( LITERAL {bs.set(11)}? {bs.set(12)}? | identifier {bs.set(11)}? )
      | { functionOptionFollows() }? ( {bs.set(11)}? )
      )
    ;

// The three forms are told apart as trials of their first tokens would tell them.
sourceFunction
    : ( options { generateAmbigWarnings = false; } :  // the SOURCE forms are told as their trials would tell them
        { db2::lookahead::isFunctionSignatureAhead(tokens()) }?
        functionName LPAREN routineType ( COMMA routineType )* RPAREN
      | { LA(1) == LITERAL_specific && isNameAt(2) }? "specific" specificName
      | functionName
      )
    ;

functionReturns[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // the RETURNS forms are told by their leading tokens
        { db2::lookahead::isNullOnNullInputAhead(tokens()) }?
        "null" "on" "null" "input" {bs.set(19)}?
      | { LA(1) == LITERAL_table && LA(2) == LPAREN }?
        "table" { emitListBegin(); } LPAREN returnedColumn[bs] ( COMMA returnedColumn[bs] )*
        RPAREN { emitListEnd(); } {bs.set(7)}?
      | ( routineType ) => routineType
        ( "cast" "from" dataType {bs.forcedSet(6)}? )?
        ( options { generateAmbigWarnings = false; } :  // AS LOCATOR is told from AS TEMPLATE by its second word
          { LA(1) == LITERAL_as && LA(2) == LITERAL_locator }? "as" "locator" {bs.forcedSet(6)}?
        )?
        {bs.set(5)}?
      )
    ;

returnedColumn[db2::ClauseSet& bs]
    : columnName dataType
      ( options { generateAmbigWarnings = false; } :  // AS LOCATOR is told from AS TEMPLATE by its second word
        { LA(1) == LITERAL_as && LA(2) == LITERAL_locator }? "as" "locator" {bs.forcedSet(8)}?
      )?
    ;

// ---- CREATE FUNCTION MAPPING ----

createFunctionMapping
    : ( options { generateAmbigWarnings = false; } :  // a mapping name is told by the FOR after it
        { isNameAt(1) && LA(2) == LITERAL_for }? identifier "for"
      | "for"
      )
      ( options { generateAmbigWarnings = false; } :  // SPECIFIC is a name too; a name after it makes it the keyword
        { LA(1) == LITERAL_specific && isNameAt(2) }? "specific" specificName
      | functionName functionMappingSignature
      )
      { fireBreakdownEvent(db2::bd::RoutineParameterTypes); }
      "server" remoteServer
      "options" LPAREN functionMappingOption ( COMMA functionMappingOption )* RPAREN
      ( "with" "infix" )?
    ;

functionMappingSignature
    : ( options { generateAmbigWarnings = false; } :  // an empty list is told by its RPAREN, no list by SERVER
        { LA(1) == LPAREN && LA(2) == RPAREN }? LPAREN RPAREN
      | { emitParenGroupBegin(); } LPAREN dataType ( COMMA dataType )* RPAREN { emitParenGroupEnd(); }
      | { LA(1) == LITERAL_server }?
      )
    ;

// TYPE names a kind of server, anything else the server itself.
remoteServer
    : ( options { generateAmbigWarnings = false; } :  // TYPE is a name too; a name after it makes it the keyword
        { LA(1) == LITERAL_type && isNameAt(2) }?
        "type" serverType ( "version" serverVersion ( "wrapper" wrapperName )? )?
      | serverName
      )
    ;

functionMappingOption
    : ( options { generateAmbigWarnings = false; } : "add" )?  // ADD is no option name
      functionMappingOptionName LITERAL
    ;

functionMappingOptionName
    : "disable" | "initial_insts" | "initial_ios" | "ios_per_argbyte" | "ios_per_invoc"
    | "insts_per_argbyte" | "insts_per_invoc" | "percent_argbytes" | "remote_name"
    ;

// ---- CREATE PROCEDURE ----

createProcedure
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : procedureName { emitParenGroupBegin(); } LPAREN
      ( procedureParameter ( COMMA procedureParameter )* )?
      RPAREN { emitParenGroupEnd(); fireBreakdownEvent(db2::bd::ProcedureParameters); }
      ( options { greedy = true; } :
        procedureOption[bs]
      )*
      { bs.check("?????111??") }?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax in Create Procedure statement", at); }

procedureParameter
    : ( options { generateAmbigWarnings = false; } :  // IN, OUT and INOUT before a name are the parameter mode
        "in" | "out" | "inout" { fireBreakdownEvent(db2::bd::InoutParameter); }
      )?
      identifier procedureParameterType
    ;

// Later versions take types of their own here.
procedureParameterType
    : builtInType
    ;

// Later versions add options of their own before those of version 6.
procedureOption[db2::ClauseSet& bs]
    : version6ProcedureOption[bs]
    ;

version6ProcedureOption[db2::ClauseSet& bs]
    : "specific" specificName {bs.set(0)}?
    | ( "dynamic" )? "result" "sets" INTEGER {bs.set(1)}?
    | "external"
      ( options { generateAmbigWarnings = false; } :  // EXTERNAL alone ends where an option or the statement begins
        "name" ( LITERAL | identifier )
      | { db2::lookahead::isProcedureOptionFollow(tokens(), 1) }?
      )
      {bs.set(2)}?
    | "language" ( "c" | "java" | "cobol" ) {bs.set(3)}?
    | "parameter" "style" parameterStyle {bs.set(4)}?
    | "not" ( "deterministic" {bs.set(5)}? | "fenced" {bs.set(6)}? )
    | "deterministic" {bs.set(5)}?
    | "fenced" {bs.set(6)}?
    | "no" "dbinfo" {bs.set(7)}?
    | "dbinfo" {bs.set(7)}?
    | "null" "call" {bs.set(8)}?
    | "called" "on" "null" "input" {bs.set(8)}?
    | "program" "type" ( "sub" | "main" ) {bs.set(9)}?
    ;

parameterStyle
    : "db2dari"
    | "db2general"
    | "db2sql"
    | "java"
    | "db2genrl"
    | "general" ( options { greedy = true; } : "with" "nulls" )?
    | "simple" "call" ( options { greedy = true; } : "with" "nulls" )?
    ;
