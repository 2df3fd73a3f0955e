// Triggers of 11.5: BEFORE without NO CASCADE, several events joined by OR, MODE DB2SQL
// left out, SECURED or NOT SECURED, and a compiled compound body (BEGIN ... END, not
// atomic) beside the triggered statements of version 8.  The clause set is version 8's.

createTrigger
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : { fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); fireBreakdownEvent(db2::bd::CreateTrigger); enterCompound(); }
      objectName
      ( options { generateAmbigWarnings = false; } :  // BEFORE alone is the timing of 11.5
        { LA(1) == LITERAL_before }? "before" { bs.set(0) }?
      | triggerTiming[bs]
      )
      triggerEvent ( "or" triggerEvent )*
      "on" tableName
      ( "referencing" ( options { greedy = true; } : transitionVariable[bs] )+ )?
      "for" "each"
      // Only an AFTER trigger may fire once per statement.
      ( "row"
      | "statement" { bs.check("010") }?
      )
      ( options { generateAmbigWarnings = false; } :  // MODE before DB2SQL is the clause, else the action's label
        { LA(2) == db2::kw::DB2SQL }? "mode" "db2sql"
      )?
      ( options { generateAmbigWarnings = false; } :  // SECURED before a colon is the action's label
        { LA(2) != COLON }? ( "not" )? "secured"
      )?
      triggerCondition[bs]
      // The action is a body of SQL: its names may stand for variables.
      { enterSqlBody(); } triggerAction { leaveSqlBody(); leaveCompound(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trigger statement", at); }

// BEGIN without ATOMIC (after its label, if any) opens a compiled body.
triggerAction
    : ( options { generateAmbigWarnings = false; } :  // the words up to BEGIN tell the compiled body
        { (LA(1) == LITERAL_begin && LA(2) != LITERAL_atomic) ||
          (db2::lookahead::isStatementLabelAhead(tokens()) && LA(3) == LITERAL_begin && LA(4) != LITERAL_atomic) }?
        compiledBlock
      | triggeredSqlStatement
      )
    ;

// ---- Trigger event predicates ----

// INSERTING, UPDATING and DELETING ask which event fired a trigger of several events.
// Inside a body, such a word alone before the word that goes on from a condition (THEN,
// AND, OR, a closing parenthesis, DO or END) is the predicate; anywhere else it is a
// name, as it has always been.
isTriggerEventAhead[int i] returns [bool ahead]
{ const int type = LA(i);
  ahead = (type == LITERAL_inserting || type == LITERAL_updating || type == LITERAL_deleting) &&
          isInSqlBody() && isTriggerEventFollow(LA(i + 1)); }
    :
    ;

isTriggerEventFollow[int type] returns [bool follows]
{ follows = type == LITERAL_then || type == LITERAL_and || type == LITERAL_or || type == RPAREN ||
            type == LITERAL_do || type == LITERAL_end; }
    :
    ;

triggerEventPredicate
    : "inserting" | "updating" | "deleting"
    ;

// ---- Transition variables and tables ----

// OLD TABLE and NEW TABLE, two words, name the transition tables as OLD_TABLE and
// NEW_TABLE do; TABLE after OLD or NEW is the keyword where AS or the table's name
// follows it.  The clause set is version 8's.
transitionVariable[db2::ClauseSet& bs]
{ RulePosition at = rulePosition(); }
    : ( options { generateAmbigWarnings = false; } :  // the predicate tells OLD TABLE from OLD and a name
        { isTransitionTableAhead() }?
        ( "old" "table" { bs.set(4) && !bs.check("1") }?
        | "new" "table" { bs.set(6) && !bs.check("1") }?
        )
      | "old" { bs.set(3) }?
      | "old_table" { bs.set(4) && !bs.check("1") }?
      | "new" { bs.set(5) }?
      | "new_table" { bs.set(6) && !bs.check("1") }?
      )
      ( options { generateAmbigWarnings = false; } : "as" )? identifier  // AS before a name is the keyword
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trigger statement - invalid option specified", at); }

isTransitionTableAhead returns [bool ahead]
{ const int t = LA(3);
  ahead = (LA(1) == LITERAL_old || LA(1) == LITERAL_new) && LA(2) == LITERAL_table &&
          (t == LITERAL_as || (isNameAt(3) && t != LITERAL_for && t != LITERAL_old && t != LITERAL_new &&
                               t != LITERAL_old_table && t != LITERAL_new_table)); }
    :
    ;
