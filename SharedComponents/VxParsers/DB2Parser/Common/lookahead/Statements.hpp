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
inline bool isMappingAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::MAPPING && t.isName(2) && t.LA(2) != kw::IS;
}

// A keyword of HIERARCHY, TABLE (of RENAME) and the like when the name follows it.
inline bool isKeywordBeforeName(const TokenWindow& t, int keyword)
{
    return t.LA(1) == keyword && t.isName(2) && t.LA(2) != kw::TO;
}

// USER and GROUP qualify a grantee only when its name follows.
inline bool isGranteeKindAhead(const TokenWindow& t)
{
    const int kind = t.LA(1);
    if (kind != kw::USER && kind != kw::GROUP)
        return false;
    return t.isName(2) && !(t.LA(2) == kw::WITH && t.LA(3) == kw::GRANT);
}

// GRANT CONTROL ON INDEX: the index form.
inline bool isIndexControlAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::CONTROL && t.LA(2) == kw::ON && t.LA(3) == kw::INDEX;
}

// The privileges of a GRANT or REVOKE are those of a package when one of them is BIND
// or EXECUTE, or when the list is followed by ON PACKAGE (or PROGRAM) and a name.
inline bool isPackagePrivilegesAhead(const TokenWindow& t)
{
    bool packageOnly = false;
    int i = 1;
    for (;; i += 2) {
        const int privilege = t.LA(i);
        if (privilege != kw::BIND && privilege != kw::CONTROL && privilege != kw::EXECUTE)
            return false;
        packageOnly = packageOnly || privilege != kw::CONTROL;
        if (t.LA(i + 1) != tok::COMMA)
            break;
    }
    const int object = t.LA(i + 2);
    return packageOnly ||
           (t.LA(i + 1) == kw::ON && (object == kw::PACKAGE || object == kw::PROGRAM) && t.LA(i + 3) != kw::TO);
}

// The privileges of a schema.
inline bool isSchemaPrivilege(int type)
{
    return type == kw::ALTERIN || type == kw::CREATEIN || type == kw::DROPIN;
}

// SERVER OPTION of COMMENT ON, unless OPTION is the name of the server.
inline bool isServerOptionAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::SERVER && t.LA(2) == kw::OPTION && t.LA(3) != kw::IS;
}

// SET INTEGRITY: a table followed by its integrity types takes the IMMEDIATE
// UNCHECKED form; any other list the one that turns checking off or checks.
inline bool isIntegrityTypeStart(int type)
{
    return type == kw::ALL || type == kw::FOREIGN || type == kw::CHECK || type == kw::DATALINK ||
           type == kw::SUMMARY;
}

inline bool isUncheckedIntegrityAhead(const TokenWindow& t)
{
    const int end = tableNameEnd(t, 1);
    return end != 0 && isIntegrityTypeStart(t.LA(end));
}

// Version 8 also takes materialized query tables, staging tables and generated columns
// out of their pending states.
inline bool isLaterIntegrityTypeStart(int type)
{
    return isIntegrityTypeStart(type) || type == kw::MATERIALIZED || type == kw::STAGING ||
           type == kw::GENERATED;
}

inline bool isLaterUncheckedIntegrityAhead(const TokenWindow& t)
{
    const int end = tableNameEnd(t, 1);
    return end != 0 && isLaterIntegrityTypeStart(t.LA(end));
}

inline bool isMoreLaterIntegrityTypesAhead(const TokenWindow& t)
{
    return t.LA(1) == tok::COMMA && t.LA(2) != kw::ALL && isLaterIntegrityTypeStart(t.LA(2));
}

// Inside the integrity types of one table, a comma goes on with that table's types
// when another type follows it.
inline bool isMoreIntegrityTypesAhead(const TokenWindow& t)
{
    return t.LA(1) == tok::COMMA && t.LA(2) != kw::ALL && isIntegrityTypeStart(t.LA(2));
}

// The keyword forms of SET, each told by its leading keywords; an assignment is what
// remains.
inline bool isSetCurrentAhead(const TokenWindow& t, int second)
{
    return t.LA(1) == kw::CURRENT && t.LA(2) == second;
}

inline bool isSetPathAhead(const TokenWindow& t)
{
    int i = 1;
    if (t.LA(i) == kw::CURRENT)
        ++i;
    if (t.LA(i) == kw::FUNCTION)
        ++i;
    return t.LA(i) == kw::PATH;
}

// FOR SNAPSHOT or WITH SNAPSHOT of EXPLAIN; a FOR without it begins the statement.
inline bool isExplainSnapshotAhead(const TokenWindow& t)
{
    return (t.LA(1) == kw::FOR || t.LA(1) == kw::WITH) && t.LA(2) == kw::SNAPSHOT;
}

// An element of CREATE SCHEMA: a GRANT, a COMMENT ON, or the CREATE of a table, view
// or index.
inline bool isSchemaElementStart(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    if (type == kw::GRANT || type == kw::COMMENT)
        return true;
    const int object = t.LA(i + 1);
    return type == kw::CREATE && (object == kw::TABLE || object == kw::VIEW || object == kw::INDEX);
}

// RELEASE [TO] SAVEPOINT (7.1 on), rather than the release of a connection.
inline bool isReleaseSavepointAhead(const TokenWindow& t)
{
    return t.LA(2) == kw::SAVEPOINT || (t.LA(2) == kw::TO && t.LA(3) == kw::SAVEPOINT);
}

// SET [CURRENT] DEFAULT TRANSFORM GROUP (7.1 on) rather than an assignment to a
// variable named DEFAULT or CURRENT.
inline bool isDefaultTransformGroupAhead(const TokenWindow& t)
{
    const int at = t.LA(1) == kw::CURRENT ? 2 : 1;
    return t.LA(at) == kw::DEFAULT && t.LA(at + 1) == kw::TRANSFORM && t.LA(at + 2) == kw::GROUP;
}

}  // namespace lookahead
}  // namespace db2
