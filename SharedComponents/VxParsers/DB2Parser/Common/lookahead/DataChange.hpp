#pragma once
// Look-ahead of INSERT, UPDATE, DELETE and the cursor statements: each test answers
// from the next few tokens what a trial parse of them would, so that no trial throws.

#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// INSERT INTO T (A, B) ...: a parenthesis that holds only names separated by commas
// lists the target columns; any other opens a query, (SELECT ...) for instance.  A
// list the script ends in is still being typed.
bool isInsertColumnListAhead(const TokenWindow& t);

// WHERE CURRENT OF C names a cursor; so does WHERE CURRENT OF at the end of the
// script, where the name is still to be typed.
bool isPositionedWhereAhead(const TokenWindow& t);

// SET (A, B) = (SELECT ...): after the parenthesis that opens the values, a query
// fills the whole parenthesis, while ((SELECT X FROM S), 2) and ((SELECT ...) + 1)
// are values that begin with a query.  The query's own parentheses, if any, close
// before the values' parenthesis or before a set operator.
bool isRowQueryAhead(const TokenWindow& t);

// DECLARE C CURSOR FOR ...: a query, or the name of a prepared statement, which may be
// a word that also begins a query (FOR SELECT alone names a statement).
bool isCursorQueryAhead(const TokenWindow& t);

// DELETE FROM T AS X: AS before a name introduces the correlation name; AS alone is one.
bool isAsCorrelationAhead(const TokenWindow& t);

// FETCH FROM C: FROM before a cursor name is the keyword, FROM before INTO or USING
// names the cursor.
bool isFetchFromAhead(const TokenWindow& t);

// DELETE FROM T WITH UR: WITH before an isolation level ends the statement rather
// than naming the table.  The levels are keywords from version 7.2 on only.
bool isIsolationAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
