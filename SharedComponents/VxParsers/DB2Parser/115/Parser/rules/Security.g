// Security and session statements of 11.5: roles, the authorities and privileges GRANT
// and REVOKE name, trusted contexts, row permissions and column masks, security label
// components, labels and policies, audit policies and AUDIT, and the locale of date and
// time texts that SET CURRENT LOCALE LC_TIME assigns.

// ---- Grantees ----

// USER, GROUP and ROLE qualify a grantee only before its name.
grantee
    : ( options { generateAmbigWarnings = false; } :  // the kind's word is told by the name after it
        { LA(1) == LITERAL_role && isNameAt(2) }? "role" authorizationName
      | { db2::lookahead::isGranteeKindAhead(tokens()) }? ( "user" | "group" ) authorizationName
      | "public"
      | authorizationName
      )
    ;

// ---- GRANT and REVOKE ----

// The forms of 11.5 come before those of 8.  Roles are granted by name, ROLE before the
// list or not; the word after the list's ON names the kind of object the privileges are
// on, where several kinds share the privileges' words (LOAD is held on a database or on
// a schema, ALTER on a table or on a sequence).
privileges[bool grant]
{ int on = privilegeTargetAhead(); }
    : ( options { generateAmbigWarnings = false; } :  // the predicates and the order tell the forms apart
        { !grant && LA(1) == LITERAL_admin && LA(2) == LITERAL_option && LA(3) == LITERAL_for }?
        "admin" "option" "for" roleGrant[grant]
      | { LA(1) == LITERAL_role && isNameAt(2) && LA(2) != LITERAL_to && LA(2) != LITERAL_from }?
        roleGrant[grant]
      | { isRoleListAhead() }? roleGrant[grant]
      | { on == LITERAL_database }?
        databaseAuthority ( COMMA databaseAuthority )* "on" "database" grantees[grant] revokedByAll[grant]
      | { on == LITERAL_schema }?
        schemaPrivilege115 ( COMMA schemaPrivilege115 )* "on" "schema" namePart
        grantees[grant] withGrantOption[grant] revokedByAll[grant]
      | { on == LITERAL_sequence }?
        ( "alter" | "usage" ) ( COMMA ( "alter" | "usage" ) )* "on" "sequence" sequenceName
        grantees[grant] withGrantOption[grant] revokedByAll[grant] ( { !grant }? "restrict" )?
      | { on == LITERAL_variable }?
        ( "all" ( "privileges" )? | ( "read" | "write" ) ( COMMA ( "read" | "write" ) )* )
        "on" "variable" schemaQualifiedName grantees[grant] withGrantOption[grant] revokedByAll[grant] ( { !grant }? "restrict" )?
      | { on == LITERAL_module }?
        "execute" "on" "module" schemaQualifiedName grantees[grant] withGrantOption[grant] revokedByAll[grant]
        ( { !grant }? "restrict" )?
      | { on == LITERAL_workload }? "usage" "on" "workload" identifier grantees[grant]
      | { on == LITERAL_xsrobject }? "usage" "on" "xsrobject" schemaQualifiedName grantees[grant]
      | "setsessionuser" "on" sessionUser ( COMMA sessionUser )* grantees[grant]
      | "exemption" "on" "rule" exemptionRule "for" identifier grantees[grant]
      | { LA(1) == LITERAL_security && LA(2) == LITERAL_label }?
        "security" "label" schemaQualifiedName grantees[grant]
        ( { grant }? "for" ( "all" | "read" | "write" ) "access" )?
      | version8Privileges[grant]
      )
    ;

// The word after the ON that ends the privileges ahead, or 0 where no ON comes before
// the statement's end.
privilegeTargetAhead returns [int type]
{ type = 0;
  for (int i = 1; i < 200; ++i) {
      const int t = LA(i);
      if (t == LITERAL_on) { type = LA(i + 1); break; }
      if (t == LITERAL_to || t == LITERAL_from || isStatementEndAt(i) || t == BATCH_SEPERATOR_EOF) break;
  } }
    :
    ;

// Names apart by commas, and TO or FROM after them: the list grants or revokes roles.
isRoleListAhead returns [bool ahead]
{ ahead = false;
  for (int i = 1; isNameAt(i); i += 2) {
      if (LA(i + 1) == LITERAL_to || LA(i + 1) == LITERAL_from) { ahead = true; break; }
      if (LA(i + 1) != COMMA) break;
  } }
    :
    ;

