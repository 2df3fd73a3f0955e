// Schemas, event monitors, nodegroups and the federated objects (wrappers, servers,
// user mappings, nicknames): their CREATE forms and the ALTER forms other than
// ALTER TABLE.  createStatement and alterStatement have matched CREATE or ALTER.

// ---- CREATE SCHEMA ----

createSchema
    : "schema"
      // AUTHORIZATION before a name is the keyword, not the schema's name.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_authorization && isNameAt(2) && !db2::lookahead::isSchemaElementStart(tokens(), 2) }?
        "authorization" authorizationName
      | namePart ( "authorization" authorizationName )?
      )
      schemaElements
    ;

// The definitions that a new schema holds; the statement ends at the separator.
schemaElements
    // A GRANT, COMMENT or CREATE here begins an element of the schema.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isSchemaElementStart(tokens(), 1) }?
        ( grantStatement
        | commentOnStatement
        | createStatement
        )
      )*
    ;

// ---- CREATE EVENT MONITOR ----

// Version 8 reports any error in it as an error of the statement.
createEventMonitor
    : eventMonitorDefinition
    ;

eventMonitorDefinition
    : "event" "monitor" eventMonitorName "for"
      { emitListBegin(); } eventType ( COMMA eventType )* { emitListEnd(); }
      "write" "to" eventMonitorTarget
      ( "manualstart" | "autostart" )?
      ( "on" eventMonitorPartition INTEGER )?
      ( "local" | "global" )?
    ;

// Later versions write to tables too, and name the partition by DBPARTITIONNUM too.
eventMonitorTarget
    : version6EventMonitorTarget
    ;

version6EventMonitorTarget
    : "pipe" LITERAL
    | "file" LITERAL fileOptions
    ;

eventMonitorPartition
    : "node"
    ;

// Later versions add event types of their own before these.
eventType
    : version6EventType
    ;

version6EventType
    : "database"
    | "tables"
    | "deadlocks"
    | "tablespaces"
    | "bufferpools"
    | ( "connections" | "statements" | "transactions" ) ( "where" eventCondition )?
    ;

eventCondition
    : eventFactor ( ( "and" | "or" ) eventFactor )*
    ;

eventFactor
    : ( "not" )? ( eventComparison | LPAREN eventCondition RPAREN )
    ;

eventComparison
    : ( "appl_id" | "auth_id" | "appl_name" ) ( comparisonOperator | ( "not" )? "like" ) LITERAL
    ;

fileOptions
    : ( "maxfiles" ( "none" | INTEGER ) )?
      ( "maxfilesize" ( "none" | INTEGER ) )?
      ( "buffersize" INTEGER )?
      ( "blocked" | "nonblocked" )?
      ( "append" | "replace" )?
    ;

// ---- CREATE NICKNAME and CREATE NODEGROUP ----

createNickname
    : "nickname" nicknameName "for" identifier DOT identifier DOT identifier
    ;

createNodegroup
    : "nodegroup" nodegroupName
      "on" ( "all" "nodes" | ( "node" | "nodes" ) LPAREN nodeRange ( COMMA nodeRange )* RPAREN )
    ;

// ---- CREATE SERVER, USER MAPPING and WRAPPER ----

createServer
    : "server" serverName ( "type" serverType )? ( "version" serverVersion )?
      "wrapper" wrapperName
      ( "authorization" identifier
        ( "password" identifier )?
      )?
      ( "options" LPAREN serverOption ( COMMA serverOption )* RPAREN )?
    ;

serverOption
    : ( "add" )? serverOptionName LITERAL
    ;

createUserMapping
    : "user" "mapping" "for" mappedUser "server" serverName
      "options" LPAREN userOption ( COMMA userOption )* RPAREN
    ;

userOption
    : ( "add" )? userOptionValue
    ;

userOptionValue
    : "remote_password" LITERAL
    | ( "remote_authid" | "accounting_string" ) LITERAL
    ;

createWrapper
    : "wrapper"
      // A name followed by LIBRARY is the wrapper's own name, even DRDA.
      ( options { generateAmbigWarnings = false; } :
        { isNameAt(1) && LA(2) == LITERAL_library }? wrapperName "library" LITERAL
      | "drda"
      | "net8"
      | "sqlnet"
      )
    ;

// ---- ALTER BUFFERPOOL ----

alterBufferpool
    : "bufferpool" bufferpoolName bufferpoolChange
    ;

// Later versions add changes of their own before these.
bufferpoolChange
    : version6BufferpoolChange
    ;

