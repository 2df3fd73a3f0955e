// The catalog's names of 11.5 beyond the families' own statements: ALTER TABLE renames
// a column, and COMMENT ON reaches the objects 11.5 adds (global variables, modules,
// XML schema objects, database partition groups), public aliases and the kind of
// object an alias stands for, and a version of a package.

// ---- ALTER TABLE ... RENAME COLUMN ----

// After ALTER TABLE's name, among its actions (rules/Tables.g).
renameColumnAction
    : "rename" "column" columnName "to" columnName
    ;

// ---- COMMENT ON ----

// The targets told by their first words; each keyword is the target's only where a
// name follows it, so that a table of that name keeps its column comments.
isCatalogCommentAhead returns [bool ahead]
{ const int t = LA(1);
  ahead = ((t == LITERAL_variable || t == LITERAL_module || t == LITERAL_xsrobject) &&
           isNameAt(2) && LA(2) != LITERAL_is) ||
          (t == LITERAL_database && LA(2) == LITERAL_partition && LA(3) == LITERAL_group) ||
          (t == LITERAL_public && LA(2) == LITERAL_alias) ||
          (t == LITERAL_alias && (LA(3) == LITERAL_for || (LA(3) == DOT && LA(5) == LITERAL_for))) ||
          (t == LITERAL_package && (LA(3) == LITERAL_version || (LA(3) == DOT && LA(5) == LITERAL_version))); }
    :
    ;

catalogCommentTarget
    : "variable" qualifiedName
    | "module" schemaQualifiedName
    | "xsrobject" qualifiedName
    | "database" "partition" "group" identifier
    | ( "public" )? "alias" aliasName ( "for" ( "table" | "module" | "sequence" ) )?
    | "package" packageName "version" ( LITERAL | identifier )
    ;