// GRANT gives roles WITH ADMIN OPTION; REVOKE may take them BY ALL.
roleGrant[bool grant]
    : ( options { generateAmbigWarnings = false; } :  // ROLE before a name is the keyword
        { LA(1) == LITERAL_role && isNameAt(2) && LA(2) != LITERAL_to && LA(2) != LITERAL_from }? "role"
      )?
      roleName ( COMMA roleName )* grantees[grant]
      ( { grant }? "with" "admin" "option" )?
      revokedByAll[grant]
    ;

// BY ALL may end a REVOKE.  A loop rather than an option, which would check what follows
// against the statement's end before GRANT's event: version 8 leaves whatever follows the
// grantees to the statement's end to report.  It goes round once at most.
revokedByAll[bool grant]
{ bool taken = grant; }
    : ( { !taken && LA(1) == LITERAL_by && LA(2) == LITERAL_all }? "by" "all" { taken = true; } )*
    ;

roleName : identifier ;

// The authorities held on a database.  DBADM may come with or without the access to data
// and the control of access.
databaseAuthority
    : ( options { generateAmbigWarnings = false; } :  // DBADM with its options before the DBADM of 6
        "dbadm" ( ( "with" | "without" ) ( "dataaccess" | "accessctrl" ) )*
      | "accessctrl" | "dataaccess" | "secadm" | "sqladm" | "wlmadm" | "explain"
      | "create_secure_object" | "create_external_routine"
      | "create_not_fenced_routine" | "quiesce_connect"
      | version71DatabasePrivilege
      )
    ;

schemaPrivilege115
    : "accessctrl" | "alterin" | "createin" | "dataaccess" | "deletein" | "dropin" | "executein"
    | "insertin" | "load" | "schemaadm" | "selectin" | "updatein"
    ;

sessionUser
    : "user" authorizationName
    | "public"
    ;

// A rule of the label-based access control; the write rules of arrays name the direction.
exemptionRule
    : ( options { generateAmbigWarnings = false; } :  // ALL is the keyword, not a rule's name
        "all"
      | identifier ( { LA(1) != LITERAL_for }? identifier )?
      )
    ;

// ---- CREATE ROLE and the objects of security ----

// The kinds of object of this family that CREATE makes (the first words are read by the
// hook createObject).
securityCreateObject
    : "role" roleName { fireBreakdownEvent(db2::bd::CreateRole); }
    | "trusted" "context" createTrustedContext { fireBreakdownEvent(db2::bd::CreateTrustedContext); }
    | "permission" createPermission { fireBreakdownEvent(db2::bd::CreatePermission); }
    | "mask" createMask { fireBreakdownEvent(db2::bd::CreateMask); }
    | "security"
      ( "label"
        ( options { generateAmbigWarnings = false; } :  // COMPONENT before a name begins a component
          { LA(1) == LITERAL_component && isNameAt(2) && LA(2) != DOT && LA(3) != LITERAL_component }?
          "component" createSecurityLabelComponent
          { fireBreakdownEvent(db2::bd::CreateSecurityLabelComponent); }
        | createSecurityLabel { fireBreakdownEvent(db2::bd::CreateSecurityLabel); }
        )
      | "policy" createSecurityPolicy { fireBreakdownEvent(db2::bd::CreateSecurityPolicy); }
      )
    | "audit" "policy" identifier auditPolicyBody { fireBreakdownEvent(db2::bd::CreateAuditPolicy); }
    ;

securityAlterObject
    : "trusted" "context" alterTrustedContext { fireBreakdownEvent(db2::bd::AlterTrustedContext); }
    | "permission" schemaQualifiedName controlState { fireBreakdownEvent(db2::bd::AlterPermission); }
    | "mask" schemaQualifiedName controlState { fireBreakdownEvent(db2::bd::AlterMask); }
    | "security"
      ( "label" "component" identifier addLabelElement
        { fireBreakdownEvent(db2::bd::AlterSecurityLabelComponent); }
      | "policy" identifier ( securityPolicyChange )+ { fireBreakdownEvent(db2::bd::AlterSecurityPolicy); }
      )
    | "audit" "policy" identifier auditPolicyBody { fireBreakdownEvent(db2::bd::AlterAuditPolicy); }
    ;

