#pragma once
// Look-ahead of the triggers of version 8, whose action is one statement of an SQL
// body, labelled or not, from a fixed choice of first words.

#include "SqlProcedures.hpp"
#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// The statements of a trigger's BEGIN ATOMIC go on while one of them begins.
bool isTriggeredSqlStatementStart(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
