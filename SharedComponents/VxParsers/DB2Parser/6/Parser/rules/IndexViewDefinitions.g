// Indexes, views, aliases and synonyms.

// ---- CREATE INDEX ----

// Clause set: 0 UNIQUE, 1 INCLUDE, 2 CLUSTER, 3 PCTFREE, 4 MINPCTUSED, 5 ALLOW or
// DISALLOW REVERSE SCANS.
createIndex
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : ( "unique" { bs.set(0) }? )? "index" indexName "on" tableName
      { emitListBegin(); }
      LPAREN indexColumn ( COMMA indexColumn )* RPAREN
      { emitListEnd(); }
      ( "specification" "only" )?
      ( indexOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Index statement", at); }

indexColumn
    : columnName ( "asc" | "desc" )?
    ;

// Later versions add options of their own before those of version 6.
indexOption[db2::ClauseSet& bs]
    : version6IndexOption[bs]
    ;

version6IndexOption[db2::ClauseSet& bs]
    // Only a unique index carries further columns.
    //                   7654321098765432109876543210
    : "include" { bs.check("1") }? {bs.set(1)}? columnList
    | "cluster" {bs.set(2)}?
    | "pctfree" INTEGER {bs.set(3)}?
    | "minpctused" INTEGER {bs.set(4)}?
    | ( "allow" | "disallow" ) "reverse" "scans" {bs.set(5)}?
    ;

// ---- CREATE VIEW ----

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
      ( "with" ( "local" | "cascaded" )? "check" "option" )?
    ;

rootViewElements
    : LPAREN "ref" "is" columnName "user" "generated" ( "unchecked" )?
      ( COMMA viewColumnOptionList )? RPAREN
    ;

subviewClause
    : "under" viewName "inherit" "select" "privileges"
      ( LPAREN viewColumnOptionList RPAREN )?
      ( "extend" )?
    ;

viewColumnOptionList
    : viewColumnOption ( COMMA viewColumnOption )*
    ;

// A COMMA goes on with the options of the column only before an option.
viewColumnOption
    : columnName "with" "options" viewOption
      ( options { generateAmbigWarnings = false; } : // a COMMA before a column ends the options
        { LA(1) == COMMA && (LA(2) == LITERAL_scope || (LA(2) == LITERAL_read && LA(3) == LITERAL_only)) }?
        COMMA viewOption
      )*
    ;

viewOption
    : "read" "only"
    | "scope" tableName
    ;

// ---- CREATE ALIAS and CREATE SYNONYM ----

createAlias
    : aliasName "for" tableName
    ;
