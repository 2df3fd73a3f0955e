// Event monitors of version 8: detailed deadlocks, and events written to tables.

// ---- CREATE EVENT MONITOR ----

eventType
    : ( options { generateAmbigWarnings = false; } :  // WITH after DEADLOCKS asks for the details
        { LA(1) == LITERAL_deadlocks && LA(2) == LITERAL_with }? "deadlocks" "with" "details"
      | version6EventType
      )
    ;

eventMonitorPartition
    : "node"
    | "dbpartitionnum"
    ;

// Each group of the events may name its table, the table space it is in, how full the
// table space may grow, and the elements it keeps or leaves out.
eventMonitorTarget
    : version8EventMonitorTarget
    ;

// A later version adds targets of its own in front of these.
version8EventMonitorTarget
    : "table"
      ( options { generateAmbigWarnings = false; } :  // a group's name is not a word of the clauses after it
        { LA(2) == LPAREN || LA(2) == COMMA ||
          (isNameAt(1) && LA(1) != LITERAL_buffersize && LA(1) != LITERAL_blocked && LA(1) != LITERAL_nonblocked &&
           LA(1) != LITERAL_manualstart && LA(1) != LITERAL_autostart && LA(1) != LITERAL_on &&
           LA(1) != LITERAL_local && LA(1) != LITERAL_global) }?
        eventGroupTable ( COMMA eventGroupTable )*
      )?
      ( "buffersize" INTEGER )?
      ( "blocked" | "nonblocked" )?
    | version6EventMonitorTarget
    ;

// Clause set: 0 TABLE, 1 IN, 2 PCTDEACTIVATE, 3 TRUNC, 4 INCLUDES or EXCLUDES; in any
// order, each once, apart by blanks or commas.
eventGroupTable
{ db2::ClauseSet bs = newClauseSet(); }
    : eventGroupName
      ( LPAREN { emitListBegin(); }
        eventTableOption[bs] ( ( COMMA )? eventTableOption[bs] )*
        { emitListEnd(); } RPAREN
      )?
    ;

// TABLE, TABLESPACE and BUFFERPOOL name groups too.
eventGroupName
    : ( options { generateAmbigWarnings = false; } :  // a keyword that also names a group
        "table" | "tablespace" | "bufferpool" | identifier
      )
    ;

eventTableOption[db2::ClauseSet& bs]
    : "table" tableName {bs.set(0)}?
    | "in" tablespaceName {bs.set(1)}?
    | "pctdeactivate" INTEGER {bs.set(2)}?
    | "trunc" {bs.set(3)}?
    | ( "includes" | "excludes" ) LPAREN identifier ( COMMA identifier )* RPAREN {bs.set(4)}?
    ;
