// Look-ahead tests of the connection, dynamic SQL, authorization, COMMENT ON, DROP
// and SET statements.  Each reads a few tokens, or scans one list of the statement
// once, so every decision stays linear in the statement's length.

#include "lookahead/Statements.hpp"

namespace db2 {
namespace lookahead {

bool isMappingAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::MAPPING && t.isName(2) && t.LA(2) != kw::IS;
}

bool isKeywordBeforeName(const TokenWindow& t, int keyword)
{
    return t.LA(1) == keyword && t.isName(2) && t.LA(2) != kw::TO;
}

bool isGranteeKindAhead(const TokenWindow& t)
{
    const int kind = t.LA(1);
    if (kind != kw::USER && kind != kw::GROUP)
        return false;
    return t.isName(2) && !(t.LA(2) == kw::WITH && t.LA(3) == kw::GRANT);
}

bool isIndexControlAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::CONTROL && t.LA(2) == kw::ON && t.LA(3) == kw::INDEX;
}

bool isPackagePrivilegesAhead(const TokenWindow& t)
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

bool isSchemaPrivilege(int type)
{
    return type == kw::ALTERIN || type == kw::CREATEIN || type == kw::DROPIN;
}

bool isServerOptionAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::SERVER && t.LA(2) == kw::OPTION && t.LA(3) != kw::IS;
}

bool isIntegrityTypeStart(int type)
{
    return type == kw::ALL || type == kw::FOREIGN || type == kw::CHECK || type == kw::DATALINK ||
           type == kw::SUMMARY;
}

bool isUncheckedIntegrityAhead(const TokenWindow& t)
{
    const int end = tableNameEnd(t, 1);
    return end != 0 && isIntegrityTypeStart(t.LA(end));
}

bool isLaterIntegrityTypeStart(int type)
{
    return isIntegrityTypeStart(type) || type == kw::MATERIALIZED || type == kw::STAGING ||
           type == kw::GENERATED;
}

bool isLaterUncheckedIntegrityAhead(const TokenWindow& t)
{
    const int end = tableNameEnd(t, 1);
    return end != 0 && isLaterIntegrityTypeStart(t.LA(end));
}

bool isMoreLaterIntegrityTypesAhead(const TokenWindow& t)
{
    return t.LA(1) == tok::COMMA && t.LA(2) != kw::ALL && isLaterIntegrityTypeStart(t.LA(2));
}

bool isMoreIntegrityTypesAhead(const TokenWindow& t)
{
    return t.LA(1) == tok::COMMA && t.LA(2) != kw::ALL && isIntegrityTypeStart(t.LA(2));
}

bool isSetCurrentAhead(const TokenWindow& t, int second)
{
    return t.LA(1) == kw::CURRENT && t.LA(2) == second;
}

bool isSetPathAhead(const TokenWindow& t)
{
    int i = 1;
    if (t.LA(i) == kw::CURRENT)
        ++i;
    if (t.LA(i) == kw::FUNCTION)
        ++i;
    return t.LA(i) == kw::PATH;
}

bool isExplainSnapshotAhead(const TokenWindow& t)
{
    return (t.LA(1) == kw::FOR || t.LA(1) == kw::WITH) && t.LA(2) == kw::SNAPSHOT;
}

bool isSchemaElementStart(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    if (type == kw::GRANT || type == kw::COMMENT)
        return true;
    const int object = t.LA(i + 1);
    return type == kw::CREATE && (object == kw::TABLE || object == kw::VIEW || object == kw::INDEX);
}

bool isReleaseSavepointAhead(const TokenWindow& t)
{
    return t.LA(2) == kw::SAVEPOINT || (t.LA(2) == kw::TO && t.LA(3) == kw::SAVEPOINT);
}

bool isDefaultTransformGroupAhead(const TokenWindow& t)
{
    const int at = t.LA(1) == kw::CURRENT ? 2 : 1;
    return t.LA(at) == kw::DEFAULT && t.LA(at + 1) == kw::TRANSFORM && t.LA(at + 2) == kw::GROUP;
}

}  // namespace lookahead
}  // namespace db2
