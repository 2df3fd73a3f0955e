// The XQUERY statement of 11.5: its body is XQuery text, which the lexer reads as SQL
// tokens.  Every token up to the statement's end is taken as it comes, so that none is
// lost and nothing in the text ends the statement early.

xqueryStatement
    : "xquery"
      ( options { generateAmbigWarnings = false; } :  // the predicate stops at the statement's end, the loop's only exit
        // A set, not the wildcard: each token is matched, and so reported, in its place.
        { !isStatementEndAt(1) }? ~( SEMICOLON | BATCH_SEPERATOR | EOF )
      )*
      { fireBreakdownEvent(db2::bd::XQuery); }
    ;
