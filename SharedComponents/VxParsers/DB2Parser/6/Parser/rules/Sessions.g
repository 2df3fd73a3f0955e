// Connections and the special registers of a session: CONNECT, DISCONNECT, RELEASE
// and the SET family.

// ---- CONNECT ----

connectStatement
    : "connect"
      ( "to" ( hostVariable | serverName )
        ( "in"
          ( "share" "mode"
          | "exclusive" "mode" ( "on" "single" "node" )?
          )
        )?
        ( connectAuthorization )?
      | "reset"
      | connectAuthorization
      |
      )
      { fireBreakdownEvent(db2::bd::Connect); }
    ;

connectAuthorization
    : "user" ( descriptorName | authorizationName )
      "using" ( descriptorName | password )
      ( "new" ( descriptorName | password )
        "confirm" password
      )?
    ;

password
    : LITERAL
    | identifier
    ;

// ---- DISCONNECT and RELEASE ----

disconnectStatement
    : "disconnect" connectionTarget { fireBreakdownEvent(db2::bd::Disconnect); }
    ;

releaseStatement
    : "release" connectionTarget { fireBreakdownEvent(db2::bd::Release); }
    ;

connectionTarget
      // CURRENT and ALL are keywords here, never names of servers.
    : ( options { generateAmbigWarnings = false; } :
        "current"
      | "all" ( "sql" )?
      | hostVariable
      | serverName
      )
    ;

// ---- SET ----

// The keyword forms are told apart by their leading keywords; what none of them
// takes is an assignment.
setStatement
    : "set" setForm
    ;

// The forms a later version adds come before those of version 6.
setForm
    : version6SetForm
    ;

version6SetForm
    // The leading keywords, read by look-ahead, choose the form; the rest is an assignment.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_sqlid) }?
        "current" "sqlid" specialValue { fireBreakdownEvent(db2::bd::SetSchema); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_schema) }?
        "current" "schema" specialValue { fireBreakdownEvent(db2::bd::SetSchema); }
      | "schema" specialValue { fireBreakdownEvent(db2::bd::SetSchema); }
      | "passthru"
        // RESET ends pass-through rather than naming a server.
        ( options { generateAmbigWarnings = false; } :
          "reset"
        | serverName
        )
        { fireBreakdownEvent(db2::bd::SetPassthru); }
      | { LA(2) == LITERAL_option }?
        "server" "option" serverOptionName "to" LITERAL "for" "server" serverName
        { fireBreakdownEvent(db2::bd::SetServerOption); }
      | { LA(2) == LITERAL_monitor }?
        "event" "monitor" eventMonitorName "state" ( EQUAL )? ( INTEGER | hostVariable )
        { fireBreakdownEvent(db2::bd::SetEventMonitorState); }
      | { LA(2) != EQUAL }? "connection" ( serverName | hostVariable )
        { fireBreakdownEvent(db2::bd::SetConnection); }
      | { LA(2) == LITERAL_for }? setIntegrityStatement { fireBreakdownEvent(db2::bd::SetIntegrity); }
      | { db2::lookahead::isSetPathAhead(tokens()) }? setPath
        { fireBreakdownEvent(db2::bd::SetPath); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_degree) }?
        "current" "degree" ( EQUAL )? ( LITERAL | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentDegree); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_packageset) }?
        "current" "packageset" ( EQUAL )? ( LITERAL | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentPackageset); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_query) }?
        "current" "query" "optimization" ( EQUAL )? ( INTEGER | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentQueryOptimization); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_refresh) }?
        "current" "refresh" "age" ( EQUAL )? ( numericLiteral | "any" | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentRefreshAge); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_explain) && LA(3) == LITERAL_mode }?
        "current" "explain" "mode" ( EQUAL )?
        ( "no" | "yes" | "explain" | "recommend" "indexes" | "evaluate" "indexes" | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentExplainMode); }
      | { db2::lookahead::isSetCurrentAhead(tokens(), LITERAL_explain) }?
        "current" "explain" "snapshot" ( EQUAL )? ( "no" | "yes" | "explain" | hostVariable )
        { fireBreakdownEvent(db2::bd::SetCurrentExplainSnapshot); }
      | { isNameAt(1) || LA(1) == LPAREN }? setAssignment
      )
    ;

// Values for host variables, or for the columns of a trigger's new row.  Later versions
// name no statement kind for it.
setAssignment
    : assignmentList { fireBreakdownEvent(db2::bd::SetHostVariables); }
    ;

specialValue
    : ( EQUAL )?
      // USER is the special register, not a name.
      ( options { generateAmbigWarnings = false; } :
        "user"
      | LITERAL
      | identifier
      )
    ;

setPath
    : ( "current" )? ( "function" )? "path" ( EQUAL )?
      pathElement ( COMMA pathElement )*
    ;

pathElement
      // Keywords of the path registers before the schema names they could also be.
    : ( options { generateAmbigWarnings = false; } :
        "user"
      | { LA(2) == LITERAL_path }? "system" "path"
      | { LA(2) == LITERAL_function }? "current" "function" "path"
      | LITERAL
      | namePart
      | hostVariable
      )
    ;

// Version 8 reports any error in it as an error of the statement.
setIntegrityStatement
    : ( "integrity" | "constraints" ) "for" setIntegrity
    ;

setIntegrity
      // The word after the first table, read by look-ahead, chooses the form.
    : ( options { generateAmbigWarnings = false; } :
        { !db2::lookahead::isUncheckedIntegrityAhead(tokens()) }?
        tableName ( COMMA tableName )*
        ( "off"
        | "to" "datalink" "reconcile" "pending"
        | "immediate" "checked" ( checkOptions )?
        )
      | tableName integrityTypes ( COMMA tableName integrityTypes )* "immediate" "unchecked"
      )
    ;

checkOptions
    : "incremental" ( exceptionTables )?
    | exceptionTables ( "incremental" )?
    ;

exceptionTables
    : "for" "exception" "in" tableName "use" tableName
      ( COMMA "in" tableName "use" tableName )*
    ;

integrityTypes
    : "all"
    | integrityType
      // A comma before another type goes on with this table's types.
      ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isMoreIntegrityTypesAhead(tokens()) }? COMMA integrityType
      )*
    ;

integrityType
    : "foreign" "key"
    | "check"
    | "datalink" "reconcile" "pending"
    | "summary"
    ;
