// Statements on one table or monitor: LOCK TABLE, REFRESH TABLE, RENAME and
// FLUSH EVENT MONITOR.

// ---- LOCK TABLE ----

lockTableStatement
    : "lock" "table" { suggest(db2::sg::Table); } tableName "in" ( "share" | "exclusive" ) "mode"
      { fireBreakdownEvent(db2::bd::LockTable); }
    ;

// ---- REFRESH TABLE ----

refreshTableStatement
    : "refresh" "table" tableName
    ;

// ---- RENAME ----

renameStatement
    : "rename" renameObject
    ;

// The kinds of object a later version renames come before the table of version 6.
renameObject
    : version6RenameObject
    ;

version6RenameObject
      // TABLE is the keyword when the table's name follows it.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isKeywordBeforeName(tokens(), LITERAL_table) && LA(2) != DOT }? "table"
      )?
      tableName "to" identifier
      { fireBreakdownEvent(db2::bd::Rename); }
    ;

// ---- FLUSH EVENT MONITOR ----

flushEventMonitorStatement
    : "flush" "event" "monitor" eventMonitorName ( "buffer" )?
    ;
