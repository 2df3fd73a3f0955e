// Routines of 11.5 and the objects of compiled SQL PL: SQL procedures with defaults of
// their parameters and the options of 11.5, compiled function bodies, CALL with named
// and default arguments, user types (arrays, rows, cursors, distinct types with
// constraints), global variables and modules.

// ---- CREATE PROCEDURE ----

// A procedure without parameters may leave out its parentheses; a body that begins
// with BEGIN (or its label) makes an SQL procedure without LANGUAGE SQL.
// Clause set: the bits of version 8, and 15 AUTONOMOUS, 16 COMMIT ON RETURN, 17 the
// savepoint level, 18 EXTERNAL ACTION, 19 the special registers, 20 PARAMETER CCSID,
// 21 the debug mode, 22 SECURED or NOT SECURED.
createProcedure
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); bool parameters = false; }
    : procedureName
      // The parameters' mark stands where version 8 puts it, before their parenthesis is
      // read: the characters after the name tell whether one follows.
      { (parameters = isParenAfter(0)) || true }?  // a test, so that a trial asks it too
      { if (parameters) emitParenGroupBegin(); }
      ( options { generateAmbigWarnings = false; } :  // a parenthesis after the name opens the parameters
        { parameters }? LPAREN
        ( procedureParameter ( COMMA procedureParameter )* )?
        RPAREN { emitParenGroupEnd(); }
      )?
      { fireBreakdownEvent(db2::bd::ProcedureParameters); }
      ( options { greedy = true; } :
        { isProcedureOptionAhead() }? sqlProcedureOption[bs]
      )*
      ( options { generateAmbigWarnings = false; } :  // LANGUAGE SQL or the body's first word decides
        { bs.test(10) || isCompiledBodyAhead() }? sqlProcedureDefinition[bs]
      | externalProcedureDefinition[bs]
      )
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Procedure statement", at); }

// The options go on while the loop's own test takes the next word, unless the word is
// a label before the body, or one of three words that begin an option only before a
// word of their own.
isProcedureOptionAhead returns [bool ahead]
{ ahead = LA(2) != COLON &&
          (LA(1) != LITERAL_commit || LA(2) == LITERAL_on) &&
          ((LA(1) != LITERAL_new && LA(1) != LITERAL_old) || LA(2) == LITERAL_savepoint) &&
          (LA(1) != LITERAL_default || LA(2) == LITERAL_special); }
    :
    ;

// A body of SQL begins with BEGIN, or with a label and BEGIN.  The name is asked first:
// at the statement's end no token after it may be read before the end is marked.
isCompiledBodyAhead returns [bool ahead]
{ ahead = LA(1) == LITERAL_begin ||
          (isNameAt(1) && db2::lookahead::isStatementLabelAhead(tokens()) && LA(3) == LITERAL_begin); }
    :
    ;

// Any language but SQL needs its code named; an SQL procedure names no parameter style
// and no thread-safety.
sqlProcedureDefinition[db2::ClauseSet& bs]
    : { (bs.test(10) || !bs.test(3)) && bs.check("0???????0?0??") }? sqlProcedureBody
    ;

sqlProcedureOption[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // the words after the first tell these from older options
        "autonomous" {bs.set(15)}?
      | { LA(1) == LITERAL_commit }? "commit" "on" "return" ( "yes" | "no" ) {bs.set(16)}?
      | { LA(2) == LITERAL_savepoint }? ( "new" | "old" ) "savepoint" "level" {bs.set(17)}?
      | { LA(1) == LITERAL_external && LA(2) == LITERAL_action }? "external" "action" {bs.set(18)}?
      | { LA(1) == LITERAL_no && LA(2) == LITERAL_external }? "no" "external" "action" {bs.set(18)}?
      | ( "inherit" | "default" ) "special" "registers" {bs.set(19)}?
      | { LA(1) == LITERAL_parameter && LA(2) == LITERAL_ccsid }?
        "parameter" "ccsid" ( "ascii" | "unicode" | "ebcdic" ) {bs.set(20)}?
      | ( "allow" | "disallow" | "disable" ) "debug" "mode" {bs.set(21)}?
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_secured }? "not" "secured" {bs.set(22)}?
      | "secured" {bs.set(22)}?
      | version71SqlProcedureOption[bs]
      )
    ;

