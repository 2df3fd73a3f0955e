// CREATE and ALTER: the word after the first keyword names the kind of object.  Each
// family adds its objects here, one alternative per line, and keeps the rules of its
// statements in its own file.  The breakdown event names the statement once its rule
// has matched all of it.

// ---- CREATE ----

createStatement
    : "create"
      ( ( "alias" | "synonym" ) createAlias { fireBreakdownEvent(db2::bd::CreateAlias); }
      | createTable { fireBreakdownEvent(db2::bd::CreateTable); }
      | createIndex { fireBreakdownEvent(db2::bd::CreateIndex); }
      | ( "federated" )? "view" createView { fireBreakdownEvent(db2::bd::CreateView); }
      | tablespaceKind "tablespace" createTablespace { fireBreakdownEvent(db2::bd::CreateTablespace); }
      | "bufferpool" createBufferpool { fireBreakdownEvent(db2::bd::CreateBufferpool); }
      // New kinds of object go here, before the closing parenthesis.
      )
    ;

// ---- ALTER ----

alterStatement
    : "alter"
      ( "table" alterTable { fireBreakdownEvent(db2::bd::AlterTable); }
      // New kinds of object go here, before the closing parenthesis.
      )
    ;
