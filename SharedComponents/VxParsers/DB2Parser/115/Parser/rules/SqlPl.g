// Compiled SQL PL of 11.5: the compound statement that stands alone (BEGIN ... END, not
// atomic), and what a compiled body declares beyond version 8: constants, anchored
// types, variables of user types and cursor variables, local types, cursors by
// sensitivity, and assignments to array elements.  The statements of a body stay those
// of 7.1's SqlProcedures.g; every choice here is made on the next few tokens, so a body
// parses in time linear in its size and nesting, as there.

// ---- The compound statement on its own ----

// BEGIN opens a compiled compound statement unless ATOMIC (the inline compound of 7.2),
// COMPOUND or DECLARE SECTION follows; so does a label of a name that is no
// statement's keyword (7.2's isKeywordLabelAhead reads characters, so that no token
// after a statement's keyword may be read before it).  SECTION and ATOMIC are told by
// the characters after the last token 7.2 reads for the same decision, for the same
// reason: the statement's start is marked where the lexer read last.  Where the lexer
// has read further (inside BEGIN COMPOUND) or a comment comes between, the token tells.
isCompiledCompoundAhead returns [bool ahead]
{ ahead = false;
  if (LA(1) == LITERAL_begin)
      ahead = LA(2) != LITERAL_atomic && LA(2) != LITERAL_compound &&
              (LA(2) != LITERAL_declare || !(isWordNext("section") || LA(3) == LITERAL_section));
  else
      ahead = db2::lookahead::isDynamicCompoundAhead(tokens()) &&
              !(isWordNext("atomic") || LA(4) == LITERAL_atomic); }
    :
    ;