// A parameter of any type, user-defined and anchored ones too, with its default.  A
// type version 8 takes is read by 8's rule: the general one tries a built-in type first
// and so reads a token further, which would move the mark of FOR BIT DATA.
procedureParameter
    : ( options { generateAmbigWarnings = false; } :  // IN, OUT and INOUT before a name are the parameter mode
        "in" | "out" | "inout" { fireBreakdownEvent(db2::bd::InoutParameter); }
      )?
      identifier
      ( options { generateAmbigWarnings = false; } :  // the type's first words tell
        { db2::lookahead::isVersion8ParameterTypeAhead(tokens()) }? procedureParameterType
      | sqlPlType
      )
      ( "default" variableDefault )?
    ;

// ---- SQL functions ----

// A parameter of a function has a mode too, any type and a default.
functionParameter
    : ( options { generateAmbigWarnings = false; } :  // IN, OUT and INOUT before a name and a type are the mode
        { (LA(1) == LITERAL_in || LA(1) == LITERAL_out || LA(1) == LITERAL_inout) && isNameAt(2) && isNameAt(3) }?
        ( "in" | "out" | "inout" )
      )?
      ( options { generateAmbigWarnings = false; } :  // a name is told by the type after it
        { db2::lookahead::isParameterNameAhead(tokens()) }? identifier
      )?
      sqlPlType ( "default" variableDefault )?
    ;


// A compiled body begins with BEGIN alone.
functionOptionStarts returns [bool starts]
{ starts = LA(1) == LITERAL_begin || db2::lookahead::isFunctionOptionWordPair(tokens()); }
    :
    ;

// Clause set: the bits of version 8, and 36 a compiled body, 37 AGGREGATE WITH
// (CompiledRoutineForms.hpp).
functionOption[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // BEGIN without ATOMIC opens the compiled body
        { LA(1) == LITERAL_begin && LA(2) != LITERAL_atomic }? sqlRoutineBody {bs.set(29)}? {bs.set(36)}?
      | { LA(1) == LITERAL_aggregate }? aggregateInterface {bs.set(37)}?
      | version8FunctionOption[bs]
      )
    ;

functionFormsCheck[db2::ClauseSet& bs]
    : { db2::checkVersion115FunctionForms(bs) }?
    ;

// ---- User-defined aggregates ----

// The state an aggregate keeps, and the routines that start, add to, merge and finish
// it: procedures, then a function, each by its name (and parameter types) or its
// specific name, in a module if one is named.
aggregateInterface
    : "aggregate" "with"
      { emitListBegin(); } LPAREN stateVariable ( COMMA stateVariable )* RPAREN { emitListEnd(); }
      "using" ( "in" "module" moduleName )?
      "initialize" aggregateProcedure
      "accumulate" aggregateProcedure
      "merge" aggregateProcedure
      "finalize" aggregateFunction
      { fireBreakdownEvent(db2::bd::AggregateInterface); }
    ;

stateVariable
    : identifier sqlPlType
    ;

aggregateProcedure
    : "specific" "procedure" specificName
    | "procedure" routineName ( routineSignature )?
    ;

aggregateFunction
    : "specific" "function" specificName
    | "function" routineName ( routineSignature )?
    ;

// A compiled body (BEGIN, not atomic) takes every statement of SQL PL; it has no label,
// since a name here may be the function's next option.
sqlRoutineBody
    : ( options { generateAmbigWarnings = false; } :  // ATOMIC after BEGIN is the inline body
        { LA(1) == LITERAL_begin && LA(2) != LITERAL_atomic }?
        { enterCompound(); enterSqlBody(); } sqlBlock[0] { leaveSqlBody(); leaveCompound(); }
      | atomicBlock[0]
      | version71SqlRoutineBody
      )
    ;

// ---- CALL ----

// An argument is any expression, named (NAME => value) or not; DEFAULT takes the
// parameter's default.
callArgument
    : ( options { generateAmbigWarnings = false; } :  // a name before => names the parameter
        { isNameAt(1) && LA(2) == ARROW }? identifier ARROW callValue  // the lexer reads => as one token
      | callValue
      )
    ;

