// Changing existing routines and wrappers: ALTER FUNCTION, ALTER PROCEDURE and ALTER
// METHOD, each also by the routine's specific name, and ALTER WRAPPER; and the
// privilege of running a routine.  A routine is named by its designator, whose
// parameter types tell one of several routines of the same name from the others.

// ---- Routine designators ----

// Without its parameter types a designator must stand before what its statement lets
// follow it (an option of ALTER, or the grantees of GRANT and REVOKE); any other word
// has no viable alternative, so a misspelt option is no routine name's part.
functionDesignator
    : "function" routineName ( routineSignature )?
    | "specific" "function" routineName
    ;

procedureDesignator
    : "procedure" routineName ( routineSignature )?
    | "specific" "procedure" routineName
    ;

// A method belongs to the structured type named after FOR.
methodDesignator
    : "method" identifier ( routineSignature )? "for" routineName
    | "specific" "method" routineName
    ;

// ---- ALTER FUNCTION ----

// One or more changes, in any order; a change may repeat.
alterFunctionStatement
    : functionDesignator ( alterFunctionOption )+
      { fireBreakdownEvent(db2::bd::AlterFunction); }
    ;

alterFunctionOption
    : externalNameOption
    | ( "not" )? ( "fenced" | "threadsafe" )
    ;

externalNameOption
    : "external" "name" ( LITERAL | identifier )
    ;

// ---- ALTER PROCEDURE ----

// A procedure may also stop or start being federated, which always restricts it.
alterProcedureStatement
    : procedureDesignator ( alterProcedureOption )+
      { fireBreakdownEvent(db2::bd::AlterProcedure); }
    ;

alterProcedureOption
    : externalNameOption
    | ( "not" )? ( "federated" "restrict" | "fenced" | "threadsafe" )
    ;

// ---- ALTER METHOD ----

alterMethodStatement
    : methodDesignator externalNameOption
      { fireBreakdownEvent(db2::bd::AlterMethod); }
    ;

// ---- ALTER WRAPPER ----

// A wrapper's options can only be changed here, not added or dropped.
alterWrapperStatement
    : wrapperName "options" LPAREN wrapperOption ( COMMA wrapperOption )* RPAREN
      { fireBreakdownEvent(db2::bd::AlterWrapper); }
    ;

wrapperOption
    : "set" identifier LITERAL
    ;

// ---- GRANT and REVOKE EXECUTE ON a routine ----

privileges[bool grant]
    : version8Privileges[grant]
    ;

// A later version adds its privileges in front of these.
version8Privileges[bool grant]
    // EXECUTE also begins the privileges on a package: look-ahead at the word after ON
    // tells.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isRoutinePrivilegeAhead(tokens()) }?
        "execute" "on" routineDesignator grantees[grant] withGrantOption[grant]
        ( { !grant }? "restrict" )?
      | version72Privileges[grant]
      )
    ;

routineDesignator
    // SPECIFIC begins all three designators: the word after it tells which.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_method) }? methodDesignator
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_function) }? functionDesignator
      | procedureDesignator
      )
    ;

// ---- Types of routine signatures ----

// A signature names a type of any length with empty parentheses (VARCHAR()), and a
// parameter or result takes a large object without its length.
routineType
    : ( options { generateAmbigWarnings = false; } :  // look-ahead tells these forms from the types of the versions before
        { db2::lookahead::isLengthFreeTypeAhead(tokens()) }? lengthFreeType
      | dataType
      )
    ;

// A procedure's parameter takes a large object without its length (one megabyte).
procedureParameterType
    : ( options { generateAmbigWarnings = false; } :  // a large object without parentheses has no length
        { (LA(1) == LITERAL_blob || LA(1) == LITERAL_clob || LA(1) == LITERAL_dbclob) && LA(2) != LPAREN }?
        ( "blob" | "clob" | "dbclob" )
      | builtInType
      )
    ;

lengthFreeType
    : ( "char" | "character" ( "varying" )? | "varchar" ) LPAREN RPAREN bitDataOption
    | ( "graphic" | "vargraphic" | "dec" | "decimal" | "num" | "numeric" | "float" ) LPAREN RPAREN
    | ( "blob" | "clob" | "dbclob" ) ( LPAREN RPAREN )?
    ;
