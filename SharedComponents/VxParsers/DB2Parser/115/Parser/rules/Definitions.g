// CREATE, ALTER and DROP as 11.5 dispatches them: CREATE OR REPLACE, the kinds of object
// this version adds, and DROP TABLE IF EXISTS.  Each family adds its kinds of object
// here, one alternative a line, and keeps the rules of its statements in its own file.

// ---- CREATE and CREATE OR REPLACE ----

// OR REPLACE goes before the kinds of object that may be replaced (replaceableObject);
// any other word names the kind of object to create.
createObject
    : "or" "replace" replaceableObject
    | version115CreateObject
    ;

// The kinds of object 11.5 adds, then those of version 8.  GLOBAL begins a created
// temporary table only before TEMPORARY; PUBLIC begins a public alias.
version115CreateObject
    : ( options { generateAmbigWarnings = false; } :  // predicates and the order tell the kinds apart
        { LA(1) == LITERAL_global && LA(2) == LITERAL_temporary }?
        "global" "temporary" "table" createGlobalTemporaryTable
        { fireBreakdownEvent(db2::bd::CreateGlobalTemporaryTable); }
      | "stogroup" createStogroup { fireBreakdownEvent(db2::bd::CreateStogroup); }
      | "public" "alias" createAlias { fireBreakdownEvent(db2::bd::CreateAlias); }
      // New kinds of object go here.
      | "database" "partition" "group" createPartitionGroup
        { fireBreakdownEvent(db2::bd::CreateDatabasePartitionGroup); }
      | version72CreateObject
      )
    ;

// The kinds of object that CREATE OR REPLACE replaces when they exist.  Each takes the
// rules of its plain CREATE, so that a family that changes those changes both forms;
// a family that adds a replaceable kind adds it here too, one alternative a line.
replaceableObject
    : ( options { generateAmbigWarnings = false; } :  // each kind begins with a word of its own
        ( "public" )? "alias" createAlias { fireBreakdownEvent(db2::bd::CreateAlias); }
      | "view" createView { fireBreakdownEvent(db2::bd::CreateView); }
      | "sequence" createSequence { fireBreakdownEvent(db2::bd::CreateSequence); }
      | createNickname { fireBreakdownEvent(db2::bd::CreateNickname); }
      | "function" createFunction { fireBreakdownEvent(db2::bd::CreateFunction); }
      | "procedure" createProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
      | "trigger" createTrigger
      // New replaceable kinds of object go here.
      )
    ;

// ---- CREATE ALIAS ----

// An alias names a table, a view, a nickname or another alias (TABLE before it is the
// keyword), or a sequence.
createAlias
    : aliasName "for"
      ( options { generateAmbigWarnings = false; } :  // the keyword only when a name follows it
        { LA(1) == LITERAL_sequence && isNameAt(2) }? "sequence" sequenceName
      | { LA(1) == LITERAL_table && isNameAt(2) }? "table" tableName
      | tableName
      )
    ;

// ---- CREATE VIEW ----

// A view of a UNION ALL may move a changed row to the table whose check it now meets.
createView
    : viewName
      ( columnList
      | "of" routineName "mode" "db2sql"
        ( subviewClause
        | rootViewElements
        |
        )
      |
      )
      "as"
      ( "with" commonTableExpression[false] ( COMMA commonTableExpression[false] )* )?
      fullSelect
      ( options { generateAmbigWarnings = false; } :  // WITH after the query begins the view's options
        "with"
        ( ( "local" | "cascaded" )? "check" "option"
        | "row" "movement"
        | "no" "row" "movement"
        )
      )?
    ;

// ---- ALTER ----

alterObject
    : ( options { generateAmbigWarnings = false; } :  // STOGROUP is taken as the kind of object
        "stogroup" alterStogroup { fireBreakdownEvent(db2::bd::AlterStogroup); }
      // New kinds of object go here.
      | version8AlterObject
      )
    ;

// The kinds of object version 8 changes, as it lists them.
version8AlterObject
    // SPECIFIC begins the change of a method, a function or a procedure: look-ahead at
    // the word after it tells which.
    : ( options { generateAmbigWarnings = false; } :
        "wrapper" alterWrapperStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_method) }? alterMethodStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_function) }? alterFunctionStatement
      | { db2::lookahead::isRoutineDesignatorAhead(tokens(), LITERAL_procedure) }? alterProcedureStatement
      | "database" "partition" "group" alterPartitionGroup
        { fireBreakdownEvent(db2::bd::AlterDatabasePartitionGroup); }
      | version72AlterObject
      )
    ;

// ---- DROP ----

// IF EXISTS goes only with a table, and only where a name follows it.
dropObject
    : ( options { generateAmbigWarnings = false; } :  // the predicate takes IF EXISTS only before a name
        { LA(1) == LITERAL_table && LA(2) == LITERAL_if && LA(3) == LITERAL_exists && isNameAt(4) }?
        "table" "if" "exists" tableName { fireBreakdownEvent(db2::bd::DropTable); }
      | "stogroup" identifier ( "restrict" )? { fireBreakdownEvent(db2::bd::DropStogroup); }
      // New kinds of object go here.
      | "database" "partition" "group" nodegroupName { fireBreakdownEvent(db2::bd::DropNodegroup); }
      | version72DropObject
      )
    ;
