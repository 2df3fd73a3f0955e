// Privileges: GRANT and REVOKE.  Both have the same forms, chosen by the privilege
// that follows the keyword; GRANT gives to its grantees (some forms WITH GRANT OPTION),
// REVOKE takes from them and never names columns.

// ---- GRANT and REVOKE ----

grantStatement
    : "grant" privileges[true] { fireBreakdownEvent(db2::bd::Grant); }
    ;

revokeStatement
    : "revoke" privileges[false] { fireBreakdownEvent(db2::bd::Revoke); }
    ;

// The forms a later version adds come before those of version 6.
privileges[bool grant]
    : version6Privileges[grant]
    ;

version6Privileges[bool grant]
      // The privileges, read by look-ahead, choose the form.
    : ( options { generateAmbigWarnings = false; } :
        "passthru" "on" "server" serverName grantees[grant]
      | databasePrivilege ( COMMA databasePrivilege )* "on" "database" grantees[grant]
      | { db2::lookahead::isIndexControlAhead(tokens()) }?
        "control" "on" "index" indexName grantees[grant]
      | { db2::lookahead::isPackagePrivilegesAhead(tokens()) }?
        packagePrivilege ( COMMA packagePrivilege )* "on" ( "package" | "program" ) packageName
        grantees[grant] withGrantOption[grant]
      | schemaPrivilege ( COMMA schemaPrivilege )* "on" "schema" namePart
        grantees[grant] withGrantOption[grant]
      | tablePrivileges[grant] "on" ( { LA(1) == LITERAL_table && isNameAt(2) && LA(2) != LITERAL_to }? "table" )?
        offerTableDesignator tableName grantees[grant] withGrantOption[grant]
      )
    ;

// Version 8 offers "<tableDesignator> " where the privileges name their table, view or
// nickname.
offerTableDesignator
    :
    ;

// Later versions add privileges of their own in front of these.
databasePrivilege
    : version6DatabasePrivilege
    ;

version6DatabasePrivilege
    : "bindadd" | "connect" | "createtab" | "create_not_fenced" | "implicit_schema" | "dbadm"
    ;

packagePrivilege
    : "bind" | "control" | "execute"
    ;

schemaPrivilege
    : "alterin" | "createin" | "dropin"
    ;

tablePrivileges[bool grant]
    : "all" ( "privileges" )?
    | tablePrivilege[grant] ( COMMA tablePrivilege[grant] )*
    ;

tablePrivilege[bool grant]
    : "alter"
    | "control"
    | "delete"
    | "index"
    | "insert"
    | "references" ( { grant }? privilegeColumns )?
    | "select"
    | "update" ( { grant }? privilegeColumns )?
    ;

privilegeColumns
    : LPAREN columnName ( COMMA columnName )* RPAREN
    ;

grantees[bool grant]
    : ( { grant }? "to" | { !grant }? "from" ) grantee ( COMMA grantee )*
    ;

grantee
      // USER and GROUP qualify a grantee only before its name; look-ahead tells.
    : ( options { generateAmbigWarnings = false; } :
        { db2::lookahead::isGranteeKindAhead(tokens()) }? ( "user" | "group" ) authorizationName
      | "public"
      | authorizationName
      )
    ;

withGrantOption[bool grant]
    : ( { grant }? "with" "grant" "option" )?
    ;
