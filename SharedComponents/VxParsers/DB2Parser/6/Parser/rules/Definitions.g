// ---- CREATE ----

createStatement
    : "create"
      ( "function"
        ( options { generateAmbigWarnings = false; } :  // MAPPING also names a function; it is taken as the keyword
          { LA(1) == LITERAL_mapping }? "mapping" createFunctionMapping { fireBreakdownEvent(db2::bd::CreateFunctionMapping); }
        | createFunction { fireBreakdownEvent(db2::bd::CreateFunction); }
        )
      | "procedure" createProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
      | "trigger" { fireBreakdownEvent(db2::bd::CreateTrigger); } createTrigger
      | "distinct" createDistinctType { fireBreakdownEvent(db2::bd::CreateDistinctType); }
      | "type"
        ( options { generateAmbigWarnings = false; } :  // MAPPING also names a type; it is taken as the keyword
          { LA(1) == LITERAL_mapping }? "mapping" createTypeMapping { fireBreakdownEvent(db2::bd::CreateTypeMapping); }
        | createStructuredType { fireBreakdownEvent(db2::bd::CreateType); }
        )
      // New kinds of object go here, before the closing parenthesis.
      )
    ;
