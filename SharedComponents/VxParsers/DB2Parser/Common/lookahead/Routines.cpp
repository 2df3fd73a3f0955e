// Look-ahead of the routine, trigger and type definitions.  Their clauses come in any
// order: a clause loop goes on while the next word may begin a clause, which the
// grammar's own test of that word tells; the tests here are what it cannot tell from
// one word.

#include "lookahead/Routines.hpp"

namespace db2 {
namespace lookahead {

bool isDefinitionFollow(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    return type == tok::EOF_ || type == tok::SEMICOLON || type == tok::BATCH_SEPERATOR ||
           type == tok::BATCH_SEPERATOR_EOF || type == kw::COMMENT || type == kw::CREATE ||
           type == kw::GRANT;
}

bool isProcedureOptionFollow(const TokenWindow& t, int i)
{
    return t.keywords().procedureOptionStart.contains(t.LA(i)) || isDefinitionFollow(t, i);
}

bool isLengthFreeTypeAhead(const TokenWindow& t)
{
    int i = 1;
    switch (t.LA(1)) {
    case kw::BLOB: case kw::CLOB: case kw::DBCLOB:
        if (t.LA(2) == tok::LPAREN)
            return t.LA(3) == tok::RPAREN;
        return t.LA(2) != tok::DOT;
    case kw::CHARACTER:
        if (t.LA(2) == kw::VARYING)
            i = 2;
        return t.LA(i + 1) == tok::LPAREN && t.LA(i + 2) == tok::RPAREN;
    case kw::CHAR_: case kw::VARCHAR: case kw::GRAPHIC: case kw::VARGRAPHIC: case kw::DEC:
    case kw::DECIMAL: case kw::NUM: case kw::NUMERIC: case kw::FLOAT_:
        return t.LA(2) == tok::LPAREN && t.LA(3) == tok::RPAREN;
    default:
        return false;
    }
}

// The type's first word at i.
static bool isVersion8ParameterTypeAt(const TokenWindow& t, int i)
{
    switch (t.LA(i)) {
    case kw::CHARACTER:
        if (t.LA(i + 1) == kw::VARYING)
            ++i;
        [[fallthrough]];
    case kw::CHAR_: case kw::VARCHAR: case kw::GRAPHIC: case kw::VARGRAPHIC: case kw::DEC:
    case kw::DECIMAL: case kw::NUM: case kw::NUMERIC: case kw::FLOAT_: case kw::BLOB: case kw::CLOB:
    case kw::DBCLOB:
        // Each test reads no token past a closing parenthesis.
        return !(t.LA(i + 1) == tok::LPAREN && t.LA(i + 2) == tok::RPAREN);
    case kw::LONG_: case kw::SMALLINT: case kw::INT_: case kw::INTEGER: case kw::BIGINT: case kw::REAL:
    case kw::DOUBLE_: case kw::DATE: case kw::TIME: case kw::TIMESTAMP: case kw::DATALINK: case kw::REF:
        return true;
    default:
        return false;
    }
}

bool isVersion8ParameterTypeAhead(const TokenWindow& t)
{
    return isVersion8ParameterTypeAt(t, 1) || (t.isName(1) && t.LA(2) == tok::DOT && isVersion8ParameterTypeAt(t, 3));
}

bool isFunctionSignatureAhead(const TokenWindow& t)
{
    if (!t.isName(1))
        return false;
    if (t.LA(2) == tok::LPAREN)
        return true;
    return t.LA(2) == tok::DOT && t.isName(3) && t.LA(4) == tok::LPAREN;
}

bool isNullOnNullInputAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::NULL_ && t.LA(2) == kw::ON && t.LA(3) == kw::NULL_ &&
           t.LA(4) == kw::INPUT;
}

bool isRoutineDesignatorAhead(const TokenWindow& t, int kind)
{
    return t.LA(1) == kind || (t.LA(1) == kw::SPECIFIC && t.LA(2) == kind);
}

bool isRoutinePrivilegeAhead(const TokenWindow& t)
{
    if (t.LA(1) != kw::EXECUTE || t.LA(2) != kw::ON)
        return false;
    const int kind = t.LA(3) == kw::SPECIFIC ? t.LA(4) : t.LA(3);
    return kind == kw::FUNCTION || kind == kw::PROCEDURE || kind == kw::METHOD;
}

}  // namespace lookahead
}  // namespace db2
