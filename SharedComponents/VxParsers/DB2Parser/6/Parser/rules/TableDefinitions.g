// Tables: CREATE [SUMMARY] TABLE with its columns, constraints and options, and ALTER
// TABLE.  A table has at most one primary key, however it is declared; the parser's
// primary-key flag spans one statement.

// ---- CREATE TABLE ----

// Clause set: 0 SUMMARY, 1 the AS (query) form; afresh for the options (tableOption).
createTable
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : ( "summary" { bs.set(0) }? )? "table" tableName
      tableContents[bs]
      // A summary table is defined by its query; a query needs no SUMMARY.
      //                 10
      { bs.check("11") || bs.check("?0") }?
      { bs.reset() }?
      ( tableOption[bs] )*
      { setPrimaryKey(false); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Table statement", at); }

// What defines the table's columns: a list of them, a query, a type or another table.
// Later versions know more forms.
tableContents[db2::ClauseSet& bs]
    : version6TableContents[bs]
    ;

version6TableContents[db2::ClauseSet& bs]
    : tableElementList[bs]
    | summaryQuery {bs.set(1)}?
    | "of" routineName typedTableClauses
    | "like" tableName
    ;

// The clause set is CREATE TABLE's, for a later version's column names before a query.
tableElementList[db2::ClauseSet& bs]
    : { emitListBegin(); } LPAREN tableElement ( COMMA tableElement )* RPAREN { emitListEnd(); }
    ;

// The constraint keywords are names too: an element that does not form a constraint
// is a column of that name.
tableElement
    : ( tableConstraint ) => tableConstraint
    | columnDefinition[true]
    ;

summaryQuery
    : "as" LPAREN fullSelect RPAREN
      ( "definition" "only"
      | "data" "initially" "deferred" "refresh" ( "deferred" | "immediate" )
      )
    ;

// ---- Columns ----

// Later versions give the columns of CREATE TABLE options of their own.
columnDefinition[bool inCreateTable]
    : columnName dataType columnOptions[inCreateTable]
    ;

// A column takes FOR BIT DATA once, counting one given with its data type; a second
// one ends the options and fails where it stands.
columnOptions[bool inCreateTable]
    : { emitBlockBegin(); }
      (
        datalinkOptions
      | "scope" tableName
      | columnConstraint
      | { columnValueOptionStarts(inCreateTable) }? columnValueOption[inCreateTable]
      | { db2::lookahead::isNotNullAhead(tokens()) }? "not" "null"
      | lobOptions
      | { !isForBitData() }? "for" "bit" "data" {setForBitData()}?
      )*
      { emitBlockEnd(); }
    ;

// Where a column's value comes from; later versions add generated columns (and the
// inline length of a structured type's column) of CREATE TABLE.
columnValueOption[bool inCreateTable]
    : defaultClause
    ;

// Whether the next token begins a value option here; one that only CREATE TABLE takes
// ends the options of another column.
columnValueOptionStarts[bool inCreateTable] returns [bool starts]
{ starts = true; }
    :
    ;

columnConstraint
{ RulePosition at = rulePosition(); }
    : ( "constraint" constraintName )?
      ( "primary" "key" {!isPrimaryKeySet()}? { setPrimaryKey(true); }
      | "unique"
      | checkConstraint
      | referencesClause
      )
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error:  More than one primary key specified", at); }

checkCondition
    : searchCondition[0]
    ;

// Without a value the default is the type's own.
defaultClause
    : ( "with" )? "default"
      // A value is taken only when all of it follows.
      ( { db2::lookahead::isDefaultValueAhead(tokens(), db2::lookahead::isDistinctTypeNameStart(tokens()), oneWordRegisters()) }? defaultValue )?
    ;

// Whether CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP are registers (version 8 on).
oneWordRegisters returns [bool taken]
{ taken = false; }
    :
    ;

// The look-ahead has seen the whole value; a cast is the name before a parenthesis.
defaultValue
    : { LA(2) == LPAREN || (LA(2) == DOT && LA(4) == LPAREN) }?
      castFunctionName LPAREN ( constant | "user" | currentRegister ) RPAREN
    | currentRegister
    | constant
    | "user"
    | "null"
    ;

currentRegister
    : "current" ( "date" | "time" | "timestamp" )
    ;

castFunctionName
    : ( options { generateAmbigWarnings = false; } : // the four built-in casts come before user types
        "date" | "time" | "timestamp" | "blob"
      | distinctTypeNameCheck
      )
    ;

lobOptions
    : ( "not" )?
      // NOT begins the second option only before its keyword.
      ( "logged"
        ( { db2::lookahead::isLobOptionAhead(tokens(), db2::kw::COMPACT) }? ( "not" )? "compact" )?
      | "compact"
        ( { db2::lookahead::isLobOptionAhead(tokens(), db2::kw::LOGGED) }? ( "not" )? "logged" )?
      )
    ;

// ---- DATALINK columns ----

datalinkOptions
    : "linktype" "url"
      ( "no" "link" "control"
      | "file" "link" "control" ( "mode" "db2options" | fileLinkOptions )
      )?
    ;

// Clause set: 0 INTEGRITY, 1 READ PERMISSION, 2 WRITE PERMISSION, 3 RECOVERY, 4 ON
// UNLINK.  The first four are required.
fileLinkOptions
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : ( fileLinkOption[bs] )*
      //                7654321098765432109876543210
      { bs.check("?1111") }?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Alter Table statement", at); }

fileLinkOption[db2::ClauseSet& bs]
{ RulePosition at = rulePosition(); }
    : "integrity" "all" {bs.set(0)}?
    | "read" "permission" ( "fs" | "db" ) {bs.set(1)}?
    | "write" "permission" ( "fs" | "blocked" ) { bs.set(2) }?
    | "recovery" ( "no" | "yes" ) {bs.set(3)}?
    | "on" "unlink" ( "restore" | "delete" ) {bs.set(4)}?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error:  A file link option has been specified more once", at); }

// ---- Constraints ----

// A name after FOREIGN KEY is refused when the constraint is named already; the flag
// is raised only in the real parse, so a trial of the constraint lets it pass.
tableConstraint
{ bool constraintNameDeclared = false; }
    : ( "constraint" constraintName { constraintNameDeclared = true; } )?
      ( uniqueConstraint
      | checkConstraint
      | foreignKeyConstraint[constraintNameDeclared]
      )
    ;

uniqueConstraint
{ RulePosition at = rulePosition(); }
    : ( "unique" | "primary" "key" {!isPrimaryKeySet()}? { setPrimaryKey(true); } )
      columnList
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax Error:  More than one primary key specified", at); }

checkConstraint
    : "check" LPAREN checkCondition RPAREN constraintAttributes
    ;

foreignKeyConstraint[bool constraintNameDeclared]
    : "foreign" "key"
      // REFERENCES starts the clause rather than naming the key.
      ( { LA(1) != LITERAL_references }? identifier { constraintNameDeclared == 0 }? )?
      ( columnList )?
      ( referencesClause )?
    ;

columnList
    : { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
    ;

referencesClause
    : "references" tableName
      { emitListBegin(); } ( LPAREN columnName ( COMMA columnName )* RPAREN )? { emitListEnd(); }
      referentialActions constraintAttributes
    ;

// Either rule may come first, each at most once.
referentialActions
    : { LA(1) == LITERAL_on && LA(2) == LITERAL_delete }? "on" "delete" deleteRule
      ( { LA(1) == LITERAL_on && LA(2) == LITERAL_update }? "on" "update" updateRule )?
    | { LA(1) == LITERAL_on && LA(2) == LITERAL_update }? "on" "update" updateRule
      ( { LA(1) == LITERAL_on && LA(2) == LITERAL_delete }? "on" "delete" deleteRule )?
    |
    ;

deleteRule
    : "no" "action" | "restrict" | "cascade" | "set" "null"
    ;

updateRule
    : "no" "action" | "restrict"
    ;

// What a later version lets follow a check or referential constraint (whether the
// database enforces it, whether queries may rely on it); nothing here.
constraintAttributes
    :
    ;

// ---- Typed tables ----

typedTableClauses
    : ( "hierarchy" tableName )?
      ( "under" tableName "inherit" "select" "privileges" )?
      ( typedElementList )?
    ;

typedElementList
    : LPAREN typedElement ( COMMA typedElement )* RPAREN
    ;

// The constraint keywords may name columns too.
typedElement
    : (
        { LA(1) == LITERAL_ref }? "ref" "is" columnName "user" "generated"
      | { db2::lookahead::isTypedConstraintAhead(tokens()) }?
        ( "constraint" constraintName )? ( uniqueConstraint | checkConstraint )
      | columnName "with" "options" columnOptions[false]
      )
    ;

// ---- Table options ----

// Clause set: 0 DATA CAPTURE, 1 IN, 2 REPLICATED or PARTITIONING KEY (one excludes the
// other), 3 NOT LOGGED INITIALLY.  Later versions add options before these.
tableOption[db2::ClauseSet& bs]
    : version6TableOption[bs]
    ;

version6TableOption[db2::ClauseSet& bs]
    : "data" "capture" ( "none" | "changes" ) {bs.set(0)}?
    | "in" tablespaceName ( tablespacePlacement )? {bs.set(1)}?
    | "replicated" {bs.set(2)}?
    | partitioningKey {bs.set(2)}?
    | "not" "logged" "initially" {bs.set(3)}?
    ;

tablespacePlacement
    : "index" "in" tablespaceName ( "long" "in" tablespaceName )?
    | "long" "in" tablespaceName ( "index" "in" tablespaceName )?
    ;

partitioningKey
    : "partitioning" "key" columnList ( "using" "hashing" )?
    ;

// ---- ALTER TABLE ----

alterTable
    : tableName
      { emitListBegin(); } ( alterTableAction )+ { emitListEnd(); }
      { setPrimaryKey(false); }
    ;

// Later versions add actions of their own before those of version 6.
alterTableAction
    : version6AlterTableAction
    ;

version6AlterTableAction
    : "add"
      ( ( tableConstraint ) => tableConstraint
      | { LA(1) == LITERAL_partitioning }? partitioningKey
      // COLUMN is the keyword here, even where it might name the column
      | ( options { generateAmbigWarnings = false; } : "column" )? columnDefinition[false]
      )
    // as in ADD
    | "alter" ( options { generateAmbigWarnings = false; } : "column" )? columnName
      ( "set" "data" "type" ( "varchar" | "character" "varying" | "char" "varying" )
        LPAREN INTEGER RPAREN
      | "add" "scope" columnName
      )
    | "drop"
      ( "primary" "key"
      | "partitioning" "key"
      | ( "foreign" "key" | "unique" | "check" | "constraint" ) constraintName
      )
    | "data" "capture" ( "none" | "changes" ) ( "include" "longvar" "columns" )?
    | "activate" "not" "logged" "initially" ( "with" "empty" "table" )?
    | "pctfree" INTEGER
    | "locksize" ( "row" | "table" )
    | "append" ( "on" | "off" )
    | ( "volatile" | NOT_VOLATILE_TOKEN ) ( "cardinality" )?
    ;
