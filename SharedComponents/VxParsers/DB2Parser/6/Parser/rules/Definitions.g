// CREATE and ALTER: the word after the first keyword names the kind of object.  Each
// family adds its objects here, one alternative per line, and keeps the rules of its
// statements in its own file.  The breakdown event names the statement once its rule
// has matched all of it.

// ---- CREATE ----

createStatement
    : "create" createObject
    ;

// The kinds of object a later version adds come before those of version 6.
createObject
    : version6CreateObject
    ;

version6CreateObject
    : ( ( "alias" | "synonym" ) createAlias { fireBreakdownEvent(db2::bd::CreateAlias); }
      | createTable { fireBreakdownEvent(db2::bd::CreateTable); }
      | createIndex { fireBreakdownEvent(db2::bd::CreateIndex); }
      | ( "federated" )? "view" createView { fireBreakdownEvent(db2::bd::CreateView); }
      | tablespaceKind "tablespace" createTablespace { fireBreakdownEvent(db2::bd::CreateTablespace); }
      | "bufferpool" createBufferpool { fireBreakdownEvent(db2::bd::CreateBufferpool); }
      | createSchema { fireBreakdownEvent(db2::bd::CreateSchema); }
      | createEventMonitor { fireBreakdownEvent(db2::bd::CreateEventMonitor); }
      | createNickname { fireBreakdownEvent(db2::bd::CreateNickname); }
      | createNodegroup { fireBreakdownEvent(db2::bd::CreateNodegroup); }
      | createServer { fireBreakdownEvent(db2::bd::CreateServer); }
      | createUserMapping { fireBreakdownEvent(db2::bd::CreateUserMapping); }
      | createWrapper { fireBreakdownEvent(db2::bd::CreateWrapper); }
      | "function"
        ( options { generateAmbigWarnings = false; } :  // MAPPING also names a function; it is taken as the keyword
          { LA(1) == LITERAL_mapping }? "mapping" createFunctionMapping { fireBreakdownEvent(db2::bd::CreateFunctionMapping); }
        | createFunction { fireBreakdownEvent(db2::bd::CreateFunction); }
        )
      | "procedure" createProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
      | "trigger" createTrigger
      | "distinct" createDistinctType { fireBreakdownEvent(db2::bd::CreateDistinctType); }
      | "type"
        ( options { generateAmbigWarnings = false; } :  // MAPPING also names a type; it is taken as the keyword
          { LA(1) == LITERAL_mapping }? "mapping" createTypeMapping { fireBreakdownEvent(db2::bd::CreateTypeMapping); }
        | createStructuredType { fireBreakdownEvent(db2::bd::CreateType); }
        )
      // New kinds of object go here, before the closing parenthesis.
      )
    ;

// ---- ALTER ----

alterStatement
    : "alter" alterObject
    ;

alterObject
    : version6AlterObject
    ;

version6AlterObject
    : ( "table" alterTable { fireBreakdownEvent(db2::bd::AlterTable); }
      | alterBufferpool { fireBreakdownEvent(db2::bd::AlterBufferpool); }
      | alterNickname { fireBreakdownEvent(db2::bd::AlterNickname); }
      | alterNodegroup { fireBreakdownEvent(db2::bd::AlterNodegroup); }
      | alterServer { fireBreakdownEvent(db2::bd::AlterServer); }
      | alterTablespace { fireBreakdownEvent(db2::bd::AlterTablespace); }
      | alterType { fireBreakdownEvent(db2::bd::AlterType); }
      | alterUserMapping { fireBreakdownEvent(db2::bd::AlterUserMapping); }
      | alterView { fireBreakdownEvent(db2::bd::AlterView); }
      // New kinds of object go here, before the closing parenthesis.
      )
    ;
