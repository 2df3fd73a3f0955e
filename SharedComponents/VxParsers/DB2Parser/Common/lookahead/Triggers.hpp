#pragma once
// Look-ahead of the triggers of version 8, whose action is one statement of an SQL
// body, labelled or not, from a fixed choice of first words.

#include "SqlProcedures.hpp"
#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

inline bool isTriggeredSqlStatementWord(int type)
{
    switch (type) {
    case kw::SIGNAL: case kw::SET: case kw::DELETE_: case kw::FOR: case kw::INSERT:
    case kw::SELECT: case kw::UPDATE: case kw::VALUES: case kw::BEGIN: case kw::RETURN:
    case tok::LPAREN: case kw::GET: case kw::IF: case kw::ITERATE: case kw::LEAVE:
    case kw::WHILE:
        return true;
    default:
        return false;
    }
}

// The statements of a trigger's BEGIN ATOMIC go on while one of them begins.
inline bool isTriggeredSqlStatementStart(const TokenWindow& t)
{
    return isTriggeredSqlStatementWord(t.LA(1)) || isStatementLabelAhead(t);
}

}  // namespace lookahead
}  // namespace db2
