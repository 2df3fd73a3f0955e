// SQL procedures: CREATE PROCEDURE ... LANGUAGE SQL and its body, and the statements a
// body is made of (blocks, control statements and the SQL statements of the dispatch).
// The dynamic compound statement of 7.2 and the triggers of 8 take their statements
// through sqlProcedureStatement as well.
//
// A body is a rule of its own: its semicolons end the statements inside it and nothing
// more, and while it is open the compound depth is raised, so that recovery after an
// error skips the whole body.  Every choice is made on the next few tokens, so a body
// parses in time linear in its size and nesting.

// ---- CREATE PROCEDURE ----

// An external procedure names its code (EXTERNAL, LANGUAGE and PARAMETER STYLE); an SQL
// procedure (LANGUAGE SQL) brings its body, and names no code.
// Clause set: bits 0 to 9 as in version 6; 10 LANGUAGE SQL, 11 the SQL data access.
createProcedure
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : procedureName { emitParenGroupBegin(); } LPAREN
      ( procedureParameter ( COMMA procedureParameter )* )?
      RPAREN { emitParenGroupEnd(); fireBreakdownEvent(db2::bd::ProcedureParameters); }
      ( options { greedy = true; } :
        // A label before the body is a name and its colon, whatever the name.
        { LA(2) != COLON }? sqlProcedureOption[bs]
      )*
      ( options { generateAmbigWarnings = false; } :  // LANGUAGE SQL, noted in the clause set, decides
        { bs.test(10) }? sqlProcedureDefinition[bs]
      | externalProcedureDefinition[bs]
      )
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Procedure statement", at); }

// An SQL procedure names no external code and takes no parameter style.
sqlProcedureDefinition[db2::ClauseSet& bs]
    : { bs.check("1?????0?0??") }? sqlProcedureBody
    ;

// EXTERNAL, LANGUAGE and PARAMETER STYLE are required, and the language is not SQL.
externalProcedureDefinition[db2::ClauseSet& bs]
    : { bs.check("0?????111??") }?
    ;

// A later version adds options of its own before these.
sqlProcedureOption[db2::ClauseSet& bs]
    : version71SqlProcedureOption[bs]
    ;

version71SqlProcedureOption[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // LANGUAGE SQL and NO SQL are told by their second word
        { LA(1) == LITERAL_language && LA(2) == LITERAL_sql }? "language" "sql" {bs.set(10)}? {bs.set(3)}?
      | { LA(1) == LITERAL_no && LA(2) == LITERAL_sql }? "no" "sql" {bs.set(11)}?
      | "contains" "sql" {bs.set(11)}?
      | "reads" "sql" "data" {bs.set(11)}?
      | "modifies" "sql" "data" {bs.set(11)}?
      | procedureOption[bs]
      )
    ;

// One statement, as a rule a block.
sqlProcedureBody
    : { enterCompound(); enterSqlBody(); }
      sqlProcedureStatement
      { leaveSqlBody(); leaveCompound(); }
    ;

// ---- SQL procedure statements ----

// A label is a name and its colon before the statement.
sqlProcedureStatement
{ int hasALabel = 0; }
    : ( options { generateAmbigWarnings = false; } :  // a name before a colon is a label
        { db2::lookahead::isStatementLabelAhead(tokens()) }?
        statementLabel COLON { assign(hasALabel,1) }?
      )?
      sqlProcedureStatementBody[hasALabel]
    ;

// The statements that may close with their label learn whether they began with one.
// A later version adds statements of its own before these.
sqlProcedureStatementBody[int hasALabel]
    : version71SqlProcedureStatementBody[hasALabel]
    ;

version71SqlProcedureStatementBody[int hasALabel]
    : ( options { generateAmbigWarnings = false; } :  // the control statements' words first; the dispatch takes the rest
        sqlBlock[hasALabel]
      | forStatement[hasALabel]
      | loopStatement[hasALabel]
      | repeatStatement[hasALabel]
      | whileStatement[hasALabel]
      | ifStatement
      | caseStatement
      | getDiagnosticsStatement
      | allocateCursorStatement
      | associateLocatorsStatement
      | gotoStatement
      | iterateStatement
      | leaveStatement
      | returnStatement
      | sqlSignalStatement
      | resignalStatement
      | { keywordSets().sqlStatementStart.contains(LA(1)) }? statement
      )
    ;

