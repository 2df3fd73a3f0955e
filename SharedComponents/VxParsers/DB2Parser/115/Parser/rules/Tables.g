// Tables as 11.5 defines and changes them: data partitions, distribution, organization
// by row, column or key sequence, compression, time periods and versioning, hidden and
// generated row columns, created and declared temporary tables.

// ---- CREATE TABLE ----

// IF NOT EXISTS leaves an existing table as it is.  Clause set: 0 SUMMARY, 1 the AS
// (query) form; afresh for the options (tableOption).
createTable
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : ( "summary" { bs.set(0) }? )? "table"
      ( options { generateAmbigWarnings = false; } :  // IF before NOT EXISTS is the keyword
        { LA(1) == LITERAL_if && LA(2) == LITERAL_not && LA(3) == LITERAL_exists }? "if" "not" "exists"
      )?
      tableName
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

// A table made from a query's columns holds no rows, or the query's rows, or is a
// materialized query table.
summaryQuery
    : "as" LPAREN fullSelect RPAREN
      ( "definition" "only" ( copyOption )*
      | "with" ( "no" )? "data" ( copyOption )*
      | "data" "initially" "deferred" "refresh" ( "deferred" | "immediate" )
        ( queryOptimization )?
        ( "maintained" "by" ( "system" | "user" ) )?
      )
    ;

// ---- Table elements ----

// PERIOD before SYSTEM_TIME or BUSINESS_TIME and a parenthesis defines a period; the
// constraint keywords name columns too, and the tokens after them tell.
tableElement
    : ( options { generateAmbigWarnings = false; } :  // look-ahead tells a period and a constraint from a column
        { LA(1) == LITERAL_period && (LA(2) == LITERAL_system_time || LA(2) == LITERAL_business_time) && LA(3) == LPAREN }?
        periodDefinition
      | { db2::lookahead::isTableConstraintAhead(tokens(), 1) }? tableConstraintAhead
      | columnDefinition[true]
      )
    ;

periodDefinition
    : "period" ( "system_time" | "business_time" ) LPAREN columnName COMMA columnName RPAREN
    ;

