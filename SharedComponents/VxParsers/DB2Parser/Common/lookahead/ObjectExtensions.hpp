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

// The options of CREATE FUNCTION from version 7.1 on; INHERIT SPECIAL REGISTERS and
// THREADSAFE are words of version 8 and never come up before it.
inline bool isLaterFunctionOptionStart(const TokenWindow& t, int i)
{
    switch (t.LA(i)) {
    case kw::CONTAINS: case kw::READS: case kw::STATIC: case kw::TRANSFORM:
    case kw::PREDICATES: case kw::RETURN: case kw::THREADSAFE:
        return true;
    case kw::INHERIT:
        return t.LA(i + 1) == kw::SPECIAL;
    // Bodies and access of later versions; an earlier version refuses them in its rule.
    case kw::BEGIN:
        return t.LA(i + 1) == kw::ATOMIC;
    case kw::MODIFIES:
        return t.LA(i + 1) == kw::SQL;
    default:
        return isFunctionOptionStart(t.LA(i));
    }
}

inline bool isLaterFunctionOptionFollow(const TokenWindow& t, int i)
{
    return isLaterFunctionOptionStart(t, i) || isDefinitionFollow(t, i);
}

// A parameter's name before its type: two names in a row, unless the two words are
// one type (LONG VARCHAR, DOUBLE PRECISION, CHARACTER VARYING) or a type and its
// AS LOCATOR or FOR BIT DATA.
inline bool isParameterNameAhead(const TokenWindow& t)
{
    if (!t.isName(1) || !t.isName(2))
        return false;
    switch (t.LA(2)) {
    case kw::AS: case kw::FOR: case kw::VARYING: case kw::PRECISION:
        return false;
    default:
        return !(t.LA(1) == kw::LONG_ && (t.LA(2) == kw::VARCHAR || t.LA(2) == kw::VARGRAPHIC));
    }
}

// INDEX EXTENSION and the extension's name, after CREATE or DROP; an index may be
// called EXTENSION (CREATE INDEX EXTENSION ON T ..., DROP INDEX EXTENSION.X).
inline bool isIndexExtensionAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::INDEX && t.LA(2) == kw::EXTENSION && t.isName(3) && t.LA(3) != kw::ON;
}

inline bool isLaterStructuredTypeOptionStart(const TokenWindow& t)
{
    switch (t.LA(1)) {
    case kw::INSTANTIABLE: case kw::INLINE:
        return true;
    case kw::WITH:
        return t.LA(2) == kw::FUNCTION;
    default:
        return isStructuredTypeOptionStart(t.LA(1));
    }
}

// The options of a METHOD clause of CREATE or ALTER TYPE, after its result.
inline bool isMethodOptionStart(const TokenWindow& t)
{
    switch (t.LA(1)) {
    case kw::SPECIFIC: case kw::SELF: case kw::LANGUAGE: case kw::PARAMETER:
    case kw::DETERMINISTIC: case kw::VARIANT: case kw::NOT: case kw::NO: case kw::FENCED:
    case kw::CONTAINS: case kw::READS: case kw::CALLED: case kw::EXTERNAL:
    case kw::SCRATCHPAD: case kw::FINAL: case kw::ALLOW: case kw::DISALLOW: case kw::DBINFO:
    case kw::NULL_:
        return true;
    case kw::RETURNS:
        return t.LA(2) == kw::NULL_;
    default:
        return false;
    }
}

}  // namespace lookahead
}  // namespace db2
