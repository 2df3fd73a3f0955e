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
      | version6AlterTableAction
      )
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