securityDropObject
    : "role" roleName { fireBreakdownEvent(db2::bd::DropRole); }
    | "trusted" "context" identifier { fireBreakdownEvent(db2::bd::DropTrustedContext); }
    | "permission" schemaQualifiedName { fireBreakdownEvent(db2::bd::DropPermission); }
    | "mask" schemaQualifiedName { fireBreakdownEvent(db2::bd::DropMask); }
    | "security"
      ( "label"
        ( options { generateAmbigWarnings = false; } :  // COMPONENT before a name drops a component
          { LA(1) == LITERAL_component && isNameAt(2) && LA(2) != DOT }?
          "component" identifier { fireBreakdownEvent(db2::bd::DropSecurityLabelComponent); }
        | schemaQualifiedName { fireBreakdownEvent(db2::bd::DropSecurityLabel); }
        )
      | "policy" identifier { fireBreakdownEvent(db2::bd::DropSecurityPolicy); }
      )
    | "audit" "policy" identifier { fireBreakdownEvent(db2::bd::DropAuditPolicy); }
    ;

// What COMMENT ON names of this family and of workload management.
securityCommentTarget
    : "role" roleName
    | "trusted" "context" identifier
    | ( "permission" | "mask" ) schemaQualifiedName
    | "security"
      ( "label"
        ( options { generateAmbigWarnings = false; } :  // COMPONENT before a name is the keyword
          { LA(1) == LITERAL_component && isNameAt(2) && LA(2) != DOT && LA(2) != LITERAL_is }?
          "component" identifier
        | schemaQualifiedName
        )
      | "policy" identifier
      )
    | "audit" "policy" identifier
    | workloadObject
    ;

// Whether COMMENT ON names an object of this family: its words, then a name.
isSecurityCommentAhead returns [bool ahead]
{ const int t = LA(1);
  ahead = ((t == LITERAL_role || t == LITERAL_permission || t == LITERAL_mask || t == LITERAL_workload ||
            t == LITERAL_threshold) && isNameAt(2) && LA(2) != LITERAL_is) ||
          (t == LITERAL_trusted && LA(2) == LITERAL_context) ||
          (t == LITERAL_security && (LA(2) == LITERAL_label || LA(2) == LITERAL_policy) && LA(3) != LITERAL_is) ||
          ((t == LITERAL_audit || t == LITERAL_usage) && (LA(2) == LITERAL_policy || LA(2) == LITERAL_list)) ||
          (t == LITERAL_service && LA(2) == LITERAL_class) ||
          (t == LITERAL_work && (LA(2) == LITERAL_class || LA(2) == LITERAL_action) && LA(3) == LITERAL_set) ||
          (t == LITERAL_histogram && LA(2) == LITERAL_template); }
    :
    ;

// ---- Trusted contexts ----