// Statements each ended by a semicolon, one at least, for as long as one begins.
sqlStatementList
    : ( options { greedy = true; } :
        { db2::lookahead::isSqlProcedureStatementStart(tokens()) }? sqlProcedureStatement SEMICOLON
      )+
    ;

// An end label closes only a statement that began with a label.
endLabel[int hasALabel]
    : ( options { generateAmbigWarnings = false; } :  // a name after the END words is the label
        { isNameAt(1) }? statementLabel {hasALabel == 1}?
      )?
    ;

statementLabel
    : identifier
    ;

// Inside a body its variables, and a FOR row's columns, stand where a host variable
// would: SELECT ... INTO v, FETCH c INTO v, PREPARE s FROM v.
variableReference
    : ( options { generateAmbigWarnings = false; } :  // a name is a variable only inside a body
        { isInSqlBody() && LA(1) != COLON }? assignmentTarget
      | hostVariable
      )
    ;

// ---- Blocks ----

// Declarations first, then the statements; a block may be empty.
sqlBlock[int hasALabel]
    : "begin"
      ( options { greedy = true; } : "not" "atomic" | "atomic" )?
      { emitBlockBegin(); enterSqlBody(); }
      sqlDeclarations
      ( options { greedy = true; } :
        { db2::lookahead::isSqlProcedureStatementStart(tokens()) }? sqlProcedureStatement SEMICOLON
      )*
      { leaveSqlBody(); emitBlockEnd(); }
      "end" endLabel[hasALabel]
    ;

sqlDeclarations
    : ( options { greedy = true; } :
        { db2::lookahead::isSqlDeclarationAhead(tokens()) }? sqlDeclaration SEMICOLON
      )*
    ;

// ---- Declarations ----

// A later version adds kinds of declaration of its own before these.
sqlDeclaration
    : version71SqlDeclaration
    ;

version71SqlDeclaration
    : "declare"
      ( options { generateAmbigWarnings = false; } :  // the word after the name tells the kind
        { db2::lookahead::isHandlerDeclarationAhead(tokens()) }? handlerDeclaration
      | { LA(2) == LITERAL_condition }? conditionDeclaration
      | { LA(2) == LITERAL_cursor }? sqlCursorDeclaration
      | { LA(2) == LITERAL_statement }? statementName "statement"
      | variableDeclaration
      )
    ;

// A cursor of a body may return its result set to the caller or to the client.
sqlCursorDeclaration
    : cursorName "cursor"
      ( options { greedy = true; } : { LA(1) == LITERAL_with && LA(2) == LITERAL_hold }? "with" "hold" )?
      ( "with" "return" ( "to" ( "caller" | "client" ) )? )?
      "for"
      ( { db2::lookahead::isCursorQueryAhead(tokens()) }? selectStatement
      | statementName
      )
      { fireBreakdownEvent(db2::bd::Declare); }
    ;

// Variables of one type, or result set locators.
// SQLSTATE holds the five characters of a state and nothing else.
variableDeclaration
    : ( options { generateAmbigWarnings = false; } :  // SQLSTATE alone is the special variable
        { LA(1) == LITERAL_sqlstate && LA(2) != COMMA }? sqlStateDeclaration
      | ordinaryVariableDeclaration
      )
    ;

// The length is the third token of the type: CHAR ( 5 ).
sqlStateDeclaration
{ antlr::RefToken c; }
    : identifier { c = LT(3); } dataType { db2::isValue( c, "5") }?
      ( "default" variableDefault )?
    ;

ordinaryVariableDeclaration
    : identifier ( COMMA identifier )*
      ( options { generateAmbigWarnings = false; } :  // RESULT_SET_LOCATOR is no type's name here
        "result_set_locator" "varying"
      | dataType ( "default" variableDefault )?
      )
    ;

// A variable's default is any expression (a column's takes only defaultValue's forms).
variableDefault
    : ( options { generateAmbigWarnings = false; } :  // NULL is the keyword, not a name
        { LA(1) == LITERAL_null }? "null"
      | expression
      )
    ;

conditionDeclaration
    : identifier "condition" "for" "sqlstate" ( "value" )? sqlStateValue[true]
    ;

handlerDeclaration
    : ( "continue" | "exit" | "undo" ) "handler" "for"
      handlerCondition ( options { greedy = true; } : COMMA handlerCondition )*
      sqlProcedureStatement
    ;