compiledCompoundStatement
{ RulePosition at = rulePosition(); }
    : { fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); enterCompound(); }
      compiledBlock
      { leaveCompound(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Compound statement", at); }

// A block and its label; it begins with a token of its own, so that what may follow a
// routine's body is no statement's concern.
compiledBlock
{ int hasALabel = 0; }
    : ( options { generateAmbigWarnings = false; } :  // a name before a colon is the label
        { db2::lookahead::isStatementLabelAhead(tokens()) }?
        statementLabel COLON { assign(hasALabel,1) }?
      )?
      sqlBlock[hasALabel]
    ;

// A cursor variable takes a cursor value: SET C = CURSOR FOR SELECT ...
isCursorAssignmentAhead returns [bool ahead]
{ ahead = LA(1) == LITERAL_set && isNameAt(2) && LA(3) == EQUAL && LA(4) == LITERAL_cursor &&
          (LA(5) == LITERAL_for || LA(5) == LITERAL_with || LA(5) == LPAREN); }
    :
    ;

sqlProcedureStatementBody[int hasALabel]
    : ( options { generateAmbigWarnings = false; } :  // SET of a cursor value is told by its first five tokens
        { isCursorAssignmentAhead() }? "set" assignmentTarget EQUAL cursorValueConstructor
        { fireBreakdownEvent(db2::bd::SetHostVariables); }
      | { LA(1) == LITERAL_pipe }? pipeStatement
      | { LA(1) == LITERAL_merge || LA(1) == LITERAL_truncate }? statement
      | version71SqlProcedureStatementBody[hasALabel]
      )
    ;

// ---- The statements of a body ----

// A body's statements go on while one begins: a statement of 7.1's bodies, or MERGE,
// TRUNCATE or PIPE.  The words of 7.1 are tested first, so that its statements read no
// token further than they do there.
isCompiledStatementAhead returns [bool ahead]
{ ahead = db2::lookahead::isSqlProcedureStatementStart(tokens()) ||
          LA(1) == LITERAL_merge || LA(1) == LITERAL_truncate || LA(1) == LITERAL_pipe; }
    :
    ;

sqlBlock[int hasALabel]
    : "begin"
      ( options { greedy = true; } : "not" "atomic" | "atomic" )?
      { emitBlockBegin(); enterSqlBody(); }
      sqlDeclarations
      ( options { greedy = true; } :
        { isCompiledStatementAhead() }? sqlProcedureStatement SEMICOLON
      )*
      { leaveSqlBody(); emitBlockEnd(); }
      "end" endLabel[hasALabel]
    ;

sqlStatementList
    : ( options { greedy = true; } :
        { isCompiledStatementAhead() }? sqlProcedureStatement SEMICOLON
      )+
    ;

// PIPE hands a row of a table function's result to its caller: a row of values (NULL
// among them), or one value, a query's row in parentheses included.
pipeStatement
    : "pipe"
      ( options { generateAmbigWarnings = false; } :  // a parenthesis that holds a row of values
        { db2::lookahead::isValueRowAhead(tokens()) }?
        LPAREN variableDefault ( COMMA variableDefault )* RPAREN
      | variableDefault
      )
      { fireBreakdownEvent(db2::bd::Pipe); }
    ;

// GET DIAGNOSTICS reads the nesting level and DB2_RETURN_STATUS among the items of the
// statement before; a condition's items are version 8's.
getDiagnosticsStatement
    : "get" "diagnostics"
      ( options { generateAmbigWarnings = false; } :  // EXCEPTION and a number ask for a condition's items
        { LA(1) == LITERAL_exception && LA(2) == INTEGER }? conditionDiagnostics
      | assignmentTarget EQUAL
        ( "row_count" | "return_status" | "db2_return_status" | "db2_sql_nesting_level" )
      )
    ;

// ---- Cursors and dynamic statements ----

// A cursor variable opens with the arguments of its parameters.
openStatement
    : "open" { suggest(db2::sg::CursorName); } cursorName
      ( { emitParenGroupBegin(); } LPAREN
        ( variableDefault ( COMMA variableDefault )* )?
        RPAREN { emitParenGroupEnd(); }
      )?
      ( usingClause )?
      { fireBreakdownEvent(db2::bd::Open); }
    ;

// EXECUTE puts the row of a prepared query into variables; EXECUTE IMMEDIATE takes a
// statement's text from any expression.
executeStatement
    : "execute"
      ( options { generateAmbigWarnings = false; } :  // IMMEDIATE before a value is the keyword, not a statement's name
        { LA(1) == LITERAL_immediate && (LA(2) == COLON || (isInSqlBody() && isNameAt(2))) }?
        "immediate" variableReference { fireBreakdownEvent(db2::bd::ExecuteImmediate); }
      | { LA(1) == LITERAL_immediate && LA(2) != SEMICOLON && !isStatementEndAt(2) && LA(2) != LITERAL_into &&
          LA(2) != LITERAL_using }?
        "immediate" expression { fireBreakdownEvent(db2::bd::ExecuteImmediate); }
      | statementName
        ( "into" variableReference ( COMMA variableReference )* )?
        ( usingClause )?
        { fireBreakdownEvent(db2::bd::Execute); }
      )
    ;

// ---- Declarations ----

// A condition may be declared without its SQLSTATE, and its state given without the
// word SQLSTATE.
conditionDeclaration
    : identifier "condition"
      ( "for" ( "sqlstate" ( "value" )? )? sqlStateValue[true] )?
    ;

// DECLARE TYPE declares a type of the block; a cursor named with its sensitivity, or a
// name of type CURSOR, is told by the words after the name.
sqlDeclaration
    : ( options { generateAmbigWarnings = false; } :  // the words after DECLARE tell the kind
        { LA(2) == LITERAL_type && isNameAt(3) && (LA(4) == LITERAL_as || LA(4) == DOT) }?
        "declare" "type" userTypeName "as" userTypeDefinition
      | { LA(3) == LITERAL_insensitive || LA(3) == LITERAL_asensitive }?
        "declare" cursorName ( "insensitive" | "asensitive" ) sqlCursorDeclaration115
      | { LA(3) == LITERAL_cursor && LA(4) != LITERAL_for && LA(4) != LITERAL_with }?
        "declare" identifier ( COMMA identifier )* cursorVariableType
      | version71SqlDeclaration
      )
    ;

sqlCursorDeclaration115
    : "cursor"
      ( options { greedy = true; } : { LA(1) == LITERAL_with && LA(2) == LITERAL_hold }? "with" "hold" )?
      ( "with" "return" ( "to" ( "caller" | "client" ) )? )?
      "for"
      ( { db2::lookahead::isCursorQueryAhead(tokens()) }? selectStatement
      | statementName
      )
      { fireBreakdownEvent(db2::bd::Declare); }
    ;

// A variable of the built-in type CURSOR, with or without its first value.
cursorVariableType
    : "cursor" ( ( "default" | "constant" ) cursorValue )?
    ;

// Variables of one type: built-in, user-defined or anchored; a constant keeps the value
// it is declared with.
ordinaryVariableDeclaration
    : identifier ( COMMA identifier )*
      ( options { generateAmbigWarnings = false; } :  // RESULT_SET_LOCATOR is no type's name here
        "result_set_locator" "varying"
      | sqlPlType ( ( "default" | "constant" ) variableDefault )?
      )
    ;

// A type of a variable, parameter, field or result: anchored to another object's type, or
// any data type (a user-defined type by its name).
sqlPlType
    : ( options { generateAmbigWarnings = false; } :  // ANCHOR before DATA, TO or ROW is the keyword
        { LA(1) == LITERAL_anchor && (LA(2) == LITERAL_data || LA(2) == LITERAL_to || LA(2) == LITERAL_row) }?
        anchoredType
      | routineType
      )
    ;

// The type of a variable or column, or the row of a table, view or cursor variable.
anchoredType
    : "anchor"
      ( "row" ( options { greedy = true; } : "of" )? qualifiedName
      | ( "data" "type" )? "to"
        ( options { generateAmbigWarnings = false; } :  // ROW OF names a row; a name before OF is none
          { LA(1) == LITERAL_row && LA(2) == LITERAL_of }? "row" "of" qualifiedName
        | columnName
        )
      )
    ;

// ---- Types: arrays, rows, cursors and distinct types ----

// After AS: a row of fields, an array or a cursor of an element type, or the source type
// of a distinct type with its constraints.
userTypeDefinition
    : ( options { generateAmbigWarnings = false; } :  // ROW before a parenthesis or ANCHOR is the row type
        { LA(1) == LITERAL_row && (LA(2) == LPAREN || LA(2) == LITERAL_anchor) }?
        rowTypeDefinition ( "cursor" )?
      | sqlPlType
        ( "array" LBRACKET ( INTEGER | dataType )? RBRACKET
        | "cursor"
        | distinctTypeOptions
        )
      )
    ;

rowTypeDefinition
    : "row"
      ( { emitListBegin(); } LPAREN rowField ( COMMA rowField )* RPAREN { emitListEnd(); }
      | anchoredType
      )
    ;

rowField
    : identifier sqlPlType
    ;

// The options of a distinct type: its type rules, whether it may be null, a check on
// its values and the comparisons of version 6.
distinctTypeOptions
    : ( options { greedy = true; } :
        { LA(1) == LITERAL_with && (LA(2) == LITERAL_strong || LA(2) == LITERAL_weak) }?
        "with" ( "strong" | "weak" ) "type" "rules"
      )?
      ( "not" "null" )?
      ( "check" LPAREN searchCondition[0] RPAREN )?
      ( "with" "comparisons" )?
    ;

userTypeName
    : schemaQualifiedName
    ;

// ---- Cursor values ----

// CURSOR [(parameters)] [WITH HOLD] FOR a query or a prepared statement, or any
// expression that is a cursor (a variable, NULL).
cursorValue
    : ( options { generateAmbigWarnings = false; } :  // CURSOR before FOR, WITH or a parenthesis constructs one
        { LA(1) == LITERAL_cursor && (LA(2) == LITERAL_for || LA(2) == LITERAL_with || LA(2) == LPAREN) }?
        cursorValueConstructor
      | variableDefault
      )
    ;

cursorValueConstructor
    : "cursor"
      ( LPAREN identifier sqlPlType ( COMMA identifier sqlPlType )* RPAREN )?
      ( "with" "hold" )?
      "for"
      ( { db2::lookahead::isCursorQueryAhead(tokens()) }? selectStatement
      | statementName
      )
    ;

// ---- Assignments ----

// An element of an array (A[I]) or a field of a row (R.F) is assigned like a variable.
assignmentTarget
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      columnName
      ( LBRACKET expression RBRACKET )?
    ;
