// Triggers and the compound statement: bodies of several statements, separated by
// semicolons that do not end the enclosing statement.  While such a body is open the
// compound depth is raised, so that recovery after an error skips the whole body; the
// depth comes down only when the statement completes (recovery resets it otherwise).

// ---- CREATE TRIGGER ----

// The trigger's own breakdown event comes first, those of its body after it (version 8
// names the body first).
createTrigger
{ RulePosition at = rulePosition(); }
    : { fireBreakdownEvent(db2::bd::CreateTrigger); fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); enterCompound(); }
      objectName
      ( "no" "cascade" "before" | "after" )
      triggerEvent
      "on" tableName
      ( "referencing" ( options { greedy = true; } : transitionName )+ )?
      "for" "each" ( "row" | "statement" ) "mode" "db2sql"
      triggeredAction
      { leaveCompound(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trigger statement", at); }

triggerEvent
    : "insert"
    | "delete"
    | "update"
      ( "of" { emitListBegin(); } columnName ( COMMA columnName )* { emitListEnd(); } )?
    ;

transitionName
    : ( "old" | "new" | "old_table" | "new_table" )
      ( options { generateAmbigWarnings = false; } : "as" )? identifier  // AS before a name is the keyword
    ;

triggeredAction
    : ( "when" LPAREN searchCondition[0] RPAREN )?
      ( "begin" "atomic" { emitBlockBegin(); }
        ( options { greedy = true; } : triggeredStatement SEMICOLON )+
        { emitBlockEnd(); } "end"
      | triggeredStatement
      )
    ;

// A trigger changes the rows it names by a search, never at a cursor's position.
triggeredStatement
{ int updateOrDeleteType = 0; }
    : fullSelect
    | "set" assignmentList
    | signalStatement
    | insertStatement
    | updateOrDeleteType = updateStatement {updateOrDeleteType==1}?
    | updateOrDeleteType = deleteStatement {updateOrDeleteType==1}?
    ;

// ---- Compound statement ----

compoundStatement
{ RulePosition at = rulePosition(); }
    : "begin"
      { emitBlockBegin(); enterCompound(); fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); }
      "compound" ( "atomic" | "not" "atomic" ) "static"
      ( options { greedy = true; } : "stop" "after" "first" hostVariable "statements" )?
      compoundBody
      { leaveCompound(); emitBlockEnd(); }
      "end" "compound"
      { fireBreakdownEvent(db2::bd::Compound); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Embedded Compound statement", at); }

// Each element is a whole statement with its semicolon; the body ends at END.  No
// statement begins with END COMPOUND: the predicate spares the trial that would fail there.
compoundBody
    : ( options { greedy = true; } :
        ( statement SEMICOLON ) => { LA(1) != LITERAL_end || LA(2) != LITERAL_compound }? compoundElement SEMICOLON
      // A semicolon with no statement before it.
      | { LA(1) == SEMICOLON && noViableAlt() }? SEMICOLON
      )*
      { LA(1) == LITERAL_end || noViableAlt() }?
    ;

// Statements that open or use a connection or a cursor, call out, or nest another
// compound statement may not stand in a body.
compoundElement
    : ( options { generateAmbigWarnings = false; } :  // each refused form is told by its leading words; any other statement follows
        { LA(1) == LITERAL_call }? "call" {false}?
      | { LA(1) == LITERAL_close }? "close" {false}?
      | { LA(1) == LITERAL_connect }? "connect" {false}?
      | { LA(1) == LITERAL_begin && LA(2) == LITERAL_compound }? "begin" "compound" {false}?
      | { LA(1) == LITERAL_describe }? "describe" {false}?
      | { LA(1) == LITERAL_disconnect }? "disconnect" {false}?
      | { LA(1) == LITERAL_execute && LA(2) == LITERAL_immediate }? "execute" "immediate" {false}?
      | { LA(1) == LITERAL_fetch }? "fetch" {false}?
      | { LA(1) == LITERAL_open }? "open" {false}?
      | { LA(1) == LITERAL_prepare }? "prepare" {false}?
      | { LA(1) == LITERAL_release }? "release" {false}?
      | { LA(1) == LITERAL_rollback }? "rollback" {false}?
      | { LA(1) == LITERAL_set && LA(2) == LITERAL_connection }? "set" "connection" {false}?
      | { keywordSets().compoundStatementStart.contains(LA(1)) }? statement
      )
    ;
