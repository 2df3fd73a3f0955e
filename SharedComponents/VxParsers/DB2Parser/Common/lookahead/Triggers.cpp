// Look-ahead of the triggers of version 8, whose action is one statement of an SQL
// body, labelled or not, from a fixed choice of first words.

#include "lookahead/Triggers.hpp"

namespace db2 {
namespace lookahead {

bool isTriggeredSqlStatementStart(const TokenWindow& t)
{
    return t.keywords().triggeredStatementStart.contains(t.LA(1)) || isStatementLabelAhead(t);
}

}  // namespace lookahead
}  // namespace db2
