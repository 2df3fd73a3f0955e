// Removing and describing objects: DROP and COMMENT ON.

// ---- DROP ----

dropStatement
    : "drop" dropObject
    ;

// The kinds of object a later version adds come before those of version 6.
dropObject
    : version6DropObject
    ;

version6DropObject
    : ( ( "alias" | "synonym" ) aliasName { fireBreakdownEvent(db2::bd::DropAlias); }
      | "bufferpool" bufferpoolName { fireBreakdownEvent(db2::bd::DropBufferpool); }
      | "event" "monitor" eventMonitorName { fireBreakdownEvent(db2::bd::DropEventMonitor); }
      | "function"
        // MAPPING before a name of the mapping is the keyword; look-ahead tells.
        ( options { generateAmbigWarnings = false; } :
          { db2::lookahead::isMappingAhead(tokens()) }?
          "mapping" functionMappingName { fireBreakdownEvent(db2::bd::DropFunctionMapping); }
        | functionName ( routineSignature )? { fireBreakdownEvent(db2::bd::DropFunction); }
        )
      | "index" indexName { fireBreakdownEvent(db2::bd::DropIndex); }
      | "nickname" offerNickname nicknameName { fireBreakdownEvent(db2::bd::DropNickname); }
      | "nodegroup" nodegroupName { fireBreakdownEvent(db2::bd::DropNodegroup); }
      | ( "package" | "program" ) packageName { fireBreakdownEvent(db2::bd::DropPackage); }
      | "procedure" procedureName ( routineSignature )? { fireBreakdownEvent(db2::bd::DropProcedure); }
      | "schema" namePart "restrict" { fireBreakdownEvent(db2::bd::DropSchema); }
      | "server" serverName { fireBreakdownEvent(db2::bd::DropServer); }
      | "table"
        // HIERARCHY before the table's name is the keyword; look-ahead tells.
        ( options { generateAmbigWarnings = false; } :
          { db2::lookahead::isKeywordBeforeName(tokens(), LITERAL_hierarchy) }?
          "hierarchy" tableName { fireBreakdownEvent(db2::bd::DropTableHierarchy); }
        | tableName { fireBreakdownEvent(db2::bd::DropTable); }
        )
      | ( "tablespace" | "tablespaces" ) tablespaceName ( COMMA tablespaceName )*
        { fireBreakdownEvent(db2::bd::DropTablespace); }
      | "trigger" objectName { fireBreakdownEvent(db2::bd::DropTrigger); }
      | ( "distinct" | "data" ) "type" routineName { fireBreakdownEvent(db2::bd::DropType); }
      | "type"
        // MAPPING before a name of the mapping is the keyword; look-ahead tells.
        ( options { generateAmbigWarnings = false; } :
          { db2::lookahead::isMappingAhead(tokens()) }?
          "mapping" typeMappingName { fireBreakdownEvent(db2::bd::DropTypeMapping); }
        | routineName { fireBreakdownEvent(db2::bd::DropType); }
        )
      | "user" "mapping" "for" mappedUser "server" serverName
        { fireBreakdownEvent(db2::bd::DropUserMapping); }
      | "view" { suggest(db2::sg::View); }
        // HIERARCHY before the view's name is the keyword; look-ahead tells.
        ( options { generateAmbigWarnings = false; } :
          { db2::lookahead::isKeywordBeforeName(tokens(), LITERAL_hierarchy) }?
          "hierarchy" tableName { fireBreakdownEvent(db2::bd::DropViewHierarchy); }
        | tableName { fireBreakdownEvent(db2::bd::DropView); }
        )
      | "wrapper" wrapperName { fireBreakdownEvent(db2::bd::DropWrapper); }
      | "specific"
        ( "function" specificName { fireBreakdownEvent(db2::bd::DropFunction); }
        | "procedure" specificName { fireBreakdownEvent(db2::bd::DropProcedure); }
        )
      )
    ;

// The local user of a user mapping: USER (the current one) or an authorization name.
mappedUser
      // USER names the current user, whatever name it could also be.
    : ( options { generateAmbigWarnings = false; } :
        "user"
      | authorizationName
      )
    ;

// ---- COMMENT ON ----

commentOnStatement
    : "comment" "on"
      // A target keyword chooses the target form; any other word begins a table name.
      ( options { generateAmbigWarnings = false; } :
        commentTarget "is" LITERAL
      | tableName { emitListBegin(); }
        LPAREN columnName "is" LITERAL ( COMMA columnName "is" LITERAL )* RPAREN
        { emitListEnd(); }
      )
      { fireBreakdownEvent(db2::bd::CommentOn); }
    ;

commentTarget
    : "alias" aliasName
    | ( "column" | "constraint" ) identifier DOT identifier ( DOT identifier )?
    | "function"
      // MAPPING before a name of the mapping is the keyword; look-ahead tells.
      ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isMappingAhead(tokens()) }? "mapping" functionMappingName
      | functionName ( routineSignature )?
      )
    | "index" indexName
    | "nickname" nicknameName
    | "nodegroup" nodegroupName
    | ( "package" | "program" ) packageName
    | "procedure" procedureName ( routineSignature )?
    | "schema" namePart
    | "server"
      // OPTION before an option's name is the keyword; look-ahead tells.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_option && LA(2) != LITERAL_is }?
        "option" serverOptionName "for" serverSpec
      | serverName
      )
    | "table" tableName
    | "tablespace" tablespaceName
    | "trigger" objectName
    | ( "distinct" | "data" ) "type" routineName
    | "type"
      // MAPPING before a name of the mapping is the keyword; look-ahead tells.
      ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isMappingAhead(tokens()) }? "mapping" typeMappingName
      | routineName
      )
    | "wrapper" wrapperName
    | "specific" ( "function" | "procedure" ) specificName
    ;

serverSpec
    : "server" serverName
    | "type" serverType ( "version" serverVersion ( "wrapper" wrapperName )? )?
    ;

// Version 8 offers "<nickname> " where a nickname is named.
offerNickname
    :
    ;