version6BufferpoolChange
    : ( "node" INTEGER )? "size" signedInteger
    | ( "not" )? "extended" "storage"
    | "add" "nodegroup" nodegroupName
    ;

// ---- ALTER NICKNAME ----

alterNickname
    : "nickname" nicknameName "alter"
      // COLUMN is the keyword when the column's name follows it.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_column && isNameAt(2) && LA(2) != LITERAL_local && LA(2) != LITERAL_options }?
        "column"
      )?
      columnName nicknameColumnChange ( COMMA nicknameColumnChange )*
    ;

nicknameColumnChange
    : "local" ( "name" columnName | "type" dataType )
    | nicknameColumnOptions
    ;

nicknameColumnOptions
    : "options" LPAREN columnOption ( COMMA columnOption )* RPAREN
    ;

columnOption
    : "drop" columnOptionName
    | ( "add" | "set" )? columnOptionName LITERAL
    ;

columnOptionName
    : "numeric_string"
    | "varchar_no_trailing_blanks"
    ;

// ---- ALTER NODEGROUP ----

alterNodegroup
    : "nodegroup" nodegroupName
      { emitListBegin(); } nodegroupChange ( COMMA nodegroupChange )* { emitListEnd(); }
    ;

nodegroupChange
    : "add" ( "node" | "nodes" ) nodeRanges
      ( "like" "node" INTEGER | "without" "tablespaces" )?
    | "drop" ( "node" | "nodes" ) nodeRanges
    ;

nodeRanges
    : LPAREN nodeRange ( COMMA nodeRange )* RPAREN
    ;

// ---- ALTER SERVER ----

alterServer
    : "server"
      // TYPE before a server type is the keyword, not the server's name.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_type && isNameAt(2) && LA(2) != LITERAL_version && LA(2) != LITERAL_options }?
        "type" serverType
        // A VERSION right after the type belongs to the type.
        ( options { generateAmbigWarnings = false; } :
          "version" serverVersion ( "wrapper" wrapperName )?
        )?
      | serverName
      )
      ( "version" serverVersion )?
      ( "options" { emitListBegin(); }
        LPAREN alteredServerOption ( COMMA alteredServerOption )* RPAREN
        { emitListEnd(); }
      )?
    ;

alteredServerOption
    : "drop" serverOptionName
    | ( "add" | "set" )? serverOptionName LITERAL
    ;

// ---- ALTER TABLESPACE ----

alterTablespace
    : "tablespace" tablespaceName
      { emitListBegin(); } ( tablespaceChange )+ { emitListEnd(); }
    ;

// The changes a later version adds come before those of version 6.
tablespaceChange
    : version6TablespaceChange
    ;

version6TablespaceChange
    : "add"
      // Paths alone are the containers of a system-managed space.
      ( options { generateAmbigWarnings = false; } :
        { LA(2) == LITERAL }? LPAREN LITERAL ( COMMA LITERAL )* RPAREN
      | databaseContainers
      )
      ( onNodes )?
    | "prefetchsize" INTEGER ( "k" | "m" | "g" )?
    | "bufferpool" bufferpoolName
    | "overhead" signedNumber
    | "transferrate" signedNumber
    | "dropped" "table" "recovery" ( "on" | "off" )
    | "switch" "online"
    ;

// ---- ALTER TYPE ----

alterType
    : "type" routineName
      { emitListBegin(); } typeAttributeChange ( COMMA typeAttributeChange )* { emitListEnd(); }
    ;

// Later versions change a type's methods too.
typeAttributeChange
    : version6TypeAttributeChange
    ;

version6TypeAttributeChange
    : "add" "attribute" attributeDefinition
    | "drop" "attribute" attributeName
    ;

// ---- ALTER USER MAPPING and ALTER VIEW ----

alterUserMapping
    : "user" "mapping" "for" mappedUser "server" serverName
      "options" { emitListBegin(); }
      LPAREN alteredUserOption ( COMMA alteredUserOption )* RPAREN
      { emitListEnd(); }
    ;

alteredUserOption
    : "drop" userOptionName
    | ( "add" | "set" )? userOptionValue
    ;

userOptionName
    : "remote_authid"
    | "remote_password"
    | "accounting_string"
    ;

alterView
    : "view" tableName "alter"
      // COLUMN is the keyword when the column's name follows it.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_column && isNameAt(2) && LA(2) != LITERAL_add }? "column"
      )?
      columnName "add" "scope" tableName
    ;
