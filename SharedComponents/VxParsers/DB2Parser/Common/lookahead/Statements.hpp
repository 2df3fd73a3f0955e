#pragma once
// Look-ahead tests of the connection, dynamic SQL, authorization, COMMENT ON, DROP
// and SET statements.  Each reads a few tokens, or scans one list of the statement
// once, so every decision stays linear in the statement's length.

#include "Queries.hpp"
#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// MAPPING names a function or type mapping when a name of the mapping follows it;
// otherwise it is the name of the function or type itself.
bool isMappingAhead(const TokenWindow& t);

// A keyword of HIERARCHY, TABLE (of RENAME) and the like when the name follows it.
bool isKeywordBeforeName(const TokenWindow& t, int keyword);

// USER and GROUP qualify a grantee only when its name follows.
bool isGranteeKindAhead(const TokenWindow& t);

// GRANT CONTROL ON INDEX: the index form.
bool isIndexControlAhead(const TokenWindow& t);

// The privileges of a GRANT or REVOKE are those of a package when one of them is BIND
// or EXECUTE, or when the list is followed by ON PACKAGE (or PROGRAM) and a name.
bool isPackagePrivilegesAhead(const TokenWindow& t);

// The privileges of a schema.
bool isSchemaPrivilege(int type);

// SERVER OPTION of COMMENT ON, unless OPTION is the name of the server.
bool isServerOptionAhead(const TokenWindow& t);

// SET INTEGRITY: a table followed by its integrity types takes the IMMEDIATE
// UNCHECKED form; any other list the one that turns checking off or checks.
bool isIntegrityTypeStart(int type);

bool isUncheckedIntegrityAhead(const TokenWindow& t);

// Version 8 also takes materialized query tables, staging tables and generated columns
// out of their pending states.
bool isLaterIntegrityTypeStart(int type);

bool isLaterUncheckedIntegrityAhead(const TokenWindow& t);

bool isMoreLaterIntegrityTypesAhead(const TokenWindow& t);

// Inside the integrity types of one table, a comma goes on with that table's types
// when another type follows it.
bool isMoreIntegrityTypesAhead(const TokenWindow& t);

// The keyword forms of SET, each told by its leading keywords; an assignment is what
// remains.
bool isSetCurrentAhead(const TokenWindow& t, int second);

bool isSetPathAhead(const TokenWindow& t);

// FOR SNAPSHOT or WITH SNAPSHOT of EXPLAIN; a FOR without it begins the statement.
bool isExplainSnapshotAhead(const TokenWindow& t);

// An element of CREATE SCHEMA: a GRANT, a COMMENT ON, or the CREATE of a table, view
// or index.
bool isSchemaElementStart(const TokenWindow& t, int i);

// RELEASE [TO] SAVEPOINT (7.1 on), rather than the release of a connection.
bool isReleaseSavepointAhead(const TokenWindow& t);

// SET [CURRENT] DEFAULT TRANSFORM GROUP (7.1 on) rather than an assignment to a
// variable named DEFAULT or CURRENT.
bool isDefaultTransformGroupAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
