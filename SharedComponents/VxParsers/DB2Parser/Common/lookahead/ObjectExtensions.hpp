#pragma once
// Look-ahead of the definitions version 7.1 adds: methods, transforms, index
// extensions, the later options of functions and structured types.  Every word of
// these is a name too, so a form is taken only where the words after it say so.
// Only the later grammars call these tests: the later keywords have other numbers in
// version 6.

#include "Routines.hpp"
#include "TokenWindow.hpp"

namespace db2 {
namespace lookahead {

// The grammar's own test of the next word tells where an option of CREATE FUNCTION
// begins, and where EXTERNAL alone ends; three words of the later versions begin an
// option only together with the word after them: INHERIT SPECIAL REGISTERS (version 8),
// BEGIN ATOMIC and MODIFIES SQL DATA (bodies and access of later versions; an earlier
// version refuses them in its rule).
bool isFunctionOptionWordPair(const TokenWindow& t);

// A parameter's name before its type: two names in a row, unless the two words are
// one type (LONG VARCHAR, DOUBLE PRECISION, CHARACTER VARYING) or a type and its
// AS LOCATOR or FOR BIT DATA.
bool isParameterNameAhead(const TokenWindow& t);

// INDEX EXTENSION and the extension's name, after CREATE or DROP; an index may be
// called EXTENSION (CREATE INDEX EXTENSION ON T ..., DROP INDEX EXTENSION.X).
bool isIndexExtensionAhead(const TokenWindow& t);

}  // namespace lookahead
}  // namespace db2
