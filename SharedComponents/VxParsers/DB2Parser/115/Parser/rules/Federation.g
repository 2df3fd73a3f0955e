// The federated objects of 11.5: wrappers, servers, user mappings and nicknames take
// options of any name, as each wrapper defines its own; a nickname may name a remote
// object without a schema, or describe the columns of a source that has none, and its
// options and caching change with ALTER NICKNAME.

// ---- Options ----

// An option's name is any name.  ADD, SET and DROP before another name say what is done
// with the option; before the option's value they are the option's own name.
federatedOptionName
    : identifier
    ;

// The options of a new object: names with their values, ADD before a name or not.
createdOptions
    : "options" LPAREN { emitListBegin(); }
      createdOption ( COMMA createdOption )*
      { emitListEnd(); } RPAREN
    ;

// A server's options stand in no list, as those of version 8's servers.
serverOptions
    : "options" LPAREN createdOption ( COMMA createdOption )* RPAREN
    ;

createdOption
    : ( options { generateAmbigWarnings = false; } :  // ADD before a value is the option's name
        { LA(2) != LITERAL }? "add"
      )?
      federatedOptionName LITERAL
    ;

// The options of an existing object: each added, set or dropped.
alteredOptions
    : "options" LPAREN { emitListBegin(); }
      alteredOption ( COMMA alteredOption )*
      { emitListEnd(); } RPAREN
    ;

alteredOption
    : ( options { generateAmbigWarnings = false; } :  // DROP before a value is the option's name
        { LA(1) == LITERAL_drop && LA(2) != LITERAL }? "drop" federatedOptionName
      | ( options { generateAmbigWarnings = false; } :  // ADD or SET before a value is the option's name
          { LA(2) != LITERAL }? ( "add" | "set" )
        )?
        federatedOptionName LITERAL
      )
    ;

// ---- Wrappers ----

createWrapper
    : "wrapper" wrapperName ( "library" LITERAL )? ( createdOptions )?
    ;

wrapperOption
    : alteredOption
    ;

// ---- Servers ----

// Types such as DB2/LUW are written with a slash.
serverType
    : identifier ( SLASH identifier )?
    ;

// The wrapper may be left out where the type names its default one.
createServer
    : "server" serverName ( "type" serverType )? ( "version" serverVersion )?
      ( "wrapper" wrapperName )?
      ( "authorization" identifier
        ( "password" identifier )?
      )?
      ( serverOptions )?
    ;

serverOption
    : createdOption
    ;

serverOptionName
    : federatedOptionName
    ;

alteredServerOption
    : alteredOption
    ;

// ---- User mappings ----

// The remote password's value is kept out of messages by its own keyword; any other
// option is a name and a value.
userOptionValue
    : ( options { generateAmbigWarnings = false; } :  // the keywords before the names they also are
        "remote_password" LITERAL
      | ( "remote_authid" | "accounting_string" ) LITERAL
      | federatedOptionName LITERAL
      )
    ;

userOption
    : ( options { generateAmbigWarnings = false; } :  // ADD before a value is the option's name
        { LA(2) != LITERAL }? "add"
      )?
      userOptionValue
    ;

alteredUserOption
    : ( options { generateAmbigWarnings = false; } :  // DROP before a value is the option's name
        { LA(1) == LITERAL_drop && LA(2) != LITERAL }? "drop" userOptionName
      | ( options { generateAmbigWarnings = false; } :  // ADD or SET before a value is the option's name
          { LA(2) != LITERAL }? ( "add" | "set" )
        )?
        userOptionValue
      )
    ;

userOptionName
    : federatedOptionName
    ;

// ---- Nicknames ----

// A remote object is named by its server, its schema where the source has schemas, and
// its own name.  A source without tables has its columns described here, and the server
// named after FOR SERVER.
createNickname
    : "nickname" nicknameName
      ( LPAREN { emitListBegin(); }
        nicknameColumnDefinition ( COMMA nicknameColumnDefinition )*
        { emitListEnd(); } RPAREN
        "for" "server" serverName
      | "for" identifier DOT identifier ( DOT identifier )?
      )
      ( createdOptions )?
    ;

nicknameColumnDefinition
    : columnName dataType
      ( "not" "null"
      | createdOptions
      )*
    ;

// Options of the nickname itself, changes of its columns, its informational constraints
// and the caching of its data; in any number, commas between them or not.
// The primary key it adds is the statement's only one, and no other statement's.
alterNickname
    : "nickname" nicknameName { setPrimaryKey(false); }
      nicknameChange
      ( options { generateAmbigWarnings = false; } :  // a comma a column's change goes on with is taken there
        ( COMMA )? nicknameChange
      )*
      { setPrimaryKey(false); }
    ;

nicknameChange
    : ( options { generateAmbigWarnings = false; } :  // ALTER before FOREIGN KEY or a check's name changes a constraint
        { db2::lookahead::isConstraintAlterationAhead(tokens()) }?
        "alter" ( "foreign" "key" | "check" ) constraintName constraintAlteration
      | nicknameObjectChange
      )
    ;

nicknameObjectChange
    : alteredOptions
    | "add" tableConstraint
    | "drop"
      ( "primary" "key"
      | ( "foreign" "key" | "unique" | "check" | "constraint" ) constraintName
      )
    | "alter"
      // COLUMN is the keyword when the column's name follows it.
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_column && isNameAt(2) && LA(2) != LITERAL_local && LA(2) != LITERAL_options }?
        "column"
      )?
      columnName nicknameColumnChange
      // A comma before LOCAL or OPTIONS goes on with the column's changes.
      ( options { generateAmbigWarnings = false; } :
        { LA(2) == LITERAL_local || LA(2) == LITERAL_options }? COMMA nicknameColumnChange
      )*
    | ( "allow" | "disallow" ) "caching"
    ;