// A business-time key holds no two rows whose periods overlap.
uniqueConstraint
{ RulePosition at = rulePosition(); }
    : ( "unique" | "primary" "key" {!isPrimaryKeySet()}? { setPrimaryKey(true); } )
      { emitListBegin(); } LPAREN keyColumn ( COMMA keyColumn )* RPAREN { emitListEnd(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax Error:  More than one primary key specified", at); }

keyColumn
    : ( options { generateAmbigWarnings = false; } :  // BUSINESS_TIME before WITHOUT is the period
        { LA(1) == LITERAL_business_time && LA(2) == LITERAL_without }? "business_time" "without" "overlaps"
      | columnName
      )
    ;

// ---- Columns ----

// Every value option goes with CREATE TABLE and ALTER TABLE alike; COMPRESS is the
// column's only before SYSTEM DEFAULT, and otherwise the table's (ALTER TABLE ... COMPRESS).
columnValueOptionStarts[bool inCreateTable] returns [bool starts]
{ starts = LA(1) != LITERAL_compress || LA(2) == LITERAL_system; }
    :
    ;

// A column takes FOR BIT DATA once, counting one given with its data type; a second
// one ends the options and fails where it stands.
columnOptions[bool inCreateTable]
    : { emitBlockBegin(); }
      ( options { generateAmbigWarnings = false; } :  // COMPRESS goes on with the column only before SYSTEM DEFAULT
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

columnValueOption[bool inCreateTable]
    : "compress" "system" "default"
    | generatedColumn
    | defaultClause
    | "inline" "length" INTEGER
    | "implicitly" "hidden"
    ;

// A generated value: an expression, an identity, the row's begin or end of system time,
// the start of the transaction that changed it, or the time of its last change.
generatedColumn
    : "generated"
      ( ( "always" | "by" "default" )
        ( "as" generatedValue
        | "for" "each" "row" "on" "update" "as" "row" "change" "timestamp"
        )
      | "as" generatedValue
      )
    ;

generatedValue
    : LPAREN expression RPAREN
    | identityClause
    | "row" ( "begin" | "end" | "change" "timestamp" )
    | "transaction" "start" "id"
    ;

// ---- Table options ----

// Clause set: the bits of version 8 (2 also DISTRIBUTE BY, 5 any ORGANIZE BY), and 6
// PARTITION BY, 7 COMPRESS, 8 INDEX IN, 9 LONG IN, 10 SECURITY POLICY, 11 WITH RESTRICT
// ON DROP, 12 CCSID.  A partitioned table's data goes into several table spaces.
tableOption[db2::ClauseSet& bs]
    : "in" tablespaceName ( COMMA tablespaceName )* {bs.set(1)}?
    | "index" "in" tablespaceName {bs.set(8)}?
    | "long" "in" tablespaceName ( COMMA tablespaceName )* {bs.set(9)}?
    | "distribute" "by" distribution {bs.set(2)}?
    | partitionByClause {bs.set(6)}?
    | "organize" "by" organization {bs.set(5)}?
    | "compress" ( "yes" ( "adaptive" | "static" )? | "no" ) {bs.set(7)}?
    | "value" "compression" {bs.set(4)}?
    | "security" "policy" identifier {bs.set(10)}?
    | "with" "restrict" "on" "drop" {bs.set(11)}?
    | "ccsid" ( "ascii" | "unicode" ) {bs.set(12)}?
    // the options of version 6, whose INDEX IN and LONG IN stand alone here
    | "data" "capture" ( "none" | "changes" ) {bs.set(0)}?
    | "replicated" {bs.set(2)}?
    | partitioningKey {bs.set(2)}?
    | "not" "logged" "initially" {bs.set(3)}?
    ;

distribution
    : "hash" columnList
    | "random"
    ;

// Rows by row or by column, in cells of dimensions, along a key sequence or by the
// time they were inserted.
organization
    : "column"
    | "row" ( ( "using" )? rowOrganization )?
    | rowOrganization
    ;

rowOrganization
    : ( "dimensions" )? LPAREN dimension ( COMMA dimension )* RPAREN
    | "key" "sequence" LPAREN sequenceKey ( COMMA sequenceKey )* RPAREN
      ( ( "allow" | "disallow" ) "overflow" )? ( "pctfree" INTEGER )?
    | "insert" "time"
    ;

sequenceKey
    : columnName ( "starting" ( "from" )? signedNumber )? "ending" ( "at" )? signedNumber
    ;

// ---- Data partitions ----

// The partitioning key, then the ranges of its values, each its own partition or a
// run of them EVERY so much.
partitionByClause
    : "partition" "by" ( "range" )?
      LPAREN partitionKey ( COMMA partitionKey )* RPAREN
      { emitListBegin(); } LPAREN dataPartition ( COMMA dataPartition )* RPAREN { emitListEnd(); }
    ;

partitionKey
    : columnName ( "nulls" ( "last" | "first" ) )?
    ;

// A partition is named by PARTITION or PART and a name before its bounds.
dataPartition
    : ( ( "partition" | "part" ) identifier )?
      partitionBounds
      ( "in" tablespaceName )?
      ( "index" "in" tablespaceName )?
      ( "long" "in" tablespaceName )?
    ;

partitionBounds
    : "starting" ( "from" )? partitionBound
      ( ( "ending" ( "at" )? | "values" ) partitionBound )?
      ( "every" ( LPAREN constant ( durationUnit )? RPAREN | constant ( durationUnit )? ) )?
    | ( "ending" ( "at" )? | "values" ) partitionBound
    ;

partitionBound
    : ( LPAREN boundValue ( COMMA boundValue )* RPAREN | boundValue )
      ( "inclusive" | "exclusive" )?
    ;

boundValue
    : "minvalue"
    | "maxvalue"
    | constant
    ;

// Whether the bounds of a partition begin at token i.
partitionBoundsAt[int i] returns [bool starts]
{ starts = LA(i) == LITERAL_starting || LA(i) == LITERAL_ending || LA(i) == LITERAL_values; }
    :
    ;

// ---- ALTER TABLE ----

alterTableAction
    // ADD, ALTER and DROP begin the actions of the versions before too: look-ahead at
    // the words after them tells.
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_add && LA(2) == LITERAL_partition && (partitionBoundsAt(3) || partitionBoundsAt(4)) }?
        "add" "partition" ( { !partitionBoundsAt(1) }? identifier )? partitionBounds
        ( "in" tablespaceName )? ( "index" "in" tablespaceName )? ( "long" "in" tablespaceName )?
      | "attach" "partition" ( { !partitionBoundsAt(1) }? identifier )? partitionBounds
        "from" ( { LA(1) == LITERAL_table && isNameAt(2) }? "table" )? tableName
        ( ( "build" "missing" | "require" "matching" ) "indexes" )?
      | "detach" "partition" identifier "into" ( { LA(1) == LITERAL_table && isNameAt(2) }? "table" )? tableName
      | { LA(1) == LITERAL_add && LA(2) == LITERAL_period && LA(4) == LPAREN }? "add" periodDefinition
      | { LA(1) == LITERAL_add && LA(2) == LITERAL_versioning }?
        "add" "versioning" "use" "history" "table" tableName
      | { LA(1) == LITERAL_add && LA(2) == LITERAL_security && LA(3) == LITERAL_policy }?
        "add" "security" "policy" identifier
      | { LA(1) == LITERAL_add && LA(2) == LITERAL_restrict }? "add" "restrict" "on" "drop"
      | { LA(1) == LITERAL_add && LA(2) == LITERAL_distribute }? "add" "distribute" "by" distribution
      | { LA(1) == LITERAL_drop && isTableDropKeyword(2) }? "drop" tableDrop
      | { LA(1) == LITERAL_drop && (LA(2) == LITERAL_column ? isNameAt(3) : isNameAt(2) && !isKeyDropAt(2)) }?
        "drop" ( { LA(1) == LITERAL_column && isNameAt(2) }? "column" )? columnName
        ( "cascade" | "restrict" )?
      | { LA(1) == LITERAL_alter && (isColumnChangeAt(3) || (LA(2) == LITERAL_column && isColumnChangeAt(4))) }?
        "alter" ( { LA(1) == LITERAL_column && isNameAt(2) && isColumnChangeAt(3) }? "column" )? columnName
        columnChange
      | { (LA(1) == LITERAL_activate || LA(1) == LITERAL_deactivate) && LA(3) == LITERAL_access }?
        ( "activate" | "deactivate" ) ( "row" | "column" ) "access" "control"
      | "compress" ( "yes" ( "adaptive" | "static" )? | "no" )
      | "locksize" ( "row" | "table" | "blockinsert" )
      | "security" "policy" identifier
      | version8AlterTableAction
      )
    ;

// The actions of version 8, as it lists them.
version8AlterTableAction
    : ( options { generateAmbigWarnings = false; } :  // look-ahead at the words after ADD and ALTER tells
        { LA(1) == LITERAL_add && db2::lookahead::isTableConstraintAhead(tokens(), 2) }?
        "add" tableConstraintAhead
      | { db2::lookahead::isConstraintAlterationAhead(tokens()) }?
        "alter" ( "foreign" "key" | "check" ) constraintName constraintAlteration
      | { db2::lookahead::isColumnCompressionAhead(tokens()) }?
        "alter"
        // COLUMN is the keyword here, even where it might name the column
        ( options { generateAmbigWarnings = false; } : "column" )?
        columnName "compress" ( "system" "default" | "off" )
      | { LA(2) == LITERAL_value }? ( "activate" | "deactivate" ) "value" "compression"
      | version6AlterTableAction
      )
    ;

// What DROP takes away besides a column or a constraint (the constraints stay with the
// actions of version 6).
isTableDropKeyword[int i] returns [bool is]
{ is = LA(i) == LITERAL_versioning || LA(i) == LITERAL_distribution || LA(i) == LITERAL_restrict
       || (LA(i) == LITERAL_period && (LA(i + 1) == LITERAL_system_time || LA(i + 1) == LITERAL_business_time))
       || (LA(i) == LITERAL_security && LA(i + 1) == LITERAL_policy)
       || (LA(i) == LITERAL_materialized && LA(i + 1) == LITERAL_query); }
    :
    ;

// Whether DROP drops a key or a constraint of version 6 rather than a column.
isKeyDropAt[int i] returns [bool is]
{ is = ((LA(i) == LITERAL_primary || LA(i) == LITERAL_partitioning) && LA(i + 1) == LITERAL_key)
       || ((LA(i) == LITERAL_constraint || LA(i) == LITERAL_foreign || LA(i) == LITERAL_unique
            || LA(i) == LITERAL_check) && isNameAt(i + 1)); }
    :
    ;

tableDrop
    : "versioning"
    | "distribution"
    | "restrict" "on" "drop"
    | "period" ( "system_time" | "business_time" )
    | "security" "policy"
    | "materialized" "query"
    ;

// Whether a change of a column begins at token i (after the column's name); the
// constraints and the compression of version 8 are told before.
isColumnChangeAt[int i] returns [bool is]
{ is = LA(i) == LITERAL_set || LA(i) == LITERAL_drop || LA(i) == LITERAL_restart; }
    :
    ;

columnChange
    : "set"
      ( "data" "type" dataType
      | defaultClause
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_null }? "not" "null"
      | "not" "hidden"
      | "implicitly" "hidden"
      | "expression" "as" LPAREN expression RPAREN
      | generatedColumn
      | "inline" "length" INTEGER
      | identityChange
      )
    | "drop" ( "default" | "not" "null" | "generated" | "identity" | "expression" )
    | "restart" ( "with" signedNumber )?
    ;

