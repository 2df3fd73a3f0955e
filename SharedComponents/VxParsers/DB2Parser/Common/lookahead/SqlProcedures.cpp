// Look-ahead of SQL procedure bodies and compound statements (7.1 on).  A body is a
// list of statements, each ended by a semicolon, that goes on while the next token can
// begin a statement; the words that close a list (END, ELSE, ELSEIF, UNTIL, WHEN) begin
// none.  Every test reads at most three tokens, so a body of any size or nesting is
// parsed without trials.

#include "lookahead/SqlProcedures.hpp"

namespace db2 {
namespace lookahead {

bool isStatementLabelAhead(const TokenWindow& t)
{
    return t.LA(2) == tok::COLON && t.isName(1);
}

bool isSqlProcedureStatementStart(const TokenWindow& t)
{
    const int type = t.LA(1);
    return t.keywords().sqlControlStart.contains(type) || t.keywords().sqlStatementStart.contains(type) ||
           isStatementLabelAhead(t);
}

bool isSqlDeclarationAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::DECLARE && t.LA(2) != kw::GLOBAL;
}

bool isHandlerDeclarationAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    return (type == kw::CONTINUE || type == kw::EXIT || type == kw::UNDO) && t.LA(2) == kw::HANDLER;
}

bool isDynamicCompoundAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == kw::BEGIN)
        return t.LA(2) != kw::DECLARE && t.LA(2) != kw::COMPOUND;
    if (t.keywords().keywordStatementStart.contains(type))
        return false;
    return isStatementLabelAhead(t) && t.LA(3) == kw::BEGIN;
}

}  // namespace lookahead
}  // namespace db2
