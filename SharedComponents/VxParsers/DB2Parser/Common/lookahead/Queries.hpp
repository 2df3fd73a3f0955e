#pragma once
// Look-ahead of queries and expressions: table references, joins, correlation names,
// function calls and the parenthesised forms that begin alike.  Each test answers from
// the next few tokens what a trial parse of them would, so that no trial throws.

#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// The argument shapes of the built-in functions.
enum FunctionShape {
    notBuiltIn,
    columnFunctionShape,
    countShape,
    oneArgumentShape,
    twoArgumentsShape,
    argumentListShape,
    optionalArgumentListShape,
    noArgumentsShape,
};

// Where a table name starting at LA(i) ends (the index after it), or 0.
int tableNameEnd(const TokenWindow& t, int i);

bool isTableNameThen(const TokenWindow& t, int i, int type);

// TABLE (F(...)) calls a table function.  TABLE (SELECT ...), TABLE (VALUES ...) and
// TABLE (WITH ...) hold a query: its first word names no function.
bool isTableFunctionAhead(const TokenWindow& t);

bool isQualifiedStarAhead(const TokenWindow& t);
bool isColumnNameOfParts(const TokenWindow& t, int parts);
bool isFunctionCallAhead(const TokenWindow& t);

// The argument shape of the built-in function called at LT(1), or notBuiltIn.
int builtInFunctionShape(const TokenWindow& t);

bool isParenthesisedQueryAt(const TokenWindow& t, int i);

// Whether the parenthesis at LA(i) holds a query, as (SELECT ...) or
// ((SELECT ...) UNION (SELECT ...)) do, rather than an expression that begins with
// one, as ((SELECT ...) + 1) does: each inner parenthesis that opens the query must
// be followed by a set operator or by the parenthesis around it.
bool isQueryGroupAt(const TokenWindow& t, int i);

bool isQuantifiedQueryAhead(const TokenWindow& t);
// Whether the predicate that begins with the parenthesis at LT(1) is surely a plain
// comparison, as ((C1 * 1) - 2) > 0 is: names, numbers and strings joined by + - * /
// and grouped in parentheses, one comparison operator at its own level, and after
// the second expression a token that ends a predicate.  Such a predicate parses
// whole, so no trial is needed to tell it from a parenthesised condition; anything
// else (a call, a query, a condition inside, a deeper group than kPlainComparisonDepth)
// is left to the trial.  The scan reads no token the trial would not read.
constexpr int kPlainComparisonDepth = 32;
bool isPlainComparisonAhead(const TokenWindow& t);
bool isExistsQueryAhead(const TokenWindow& t);
bool isJoinAhead(const TokenWindow& t);
bool isSetOperatorWithQueryAhead(const TokenWindow& t);
bool isClauseAfterTableAhead(const TokenWindow& t);

// TABLESAMPLE BERNOULLI ( and TABLESAMPLE SYSTEM ( sample a table's rows (8 on); the
// word alone names the table, except at the end of the script, where the clause is
// still being typed.
bool isTableSampleAhead(const TokenWindow& t);
bool isKeywordCorrelationAhead(const TokenWindow& t);
bool isCorrelationNameAhead(const TokenWindow& t);
bool isConditionFollow(const TokenWindow& t);

// Whether the parenthesis at LA(1) holds a row of VALUES, (1, 2) or (1), rather than
// a value that begins with a parenthesis: a query, or an expression that goes on
// after the closing parenthesis, as (A + 1) * 2 and (CURRENT DATE - A) DAYS do.
bool isValueRowAhead(const TokenWindow& t);

bool isSuperGroupAhead(const TokenWindow& t);

// Whether the SELECT at LA(1) has INTO after its select list, at the list's own level,
// before any FROM: only then may it be a SELECT INTO.
bool isSelectIntoAhead(const TokenWindow& t);

// NEXTVAL FOR S, NEXT VALUE FOR S and the PREVVAL forms (7.2 on), rather than columns
// of those names.
bool isSequenceValueAhead(const TokenWindow& t);

// Whether a call of the function named by this keyword may run over a window of rows:
// the column functions and, from 7.1 on, the ranking and numbering functions.
bool isWindowFunction(int type);
bool isForBitDataAhead(const TokenWindow& t);

// SKIP LOCKED DATA, WAIT FOR OUTCOME, USE CURRENTLY COMMITTED, WAIT n, and NOWAIT at
// the statement's end (11.5): after a table or a condition they end it rather than name
// it or go on with it.
bool isConcurrentAccessAhead(const TokenWindow& t);

// INCLUDE (...) or SET C = ... after the target of DELETE (11.5), rather than a
// correlation name.
bool isDeleteExtraAhead(const TokenWindow& t);
bool isDistinctTypeNameStart(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
