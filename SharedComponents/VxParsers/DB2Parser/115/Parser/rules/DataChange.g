// Data change of 11.5: MERGE, TRUNCATE, and the rows a data change leaves read as a
// table (FINAL TABLE (INSERT ...), NEW TABLE, OLD TABLE).

// ---- MERGE ----

// The target, the source it is matched against, and one or more WHEN clauses, each
// doing one thing to the rows it matches (or does not).
// A failed count (of an INSERT row or a row of SET) is reported as an error of the
// statement, at its first token.
mergeStatement
{ RulePosition at = rulePosition(); }
    : mergeStatementBody
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Merge statement", at); }

mergeStatementBody
    : "merge" "into" mergeTarget
      "using" tableReference "on" searchCondition[0]
      ( mergeWhen )+
      ( "else" "ignore" )?
      isolationClause
      { fireBreakdownEvent(db2::bd::Merge); }
    ;

mergeTarget
    : (
        { LA(1) == LPAREN }? LPAREN fullSelect queryTail RPAREN
      | tableName
      )
      // USING ends the target; any other name is its correlation name.
      ( options { generateAmbigWarnings = false; } :
        "as" identifier
      | { isNameAt(1) && LA(1) != LITERAL_using }? identifier
      |
      )
      (
        { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
      )?
    ;

mergeWhen
    : "when"
      ( "matched" ( "and" searchCondition[0] )? "then"
        ( "update" "set" setClauseList
        | "delete"
        | mergeSignal
        )
      | "not" "matched" ( "and" searchCondition[0] )? "then"
        ( mergeInsert
        | mergeSignal
        )
      )
    ;

// The columns may be named; each row holds as many values as they are.
mergeInsert
{ int numColumnNames = 0; }
    : "insert"
      ( { emitListBegin(); } LPAREN identifier { increment(numColumnNames) }?
        ( COMMA identifier { increment(numColumnNames) }? )*
        RPAREN { emitListEnd(); }
      )?
      "values" { emitListBegin(); } insertRow[numColumnNames]
      ( COMMA insertRow[numColumnNames] )*
      { emitListEnd(); }
    ;

mergeSignal
    : "signal" "sqlstate" ( "value" )? sqlState
      ( "set" "message_text" EQUAL expression
      | LPAREN expression RPAREN
      )?
    ;

// ---- TRUNCATE ----

// The table is emptied at once, its storage dropped or kept, its delete triggers
// refused or passed by.
truncateStatement
    : "truncate" ( options { generateAmbigWarnings = false; } :  // TABLE before a name is the keyword
        { LA(1) == LITERAL_table && isNameAt(2) }? "table"
      )?
      tableName
      ( ( "drop" | "reuse" ) "storage" )?
      ( ( "restrict" "when" | "ignore" ) "delete" { isWordAt(1, "triggers") }? identifier )?
      ( "continue" "identity" )?
      "immediate"
      { fireBreakdownEvent(db2::bd::Truncate); }
    ;
