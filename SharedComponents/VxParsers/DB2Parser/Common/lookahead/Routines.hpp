#pragma once
// Look-ahead of the routine, trigger and type definitions.  Their clauses come in any
// order: a clause loop goes on while the next word may begin a clause, which the
// grammar's own test of that word tells; the tests here are what it cannot tell from
// one word.

#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// What may follow a definition statement: its end, or the next statement of a schema
// definition.
bool isDefinitionFollow(const TokenWindow& t, int i);

// EXTERNAL alone of CREATE PROCEDURE ends where another option or the statement begins.
bool isProcedureOptionFollow(const TokenWindow& t, int i);

// A type of a routine's signature without its length: a large object with none, or a
// type of any length, precision or scale with empty parentheses (VARCHAR()).
bool isLengthFreeTypeAhead(const TokenWindow& t);

// A type that version 8's procedure parameters take: a built-in type by its first word
// (after a schema's name, if one is given), not one with empty parentheses.  A later
// version reads these as version 8 does, so that their marks stand where 8 puts them.
bool isVersion8ParameterTypeAhead(const TokenWindow& t);

// SOURCE f(...): a function name, qualified or not, and its parenthesis.
bool isFunctionSignatureAhead(const TokenWindow& t);

// RETURNS NULL ON NULL INPUT, after RETURNS.
bool isNullOnNullInputAhead(const TokenWindow& t);

// ---- Routine designators and triggers of version 8 ----
// METHOD is numbered as from 7.1 on; only the version 8 grammar asks these.

// [SPECIFIC] FUNCTION, [SPECIFIC] PROCEDURE or [SPECIFIC] METHOD: which routine an
// ALTER or a privilege on a routine names.
bool isRoutineDesignatorAhead(const TokenWindow& t, int kind);

// EXECUTE ON a function, procedure or method, as against EXECUTE ON PACKAGE.
bool isRoutinePrivilegeAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