handlerCondition
    : ( options { generateAmbigWarnings = false; } :  // the condition keywords before a declared condition's name
        "sqlstate" ( "value" )? sqlStateValue[true]
      | "sqlexception"
      | "sqlwarning"
      | "not" "found"
      | identifier
      )
    ;

sqlStateValue[bool checkValue]
    : c:LITERAL { db2::isSqlStateString( c, checkValue ) }?
    ;

// ---- FOR, LOOP, REPEAT and WHILE ----

// FOR row AS [cursor CURSOR [WITH HOLD] FOR] query DO ... END FOR.
forStatement[int hasALabel]
    : "for" identifier "as"
      ( options { generateAmbigWarnings = false; } :  // a query never begins with a name
        { LA(2) == LITERAL_cursor }? cursorName "cursor"
        ( options { greedy = true; } : "with" "hold" )? "for"
      | { LA(1) == LITERAL_cursor }? "cursor" cursorName "for"
      )?
      selectStatement
      "do" sqlStatementList "end" "for" endLabel[hasALabel]
    ;

loopStatement[int hasALabel]
    : "loop" sqlStatementList "end" "loop" endLabel[hasALabel]
    ;

repeatStatement[int hasALabel]
    : "repeat" sqlStatementList "until" searchCondition[0] "end" "repeat" endLabel[hasALabel]
    ;

whileStatement[int hasALabel]
    : "while" searchCondition[0] "do" sqlStatementList "end" "while" endLabel[hasALabel]
    ;

// ---- IF and CASE ----

ifStatement
    : "if" searchCondition[0] "then" sqlStatementList
      ( "elseif" searchCondition[0] "then" sqlStatementList )*
      ( "else" sqlStatementList )?
      "end" "if"
    ;

// WHEN right after CASE begins a searched case; anything else is the value compared.
caseStatement
    : "case"
      ( options { generateAmbigWarnings = false; } :  // WHEN is the keyword here
        { LA(1) == LITERAL_when }? ( "when" searchCondition[0] "then" sqlStatementList )+
      | expression ( "when" expression "then" sqlStatementList )+
      )
      ( "else" sqlStatementList )?
      "end" "case"
    ;

// ---- GET DIAGNOSTICS and result sets ----

getDiagnosticsStatement
    : "get" "diagnostics"
      ( options { generateAmbigWarnings = false; } :  // EXCEPTION and a number ask for a condition's text
        { LA(1) == LITERAL_exception && LA(2) == INTEGER }? conditionDiagnostics
      | identifier EQUAL ( "row_count" | "return_status" )
      )
    ;

conditionDiagnostics
    : "exception" INTEGER identifier EQUAL "message_text"
    ;

allocateCursorStatement
    : "allocate" cursorName "cursor" "for" "result" "set" identifier
    ;

associateLocatorsStatement
    : "associate" ( "result" "set" )? ( "locator" | "locators" )
      LPAREN identifier ( COMMA identifier )* RPAREN
      "with" "procedure" procedureName
    ;

// ---- GOTO, ITERATE, LEAVE and RETURN ----

gotoStatement
    : "goto" statementLabel
    ;

iterateStatement
    : "iterate" statementLabel
    ;

leaveStatement
    : "leave" statementLabel
    ;

// A function body answers a query, a procedure a value.
returnStatement
    : "return"
      ( options { generateAmbigWarnings = false; } :  // a value unless the statement ends here
        { LA(1) == LITERAL_select || LA(1) == LITERAL_values }? fullSelect
      | { LA(1) != SEMICOLON && !isStatementEndAt(1) }? expression
      )?
    ;

// ---- SIGNAL and RESIGNAL ----

// An SQLSTATE or a declared condition, with the text of its message.
sqlSignalStatement
    : "signal" signalCondition
      ( "set" "message_text" EQUAL expression
      | LPAREN expression RPAREN
      )?
      { fireBreakdownEvent(db2::bd::Signal); }
    ;

resignalStatement
    : "resignal"
      ( options { greedy = true; } : signalCondition ( "set" "message_text" EQUAL expression )? )?
    ;

// The SQLSTATE may be held by a variable.
signalCondition
    : ( options { generateAmbigWarnings = false; } :  // SQLSTATE is the keyword before its value
        "sqlstate" ( options { greedy = true; } : "value" )? ( sqlStateValue[true] | identifier )
      | identifier
      )
    ;
