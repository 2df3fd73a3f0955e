// Tables as version 8 defines and changes them: informational constraints, which the
// database may leave unchecked and queries may still rely on.

// ---- Table elements ----

// The constraint keywords name columns too; the tokens after the keyword tell a
// constraint from a column, so that an error in a constraint is reported where it is.
tableElement
    : ( options { generateAmbigWarnings = false; } :  // look-ahead tells a constraint from a column named like its keyword
        { db2::lookahead::isTableConstraintAhead(tokens(), 1) }? tableConstraintAhead
      | columnDefinition[true]
      )
    ;

// A constraint the tokens have announced.  It is first read ahead whole, as the versions
// before did to decide, so that the marks of its lists stand where they stood (a mark
// takes the place of the token read last); only a constraint in error fails that
// reading, and is then parsed again to report the error where it is.
tableConstraintAhead
    : ( tableConstraint ) => tableConstraint
    | tableConstraint
    ;

// ---- Informational constraints ----

// Whether the database checks a check or referential constraint, and whether queries
// may rely on it; in this order, each at most once.  NOT goes on with a column's
// options (NOT NULL) unless ENFORCED follows it.
constraintAttributes
    : ( options { generateAmbigWarnings = false; } :  // NOT before anything but ENFORCED is a column option's
        { LA(1) != LITERAL_not || LA(2) == LITERAL_enforced }? ( "not" )? "enforced"
      )?
      ( queryOptimization )?
    ;

queryOptimization
    : ( "enable" | "disable" ) "query" "optimization"
    ;

// ---- ALTER TABLE ----

alterTableAction
    // ADD and ALTER begin the actions of version 6 too: look-ahead at the words after
    // them tells a constraint from a column.
    : ( options { generateAmbigWarnings = false; } :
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
      | { LA(2) == LITERAL_materialized && LA(3) == LITERAL_query }? materializedQueryChange
      | version6AlterTableAction
      )
    ;

// A table becomes a materialized query table, stops being one, or keeps only its
// definition.
materializedQueryChange
    : "add" "materialized" "query" materializedQueryDefinition
    | "drop" "materialized" "query"
    | "set" "materialized" "query" "as" ( "definition" "only" | materializedQueryDefinition )
    ;

// Clause set: 0 ENFORCED or NOT ENFORCED, 1 ENABLE or DISABLE QUERY OPTIMIZATION; in
// any order, each once.
constraintAlteration
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : ( constraintChange[bs] )+
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Alter Table statement", at); }

constraintChange[db2::ClauseSet& bs]
    : ( "not" )? "enforced" {bs.set(0)}?
    | queryOptimization {bs.set(1)}?
    ;

// ---- Materialized query and staging tables ----

// A staging table collects the changes of a materialized query table's tables, to
// refresh it incrementally.
tableContents[db2::ClauseSet& bs]
    : "for" tableName "propagate" "immediate"
    | version6TableContents[bs]
    ;

// A query's table may name its columns before AS: names alone, each before a comma or
// the closing parenthesis, where a column definition has its type.
tableElementList[db2::ClauseSet& bs]
    : { emitListBegin(); } LPAREN
      ( options { generateAmbigWarnings = false; } :  // a name before a comma or the parenthesis names a query's column
        { isNameAt(1) && (LA(2) == COMMA || LA(2) == RPAREN) }?
        columnName ( COMMA columnName )* RPAREN { emitListEnd(); } summaryQuery {bs.set(1)}?
      | tableElement ( COMMA tableElement )* RPAREN { emitListEnd(); }
      )
    ;

// A materialized query table is refreshed by the database or kept by its users, and
// queries may be routed to it.
summaryQuery
    : "as" LPAREN fullSelect RPAREN
      ( "definition" "only"
      | refreshableTableOptions
      )
    ;

materializedQueryDefinition
    : LPAREN fullSelect RPAREN refreshableTableOptions
    ;

refreshableTableOptions
    : "data" "initially" "deferred" "refresh" ( "deferred" | "immediate" )
      ( queryOptimization )?
      ( "maintained" "by" ( "system" | "user" ) )?
    ;

// ---- Compression and multidimensional clustering ----

// A column may also store its system default compressed.
columnValueOption[bool inCreateTable]
    : "compress" "system" "default"
    | { inCreateTable }? generatedColumnClause
    | generatedExpressionClause
    | { inCreateTable }? "inline" "length" INTEGER
    ;

// Clause set: the bits of version 6, and 4 VALUE COMPRESSION, 5 ORGANIZE BY, 6 OPTIONS.
tableOption[db2::ClauseSet& bs]
    : "value" "compression" {bs.set(4)}?
    | "organize" "by" ( "dimensions" )?
      LPAREN dimension ( COMMA dimension )* RPAREN {bs.set(5)}?
    | remoteTableOptions {bs.set(6)}?
    | version6TableOption[bs]
    ;

// A table made at a federated data source through its nickname: REMOTE_SERVER names the
// server, REMOTE_SCHEMA and REMOTE_TABNAME what the data source calls the table.
remoteTableOptions
    : "options" LPAREN remoteTableOption ( COMMA remoteTableOption )* RPAREN
    ;

remoteTableOption
    : ( "remote_server" | "remote_schema" | "remote_tabname" ) LITERAL
    ;

// A dimension is a column, or columns that form one dimension together.
dimension
    : columnName
    | columnList
    ;
