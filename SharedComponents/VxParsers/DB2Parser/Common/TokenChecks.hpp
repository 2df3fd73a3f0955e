#pragma once
// Checks of a single token's text that the grammar makes in its predicates: what the
// token type alone does not tell (an SQLSTATE's class, a number's sign, the halves of a
// range the lexer read as two decimals).

#include <antlr/Token.hpp>

#include <string>

namespace db2 {

// SIGNAL may raise only an error class: five letters or digits in quotes, not of the
// classes 00, 01 or 02.
bool isSqlErrorStateString(const std::string& text);
inline bool isSqlErrorStateString(const antlr::RefToken& token) { return isSqlErrorStateString(token->getText()); }
// The SQLSTATE of a condition or handler of an SQL body: five letters or digits in
// quotes (as SIGNAL takes them); with checkValue, not of the class 00 (success), which
// names no condition.
bool isSqlStateString(const antlr::RefToken& token, bool checkValue);
// A QUERYNO that converts to a value of 0 or more.
bool isPositiveInt(const std::string& text);
// Whether a token is exactly the given number, as a declaration's fixed length.  The rule
// takes the token in an action, and a trial runs no actions: then there is no token, and
// the number is checked when the rule runs for real.
inline bool isValue(const antlr::RefToken& t, const char* value) { return !t || t->getText() == value; }
// The halves of a range such as 1..38 that the lexer read as two decimals.
bool isIntDot(const antlr::RefToken& token);
bool isDotInt(const antlr::RefToken& token);

}  // namespace db2