// Clause set: 0 ATTRIBUTES, 1 the default role, 2 ENABLE or DISABLE, 3 WITH USE FOR; in
// any order, each once.
createTrustedContext
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : identifier "based" "upon" "connection" "using" "system" "authid" authorizationName
      ( trustedContextClause[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Trusted Context statement", at); }

trustedContextClause[db2::ClauseSet& bs]
    : "attributes" trustedAttributes {bs.set(0)}?
    | defaultRole {bs.set(1)}?
    | ( "enable" | "disable" ) {bs.set(2)}?
    | "with" "use" "for" trustedUsers {bs.set(3)}?
    ;

defaultRole
    : "no" "default" "role"
    | "default" "role" roleName
    ;

trustedAttributes
    : LPAREN { emitListBegin(); } trustedAttribute ( COMMA trustedAttribute )* { emitListEnd(); } RPAREN
    ;

// An address (an IP address or a domain name) may ask for its own encryption.
trustedAttribute
    : "address" LITERAL ( "with" "encryption" LITERAL )?
    | "encryption" LITERAL
    ;

trustedUsers
    : trustedUser ( COMMA trustedUser )*
    ;

// A user of the context may take on a role, and may have to authenticate itself.
trustedUser
    : trustedUserName
      ( { LA(1) == LITERAL_role && isNameAt(2) }? "role" roleName )?
      ( options { generateAmbigWarnings = false; } :  // WITH before AUTHENTICATION belongs to the user
        { LA(2) == LITERAL_authentication }? ( "with" | "without" ) "authentication"
      )?
    ;

trustedUserName
    : ( options { generateAmbigWarnings = false; } :  // PUBLIC is the keyword, not a user's name
        "public"
      | authorizationName
      )
    ;

alterTrustedContext
    : identifier ( trustedContextChange )+
    ;

trustedContextChange
    : "alter" ( trustedContextAlteration )+
    | "add" ( "attributes" trustedAttributes | "use" "for" trustedUsers )
    | "drop"
      ( "attributes" LPAREN { emitListBegin(); }
        droppedAttribute ( COMMA droppedAttribute )* { emitListEnd(); } RPAREN
      | "use" "for" trustedUserName ( COMMA trustedUserName )*
      )
    | "replace" "use" "for" trustedUsers
    ;

trustedContextAlteration
    : "system" "authid" authorizationName
    | defaultRole
    | "enable"
    | "disable"
    | "attributes" trustedAttributes
    ;

droppedAttribute
    : "address" LITERAL
    | "encryption"
    ;

// ---- Row permissions and column masks ----

// A permission lets the rows its condition holds for be read and changed.
createPermission
    : schemaQualifiedName "on" tableName accessCorrelation
      "for" "rows" "where" searchCondition[0] "enforced" "for" "all" "access" ( "enable" | "disable" )?
    ;

// A mask gives the value a column shows in its place.
createMask
    : schemaQualifiedName "on" tableName accessCorrelation
      "for" "column" columnName "return" expression ( "enable" | "disable" )?
    ;

// The correlation name of the table, AS or not; FOR ends the table's part.
accessCorrelation
    : ( options { generateAmbigWarnings = false; } :  // FOR after the table begins the clause
        { LA(1) == LITERAL_as && isNameAt(2) }? "as" identifier
      | { isNameAt(1) && LA(1) != LITERAL_for }? identifier
      )?
    ;

controlState
    : "enable" | "disable" | "regenerate"
    ;

// ---- Security label components, labels and policies ----

// The elements of a component: an ordered ARRAY, an unordered SET, or a TREE in which
// each element but the root names its parent.
createSecurityLabelComponent
    : identifier
      ( "array" LBRACKET { emitListBegin(); } LITERAL ( COMMA LITERAL )* { emitListEnd(); } RBRACKET
      | "set" LEFT_CURLY { emitListBegin(); } LITERAL ( COMMA LITERAL )* { emitListEnd(); } RIGHT_CURLY
      | "tree" LPAREN { emitListBegin(); } treeElement ( COMMA treeElement )* { emitListEnd(); } RPAREN
      )
    ;

// ROOT, ELEMENT, BOTH and the authorities that begin with SYS are words matched by their
// text: they are no keywords (other rules of 11.5 read the first three as names).
treeElement
    : LITERAL ( { isWordAt(1, "root") }? ID | "under" LITERAL )
    ;

// A new element goes before or after one of an array, or under one of a tree (and over
// the elements it then holds).
addLabelElement
    : "add" { isWordAt(1, "element") }? ID LITERAL
      ( ( "before" | "after" ) LITERAL
      | { isWordAt(1, "root") }? ID
      | "under" LITERAL ( "over" LITERAL ( COMMA "over" LITERAL )* )?
      )?
    ;

// A label is named by its policy and gives each component of the policy its elements.
createSecurityLabel
    : schemaQualifiedName "component" identifier LITERAL
      ( COMMA ( "component" identifier )? LITERAL )*
    ;

createSecurityPolicy
    : identifier "components" identifier ( COMMA identifier )* "with" "db2lbacrules"
      ( notAuthorizedWrite )?
    ;

notAuthorizedWrite
    : ( "override" | "restrict" ) "not" "authorized" "write" "security" "label"
    ;

securityPolicyChange
    : "add" "component" identifier
    | notAuthorizedWrite
    | ( "use" | "ignore" ) ( "group" | "role" ) "authorizations"
    ;

// ---- Audit policies and AUDIT ----

// CREATE gives both parts; ALTER changes either.
auditPolicyBody
    : ( "categories" auditCategory ( COMMA auditCategory )* )?
      ( "error" "type" ( "normal" | "audit" ) )?
    ;

auditCategory
    : ( "all" | "audit" | "checking" | "context" | "objmaint" | "secmaint" | "validate"
      | { isSysWordAt(1, "sysadmin") }? SYS_ID
      | "execute" ( ( "with" | "without" ) "data" )?
      )
      "status" ( { isWordAt(1, "both") }? ID | "failure" | "none" | "success" )
    ;

// AUDIT ties a policy to the database, to tables, trusted contexts, users, groups and
// roles, or to the holders of an authority.
auditStatement
    : "audit" auditedObject ( COMMA auditedObject )*
      ( "using" "policy" identifier
      | "replace" "policy" identifier
      | "remove" "policy"
      )
      { fireBreakdownEvent(db2::bd::Audit); }
    ;

auditedObject
    : "database"
    | "table" tableName
    | "trusted" "context" identifier
    | ( "user" | "group" | "role" ) authorizationName
    | "accessctrl" | "create_secure_object" | "dataaccess" | "dbadm" | "secadm" | "sqladm" | "wlmadm"
    | { isSysWordAt(1, "sysadm") || isSysWordAt(1, "sysctrl") || isSysWordAt(1, "sysmaint") ||
        isSysWordAt(1, "sysmon") }? SYS_ID
    ;

// Whether token i is the word given (in lower case) that the lexer read as a name of the
// system's (one that begins with SYS).
isSysWordAt[int i, const char* word] returns [bool is]
{ is = false;
  if (LA(i) == SYS_ID) {
      std::string s = LT(i)->getText();
      for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      is = s == word;
  } }
    :
    ;

// ---- SET of the registers of 11.5 ----

setForm
    : ( options { generateAmbigWarnings = false; } :  // CURRENT and the register's words tell the form
        { LA(1) == LITERAL_current && LA(2) == LITERAL_locale && LA(3) == LITERAL_lc_time }?
        "current" "locale" "lc_time" ( EQUAL )? expression
        { fireBreakdownEvent(db2::bd::SetCurrentLocale); }
      | { isSessionAuthorizationAhead() }? setSessionAuthorization
        { fireBreakdownEvent(db2::bd::SetSessionAuthorization); }
      | version8SetForm
      )
    ;

// SET SESSION AUTHORIZATION, or SET SESSION_USER: SESSION is no keyword, and
// SESSION_USER is the register's word, read by its text.  SET SESSION_USER = value is
// version 8's assignment, read as 8 reads it, unless ALLOW ADMINISTRATION follows the
// value (a name, a string, USER or a host variable with its indicator).
isSessionAuthorizationAhead returns [bool ahead]
{ ahead = (isWordAt(1, "session") && LA(2) == LITERAL_authorization) ||
          (isWordAt(1, "session_user") && LA(2) != DOT &&
           (LA(2) != EQUAL || isAllowAdministrationAt(sessionUserValueEnd()))); }
    :
    ;

// The look-ahead just after the value of SET SESSION_USER = value.
sessionUserValueEnd returns [int end]
{ end = 4;
  if (LA(3) == COLON) {
      end = 5;
      if (LA(5) == COLON)
          end = 7;
      else if (LA(5) == LITERAL_indicator && LA(6) == COLON)
          end = 8;
  } }
    :
    ;

isAllowAdministrationAt[int i] returns [bool ahead]
{ ahead = LA(i) == LITERAL_allow && isWordAt(i + 1, "administration"); }
    :
    ;

// The new session user is a name, a register holding one, a string or a host variable;
// ALLOW ADMINISTRATION lets the statement run where only administration is allowed.
setSessionAuthorization
    : ( options { generateAmbigWarnings = false; } :  // the predicate tells SESSION AUTHORIZATION
        { LA(2) == LITERAL_authorization }? ID "authorization"
      | ID
      )
      ( EQUAL )?
      ( options { generateAmbigWarnings = false; } :  // USER is the register, not a user's name
        "user"
      | LITERAL
      | hostVariable
      | authorizationName
      )
      ( { LA(1) == LITERAL_allow && isWordAt(2, "administration") }? "allow" ID )?
    ;