callValue
    : ( options { generateAmbigWarnings = false; } :  // DEFAULT alone is the parameter's default, ? a marker
        { LA(1) == LITERAL_default && (LA(2) == COMMA || LA(2) == RPAREN) }? "default"
      | QUESTION
      | { LA(1) == LITERAL_null && (LA(2) == COMMA || LA(2) == RPAREN) }? "null"
      | expression
      )
    ;

// ---- CREATE TYPE, CREATE VARIABLE and CREATE MODULE ----

// After CREATE (and OR REPLACE): the objects of SQL PL, told by their first words; a
// type is one of these where no parenthesis follows its AS.  The parenthesis is told
// without reading it where the characters can: a structured type's list is marked at
// its AS, as version 8 marks it.
// i is the place of the word that names the kind.
isSqlPlObjectAhead[int i] returns [bool ahead]
{ ahead = LA(i) == LITERAL_module || LA(i) == LITERAL_variable ||
          (LA(i) == LITERAL_type &&
           ((LA(i + 2) == LITERAL_as && !isParenAfter(i + 2)) ||
            (LA(i + 2) == DOT && LA(i + 4) == LITERAL_as && !isParenAfter(i + 4)))); }
    :
    ;

sqlPlCreateObject
    : "module" moduleName { fireBreakdownEvent(db2::bd::CreateModule); }
    | "variable" variableDefinition { fireBreakdownEvent(db2::bd::CreateVariable); }
    | "type" userTypeName "as" createdUserType
    ;

// The breakdown names the kind of type the definition made.
createdUserType
{ RulePosition at = rulePosition(); }
    : ( options { generateAmbigWarnings = false; } :  // ROW before a parenthesis or ANCHOR is the row type
        { LA(1) == LITERAL_row && (LA(2) == LPAREN || LA(2) == LITERAL_anchor) }?
        rowTypeDefinition
        ( "cursor" { fireBreakdownEvent(db2::bd::CreateCursorType); }
        | { fireBreakdownEvent(db2::bd::CreateRowType); }
        )
      | sqlPlType
        ( "array" LBRACKET ( INTEGER | dataType )? RBRACKET { fireBreakdownEvent(db2::bd::CreateArrayType); }
        | "cursor" { fireBreakdownEvent(db2::bd::CreateCursorType); }
        | distinctTypeOptions { fireBreakdownEvent(db2::bd::CreateDistinctType); }
        )
      )
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Type statement", at); }

// A global variable: its type and its first value, or the constant it always holds.
variableDefinition
    : qualifiedName
      ( options { generateAmbigWarnings = false; } :  // CURSOR as the type takes a cursor value
        { LA(1) == LITERAL_cursor }? cursorVariableType
      | sqlPlType ( ( "default" | "constant" ) variableDefault )?
      )
    ;

moduleName
    : schemaQualifiedName
    ;

// ---- ALTER MODULE ----

// A module's objects are added to its body or published in its interface; a published
// routine may be a prototype, its body added later.
// After ALTER MODULE (rules/Definitions.g).
alterModule
    : moduleName
      ( ( "add" | "publish" ) moduleObjectDefinition
      | "drop"
        ( options { generateAmbigWarnings = false; } :  // BODY alone drops the module's body
          { LA(1) == LITERAL_body }? "body"
        | moduleObjectDesignator
        )
      )
    ;

moduleObjectDefinition
    : "condition" identifier ( "for" ( "sqlstate" )? ( "value" )? sqlStateValue[true] )?
    | "function" createFunction
    | "procedure" moduleProcedure
    | "type" userTypeName "as" userTypeDefinition
    | "variable" variableDefinition
    ;

// A procedure of a module, its body left out in a prototype.
moduleProcedure
{ db2::ClauseSet bs = newClauseSet(); }
    : procedureName
      ( options { generateAmbigWarnings = false; } :  // a parenthesis after the name opens the parameters
        { emitParenGroupBegin(); } LPAREN
        ( procedureParameter ( COMMA procedureParameter )* )?
        RPAREN { emitParenGroupEnd(); }
      )?
      ( options { greedy = true; } :
        { isProcedureOptionAhead() }? sqlProcedureOption[bs]
      )*
      ( { isCompiledBodyAhead() || bs.test(10) }? sqlProcedureBody )?
    ;

moduleObjectDesignator
    : "condition" identifier
    | "type" userTypeName
    | "variable" qualifiedName
    | ( "specific" )? ( "function" | "procedure" ) routineName ( routineSignature )?
    ;
