// Dynamic SQL and the statements of host programs: CALL, PREPARE, EXECUTE, DESCRIBE,
// INCLUDE, WHENEVER, FREE LOCATOR, SIGNAL and EXPLAIN.

// ---- CALL ----

callStatement
    : "call" ( procedureName | hostVariable )
      ( LPAREN { fireBreakdownEvent(db2::bd::CallArguments); }
        ( callArgument ( COMMA callArgument )* )?
        RPAREN
      | "using" "descriptor" descriptorName
      )?
      { fireBreakdownEvent(db2::bd::Call); }
    ;

callArgument
    : hostVariable
    | signedNumber
    | QUESTION
    | LITERAL
    | identifier
    ;

// ---- PREPARE, EXECUTE and DESCRIBE ----

prepareStatement
    : "prepare" statementName ( "into" descriptorName )? "from" variableReference
      { fireBreakdownEvent(db2::bd::Prepare); }
    ;

executeStatement
    : "execute"
      // IMMEDIATE before a variable is the keyword, not a statement's name.
      ( options { generateAmbigWarnings = false; } :
        { LA(2) == COLON || (isInSqlBody() && isNameAt(2)) }? "immediate" variableReference { fireBreakdownEvent(db2::bd::ExecuteImmediate); }
      | statementName ( usingClause )? { fireBreakdownEvent(db2::bd::Execute); }
      )
    ;

describeStatement
    : "describe" statementName "into" descriptorName { fireBreakdownEvent(db2::bd::Describe); }
    ;

// ---- INCLUDE and WHENEVER ----

includeStatement
    : "include"
      // The communication and descriptor areas before the names they could also be.
      ( options { generateAmbigWarnings = false; } :
        "sqlca"
      | "sqlda"
      | LITERAL
      | identifier
      )
      { fireBreakdownEvent(db2::bd::Include); }
    ;

wheneverStatement
    : "whenever" ( "not" "found" | "sqlerror" | "sqlwarning" )
      ( "continue"
      | ( "goto" | "go" "to" ) ( COLON )? identifier
      )
      { fireBreakdownEvent(db2::bd::Whenever); }
    ;

// ---- FREE LOCATOR ----

freeLocatorStatement
    : "free" "locator" hostVariable ( COMMA hostVariable )*
      { fireBreakdownEvent(db2::bd::FreeLocator); }
    ;

// ---- SIGNAL ----

signalStatement
    : "signal" "sqlstate" sqlState LPAREN expression RPAREN
      { fireBreakdownEvent(db2::bd::Signal); }
    ;

// Only an error class may be signalled.
sqlState
{ RulePosition at = rulePosition(); }
    : c:LITERAL { db2::isSqlErrorStateString( c ) }?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error:  Invalid SQLSTATE used", at); }

// ---- EXPLAIN ----

// A failed check in the explained statement is reported as an error of EXPLAIN.
explainStatement
{ RulePosition at = rulePosition(); }
    : "explain" ( "all" | "plan" ( "selection" )? )
      ( { db2::lookahead::isExplainSnapshotAhead(tokens()) }? ( "for" | "with" ) "snapshot" )?
      ( { LA(2) == LITERAL_queryno }? "set" "queryno" EQUAL INTEGER { db2::isPositiveInt( getText() ) }? )?
      ( "set" "querytag" EQUAL LITERAL )?
      "for" { emitBlockBegin(); } statement { emitBlockEnd(); }
      { fireBreakdownEvent(db2::bd::Explain); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Explain statement", at); }
