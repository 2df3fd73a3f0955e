#pragma once
// Look-ahead of INSERT, UPDATE, DELETE and the cursor statements: each test answers
// from the next few tokens what a trial parse of them would, so that no trial throws.

#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// INSERT INTO T (A, B) ...: a parenthesis that holds only names separated by commas
// lists the target columns; any other opens a query, (SELECT ...) for instance.  A
// list the script ends in is still being typed.
inline bool isInsertColumnListAhead(const TokenWindow& t)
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

// WHERE CURRENT OF C names a cursor; so does WHERE CURRENT OF at the end of the
// script, where the name is still to be typed.
inline bool isPositionedWhereAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::CURRENT && t.LA(2) == kw::OF && (t.isName(3) || t.LA(3) == tok::EOF_);
}

// SET (A, B) = (SELECT ...): after the parenthesis that opens the values, a query
// fills the whole parenthesis, while ((SELECT X FROM S), 2) and ((SELECT ...) + 1)
// are values that begin with a query.  The query's own parentheses, if any, close
// before the values' parenthesis or before a set operator.
inline bool isRowQueryAhead(const TokenWindow& t)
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

// DECLARE C CURSOR FOR ...: a query, or the name of a prepared statement, which may be
// a word that also begins a query (FOR SELECT alone names a statement).
inline bool isCursorQueryAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type == tok::LPAREN)
        return true;
    return (type == kw::SELECT || type == kw::VALUES || type == kw::WITH) && !t.isStatementEnd(2);
}

// DELETE FROM T AS X: AS before a name introduces the correlation name; AS alone is one.
inline bool isAsCorrelationAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::AS && t.isName(2);
}

// FETCH FROM C: FROM before a cursor name is the keyword, FROM before INTO or USING
// names the cursor.
inline bool isFetchFromAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::FROM && t.LA(2) != kw::INTO && t.LA(2) != kw::USING;
}

// DELETE FROM T WITH UR: WITH before an isolation level ends the statement rather
// than naming the table.  The levels are keywords from version 7.2 on only.
inline bool isIsolationAhead(const TokenWindow& t)
{
    const int level = t.LA(2);
    return t.LA(1) == kw::WITH &&
           (level == kw::RR || level == kw::RS || level == kw::CS || level == kw::UR);
}

}  // namespace lookahead
}  // namespace db2
