// Triggers of version 8: a trigger may also act instead of the change to a view, and
// its action is one statement of an SQL body (rules of 7.1's SqlProcedures.g).  Which timing, transition names and
// granularity go together is checked with the statement's clause set:
//   bit 0 NO CASCADE BEFORE, 1 AFTER, 2 INSTEAD OF,
//   bit 3 OLD, 4 OLD_TABLE, 5 NEW, 6 NEW_TABLE (each named once).
// While the trigger is open the compound depth is raised, so that recovery after an
// error skips its whole body.

// ---- CREATE TRIGGER ----

createTrigger
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : { fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); fireBreakdownEvent(db2::bd::CreateTrigger); enterCompound(); }
      objectName
      triggerTiming[bs]
      triggerEvent
      "on" tableName
      ( "referencing" ( options { greedy = true; } : transitionVariable[bs] )+ )?
      "for" "each"
      // Only an AFTER trigger may fire once per statement.
      ( "row"
      | "statement" { bs.check("010") }?
      )
      "mode" "db2sql"
      triggerCondition[bs]
      // The action is a body of SQL: its names may stand for variables.
      { enterSqlBody(); } triggeredSqlStatement { leaveSqlBody(); leaveCompound(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trigger statement", at); }

triggerTiming[db2::ClauseSet& bs]
    : "no" "cascade" "before" { bs.set(0) }?
    | "after" { bs.set(1) }?
    | "instead" "of" { bs.set(2) }?
    ;

// Each transition name once; a BEFORE trigger sees rows, never the tables of a
// statement's rows.
transitionVariable[db2::ClauseSet& bs]
{ RulePosition at = rulePosition(); }
    : ( "old" { bs.set(3) }?
      | "old_table" { bs.set(4) && !bs.check("1") }?
      | "new" { bs.set(5) }?
      | "new_table" { bs.set(6) && !bs.check("1") }?
      )
      ( options { generateAmbigWarnings = false; } : "as" )? identifier  // AS before a name is the keyword
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trigger statement - invalid option specified", at); }

// An INSTEAD OF trigger has no condition: its WHEN stays where the action must begin.
triggerCondition[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // WHEN may also be the action's label; the parenthesis after it tells
        { LA(1) == LITERAL_when && LA(2) == LPAREN && !bs.check("100") }?
        "when" LPAREN searchCondition[0] RPAREN
      )?
    ;

// ---- Triggered action ----

// One statement of an SQL body, labelled or not, chosen by its first word.  A trigger
// changes the rows it names by a search, never at a cursor's position.
triggeredSqlStatement
{ int hasALabel = 0; int updateOrDeleteType = 0; }
    : ( options { generateAmbigWarnings = false; } :  // a name before a colon is the label
        { db2::lookahead::isStatementLabelAhead(tokens()) }?
        statementLabel COLON { assign(hasALabel,1) }?
      )?
      ( sqlSignalStatement
      | "set" assignmentList
      | updateOrDeleteType = deleteStatement {updateOrDeleteType==1}?
      | forStatement[hasALabel]
      | insertStatement
      | fullSelect
      | updateOrDeleteType = updateStatement {updateOrDeleteType==1}?
      | triggeredBlock[hasALabel]
      | returnStatement
      | getDiagnosticsStatement
      | ifStatement
      | iterateStatement
      | leaveStatement
      | whileStatement[hasALabel]
      )
    ;

// BEGIN ATOMIC: declarations, then one or more triggered statements, each ended by a
// semicolon; an end label only after a label at the start.
triggeredBlock[int hasALabel]
    : "begin" "atomic" { emitBlockBegin(); }
      sqlDeclarations
      ( options { greedy = true; } :
        { db2::lookahead::isTriggeredSqlStatementStart(tokens()) }? triggeredSqlStatement SEMICOLON
      )+
      { emitBlockEnd(); } "end" endLabel[hasALabel]
    ;
