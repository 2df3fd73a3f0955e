#pragma once
// Look-ahead of the table, index and view definitions.  Each test answers what a trial
// parse of a short, fixed run of tokens would answer.

#include "../TokenWindow.hpp"

namespace db2 {
namespace lookahead {

bool isNumericLiteralAt(const TokenWindow& t, int i);

// A constant of a column default, or 0 when none starts at i: the index after it.
int constantEnd(const TokenWindow& t, int i);

// Where CURRENT DATE, TIME or TIMESTAMP at i ends, or 0; with `oneWord` also the
// one-word spellings CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP.
int currentRegisterEnd(const TokenWindow& t, int i, bool oneWord = false);

// Where the function name of a cast default such as DATE('...') or a user type's
// name ends, or 0.  A user type may not be named like a built-in one, which the
// caller knows (distinctNameStart).
int castFunctionNameEnd(const TokenWindow& t, int i, bool distinctNameStart);

// A whole default value follows: a cast of a constant, USER or a date-time register;
// a date-time register; a constant; USER; NULL.
bool isDefaultValueAhead(const TokenWindow& t, bool distinctNameStart, bool oneWordRegisters = false);

bool isNotNullAhead(const TokenWindow& t);

// The second keyword of a LOB option pair: [NOT] word.
bool isLobOptionAhead(const TokenWindow& t, int word);

// An element of a typed table or view that is a constraint rather than a column
// given options: a column may be called UNIQUE or CHECK too.
bool isTypedConstraintAhead(const TokenWindow& t);

// A table constraint at i (after CONSTRAINT and its name, if given) rather than a column
// named like one of its keywords: what follows the keyword decides, as a column's type
// never begins with a parenthesis and no column option begins with KEY.
bool isTableConstraintAhead(const TokenWindow& t, int i);

// ALTER FOREIGN KEY or ALTER CHECK with a constraint's name and its change, rather than
// the change of a column named FOREIGN or CHECK.
bool isConstraintAlterationAhead(const TokenWindow& t);

// ALTER [COLUMN] name COMPRESS, rather than another change of a column.
bool isColumnCompressionAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
