// Look-ahead of INSERT, UPDATE, DELETE and the cursor statements: each test answers
// from the next few tokens what a trial parse of them would, so that no trial throws.

#include "lookahead/DataChange.hpp"

namespace db2 {
namespace lookahead {

bool isInsertColumnListAhead(const TokenWindow& t)
{
    if (t.LA(1) != tok::LPAREN)
        return false;
    for (int i = 2;; i += 2) {
        if (t.LA(i) == tok::EOF_)
            return true;
        if (!t.isName(i))
            return false;
        if (t.LA(i + 1) == tok::RPAREN || t.LA(i + 1) == tok::EOF_)
            return true;
        if (t.LA(i + 1) != tok::COMMA)
            return false;
    }
}

bool isPositionedWhereAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::CURRENT && t.LA(2) == kw::OF && (t.isName(3) || t.LA(3) == tok::EOF_);
}

bool isRowQueryAhead(const TokenWindow& t)
{
    int i = 1;
    while (t.LA(i) == tok::LPAREN)
        ++i;
    if (t.LA(i) != kw::SELECT && t.LA(i) != kw::VALUES)
        return false;
    if (i == 1)
        return true;
    int depth = 0;
    for (int j = 1;; ++j) {
        const int type = t.LA(j);
        if (t.isStatementEnd(j) || type == tok::BATCH_SEPERATOR_EOF)
            return true;
        if (type == tok::LPAREN) {
            ++depth;
        } else if (type == tok::RPAREN && --depth == 0) {
            const int next = t.LA(j + 1);
            return next == tok::RPAREN || next == kw::UNION || next == kw::EXCEPT ||
                   next == kw::INTERSECT;
        }
    }
}

bool isCursorQueryAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == tok::LPAREN)
        return true;
    return (type == kw::SELECT || type == kw::VALUES || type == kw::WITH) && !t.isStatementEnd(2);
}

bool isAsCorrelationAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::AS && t.isName(2);
}

bool isFetchFromAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::FROM && t.LA(2) != kw::INTO && t.LA(2) != kw::USING;
}

bool isIsolationAhead(const TokenWindow& t)
{
    const int level = t.LA(2);
    return t.LA(1) == kw::WITH &&
           (level == kw::RR || level == kw::RS || level == kw::CS || level == kw::UR);
}

}  // namespace lookahead
}  // namespace db2