// A column's options stand in no list, as in version 8; the nickname's own options do.
nicknameColumnOptions
    : "options" LPAREN alteredOption ( COMMA alteredOption )* RPAREN
    ;

// ---- Type mappings ----

// FROM and TO may change places: the local type after TO and the server after FROM map
// the other way.  LOCAL TYPE before the local type and REMOTE before the remote type's
// TYPE may be written; the local type is any built-in type, the remote type any name
// the source gives its types.
createTypeMapping
{ RulePosition at = rulePosition(); }
    : ( options { generateAmbigWarnings = false; } :  // a mapping name is told by the FROM or TO after it
        { isNameAt(1) && (LA(2) == LITERAL_from || LA(2) == LITERAL_to) }? identifier ( "from" | "to" )
      | "from"
      | "to"
      )
      ( options { generateAmbigWarnings = false; } :  // LOCAL TYPE before the local type
        { LA(1) == LITERAL_local && LA(2) == LITERAL_type }? "local" "type"
      )?
      mappedType ( "to" | "from" ) "server" remoteServer
      ( "remote" )? "type" remoteType
      // FOR BIT DATA once, before or after the length.
      ( remoteBitData ( remoteLength )?
      | remoteLength ( remoteBitData )?
      )?
      ( precisionBound precisionComparison precisionBound )?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Type Mapping statement", at); }

// The local type.  A built-in type's first word has it read without a trial, so that no
// token after it is read before FOR BIT DATA's block opens, as in version 8.
mappedType
    : ( options { generateAmbigWarnings = false; } :  // a built-in type's words are no type's name
        { LA(2) != DOT && isMappedBuiltInStart(LA(1)) }? builtInType
      | dataType
      )
    ;

isMappedBuiltInStart[int type] returns [bool is]
{ is = type == LITERAL_char || type == LITERAL_character || type == LITERAL_varchar ||
       type == LITERAL_graphic || type == LITERAL_vargraphic ||
       type == LITERAL_smallint || type == LITERAL_int || type == LITERAL_integer ||
       type == LITERAL_bigint || type == LITERAL_real || type == LITERAL_float ||
       type == LITERAL_double || type == LITERAL_dec || type == LITERAL_decimal ||
       type == LITERAL_num || type == LITERAL_numeric ||
       type == LITERAL_date || type == LITERAL_time || type == LITERAL_timestamp; }
    :
    ;

// How the precision P and the scale S of a decimal compare, by their letters or by
// numbers.
precisionBound
    : INTEGER
    | DECIMAL
    | { isWordAt(1, "p") || isWordAt(1, "s") }? ID
    ;

remoteType
    : ( options { generateAmbigWarnings = false; } :  // a qualifier is told by its DOT
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( options { generateAmbigWarnings = false; } :  // the types of two words before any other name
        ( "char" | "character" ) ( options { greedy = true; } : "varying" )?
      | "long" ( "varchar" | "vargraphic" )
      | "double" ( options { greedy = true; } : "precision" )?
      | identifier
      )
    ;

// ---- Sourced procedures ----

// A procedure whose body is a procedure at a data source.  SOURCE after the procedure's
// name tells it from the procedures defined here; the characters after the name tell, so
// that no token (nor a comment before it) is read beyond the name where version 8 reads
// none.
isSourcedProcedureAhead returns [bool ahead]
{ ahead = LA(1) == LITERAL_procedure && isNameAt(2) &&
          (isDotAfter(2) ? isNameAt(4) && isWordAfter(4, "source") : isWordAfter(2, "source")); }
    :
    ;

// The source is named by its schema, its package where the source has packages, and its
// own name; the number of its parameters or its unique id picks one of several of that
// name.  NUMBER and PARAMETERS are no keywords.  Clause set of the options: 0 SPECIFIC,
// 1 WITH RETURN, 2 the SQL the procedure runs, 3 DETERMINISTIC, 4 EXTERNAL ACTION; in
// any order, each once.
sourcedProcedure
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : procedureName "source" identifier DOT identifier ( DOT identifier )?
      ( LPAREN RPAREN )?
      ( { isWordAt(1, "number") && LA(2) == LITERAL_of && isWordAt(3, "parameters") }? ID "of" ID INTEGER )?
      ( "unique" "id" LITERAL )?
      "for" "server" serverName
      ( sourcedProcedureOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Procedure statement", at); }

sourcedProcedureOption[db2::ClauseSet& bs]
    : ( options { generateAmbigWarnings = false; } :  // NO before SQL or EXTERNAL tells the option
        "specific" identifier {bs.set(0)}?
      | "with" "return" "to"
        ( "caller" "all"
        | "client" ( "all" | LPAREN INTEGER ( COMMA INTEGER )* RPAREN )
        )
        {bs.set(1)}?
      | { LA(1) == LITERAL_no && LA(2) == LITERAL_sql }? "no" "sql" {bs.set(2)}?
      | "contains" "sql" {bs.set(2)}?
      | ( "modifies" | "reads" ) "sql" "data" {bs.set(2)}?
      | ( "not" )? "deterministic" {bs.set(3)}?
      | ( "no" )? "external" "action" {bs.set(4)}?
      )
    ;