identityChange
    : "increment" "by" signedNumber
    | ( "minvalue" | "maxvalue" | "cache" ) signedNumber
    | "no" ( "minvalue" | "maxvalue" | "cycle" | "cache" | "order" )
    | "cycle"
    | "order"
    ;

// ---- DECLARE GLOBAL TEMPORARY TABLE and CREATE GLOBAL TEMPORARY TABLE ----

// Clause set: 0 WITH REPLACE, 1 ON COMMIT, 2 LOGGED or NOT LOGGED, 3 IN, 4
// PARTITIONING KEY or DISTRIBUTE BY, 5 ORGANIZE BY; any of them, in any order, each
// once.
declareGlobalTemporaryTable[const RulePosition& at]
{ db2::ClauseSet bs = newClauseSet(); }
    : "global" "temporary" "table" tableName temporaryTableContents
      ( temporaryTableOption[bs] )*
      { fireBreakdownEvent(db2::bd::DeclareGlobalTemporaryTable); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Declare Global Temporary Table statement", at); }

// A created temporary table is defined once for every session that uses it; it is never
// replaced.
createGlobalTemporaryTable
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : tableName temporaryTableContents
      ( { LA(1) != LITERAL_with }? temporaryTableOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Global Temporary Table statement", at); }

temporaryTableContents
    : { emitListBegin(); } LPAREN temporaryColumn ( COMMA temporaryColumn )* RPAREN { emitListEnd(); }
    | "like" tableName ( copyOption )*
    | "as" LPAREN fullSelect RPAREN
      ( "definition" "only" | "with" ( "no" )? "data" )
      ( copyOption )*
    ;

temporaryTableOption[db2::ClauseSet& bs]
    : "with" "replace" { bs.set(0)}?
    | "on" "commit" ( "delete" | "preserve" ) "rows" { bs.set(1)}?
    | "logged" { bs.set(2)}?
    | "not" "logged"
      ( options { generateAmbigWarnings = false; } :  // ON before ROLLBACK goes with NOT LOGGED
        { LA(1) == LITERAL_on && LA(2) == LITERAL_rollback }? "on" "rollback" ( "delete" | "preserve" ) "rows"
      )?
      { bs.set(2)}?
    | "in" tablespaceName { bs.set(3)}?
    | "partitioning" "key" LPAREN columnName ( COMMA columnName )* RPAREN ( "using" "hashing" )? { bs.set(4)}?
    | "distribute" "by" distribution { bs.set(4)}?
    | "organize" "by" ( "row" | "column" ) { bs.set(5)}?
    ;
