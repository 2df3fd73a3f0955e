// CREATE, ALTER and DROP as 11.5 dispatches them: CREATE OR REPLACE, the kinds of object
// this version adds, and DROP TABLE IF EXISTS.  Each family adds its kinds of object
// here, one alternative a line, and keeps the rules of its statements in its own file.

// ---- CREATE and CREATE OR REPLACE ----

// OR REPLACE goes before the kinds of object that may be replaced (replaceableObject);
// any other word names the kind of object to create.
createObject
    : "or" "replace"
      ( options { generateAmbigWarnings = false; } :  // TYPE .. AS without a parenthesis is SQL PL's
        { isSqlPlObjectAhead(1) }? sqlPlCreateObject
      | replaceableObject
      )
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
      | { isSqlPlObjectAhead(1) }? sqlPlCreateObject  // modules, variables, types of SQL PL
      | securityCreateObject
      | workloadCreateObject
      | { isSourcedProcedureAhead() }? "procedure" sourcedProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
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
      | { isSourcedProcedureAhead() }? "procedure" sourcedProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
      | "procedure" createProcedure { fireBreakdownEvent(db2::bd::CreateProcedure); }
      | "trigger" createTrigger
      | "permission" createPermission { fireBreakdownEvent(db2::bd::CreatePermission); }
      | "mask" createMask { fireBreakdownEvent(db2::bd::CreateMask); }
      // New replaceable kinds of object go here.
      )
    ;

// ---- CREATE ALIAS ----

// An alias names a table, a view, a nickname or another alias (TABLE before it is the
// keyword), or a sequence, a module or a global variable.
createAlias
    : aliasName "for"
      ( options { generateAmbigWarnings = false; } :  // the keyword only when a name follows it
        { LA(1) == LITERAL_sequence && isNameAt(2) }? "sequence" sequenceName
      | { LA(1) == LITERAL_module && isNameAt(2) }? "module" moduleName
      | { LA(1) == LITERAL_variable && isNameAt(2) }? "variable" qualifiedName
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
      | "index" indexName "compress" ( "yes" | "no" ) { fireBreakdownEvent(db2::bd::AlterIndex); }
      | "module" alterModule { fireBreakdownEvent(db2::bd::AlterModule); }
      | securityAlterObject
      | workloadAlterObject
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
      | "module" moduleName { fireBreakdownEvent(db2::bd::DropModule); }
      | "variable" qualifiedName { fireBreakdownEvent(db2::bd::DropVariable); }
      | securityDropObject
      | workloadDropObject
      // New kinds of object go here.
      | "database" "partition" "group" nodegroupName { fireBreakdownEvent(db2::bd::DropNodegroup); }
      | version72DropObject
      )
    ;

// ---- COMMENT ON ----

// Sequences and storage groups take comments too; their keyword goes before a name, and
// any other word begins a table's name.
commentOnStatement
    : "comment" "on"
      ( options { generateAmbigWarnings = false; } :  // the target's keyword only before its name
        { LA(1) == LITERAL_sequence && isNameAt(2) }? "sequence" sequenceName "is" LITERAL
      | { LA(1) == LITERAL_stogroup && isNameAt(2) }? "stogroup" identifier "is" LITERAL
      | { isSecurityCommentAhead() }? securityCommentTarget "is" LITERAL
      | { isCatalogCommentAhead() }? catalogCommentTarget "is" LITERAL  // rules/Catalog.g
      | commentTarget "is" LITERAL
      | tableName { emitListBegin(); }
        LPAREN columnName "is" LITERAL ( COMMA columnName "is" LITERAL )* RPAREN
        { emitListEnd(); }
      )
      { fireBreakdownEvent(db2::bd::CommentOn); }
    ;

// ---- RENAME ----

// Indexes and storage groups are renamed too; INDEX and STOGROUP are the keywords only
// where a name and TO follow them.
renameObject
    : ( options { generateAmbigWarnings = false; } :  // look-ahead tells the keyword from a table's name
        { LA(1) == LITERAL_stogroup && LA(3) == LITERAL_to }?
        "stogroup" identifier "to" identifier { fireBreakdownEvent(db2::bd::RenameStogroup); }
      | { LA(1) == LITERAL_index && (LA(3) == LITERAL_to || (LA(3) == DOT && LA(5) == LITERAL_to)) }?
        "index" indexName "to" identifier { fireBreakdownEvent(db2::bd::RenameIndex); }
      // the tablespaces of 7.1
      | { db2::lookahead::isKeywordBeforeName(tokens(), LITERAL_tablespace) && LA(2) != DOT }?
        "tablespace" tablespaceName "to" tablespaceName
        { fireBreakdownEvent(db2::bd::RenameTablespace); }
      | version6RenameObject
      )
    ;

// ---- TRANSFER OWNERSHIP ----

// An object passes to a user, or to the user of the session or of the system; the old
// owner keeps the privileges it held.
transferOwnershipStatement
    : "transfer" "ownership" "of" ownedObject "to" newOwner "preserve" "privileges"
      { fireBreakdownEvent(db2::bd::TransferOwnership); }
    ;

ownedObject
    : ( "table" | "view" ) ( { LA(1) == LITERAL_hierarchy && isNameAt(2) }? "hierarchy" )? tableName
    | ( "alias" | "nickname" | "package" ) qualifiedName
    | ( "index" | "sequence" | "trigger" ) schemaQualifiedName
    | ( "tablespace" | "schema" | "stogroup" ) identifier
    | "event" "monitor" eventMonitorName
    | ( "function" | "procedure" | "method" ) routineName ( routineSignature )?
    | "specific" ( "function" | "procedure" | "method" ) specificName
    | ( "distinct" )? "type" routineName
    | "database" "partition" "group" nodegroupName
    ;

newOwner
    : "user" authorizationName
    | { isUserRegisterAt(1) }? ( ID | SYS_ID )
    ;

// Whether token i is SESSION_USER or SYSTEM_USER, in any case.
isUserRegisterAt[int i] returns [bool is]
{ std::string s = LT(i)->getText();
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  is = s == "SESSION_USER" || s == "SYSTEM_USER"; }
    :
    ;
