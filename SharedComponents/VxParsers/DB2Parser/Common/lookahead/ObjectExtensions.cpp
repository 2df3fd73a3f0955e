// Look-ahead of the definitions version 7.1 adds: methods, transforms, index
// extensions, the later options of functions and structured types.  Every word of
// these is a name too, so a form is taken only where the words after it say so.
// Only the later grammars call these tests: the later keywords have other numbers in
// version 6.

#include "lookahead/ObjectExtensions.hpp"

namespace db2 {
namespace lookahead {

bool isFunctionOptionWordPair(const TokenWindow& t)
{
    switch (t.LA(1)) {
    case kw::INHERIT:
        return t.LA(2) == kw::SPECIAL;
    case kw::BEGIN:
        return t.LA(2) == kw::ATOMIC;
    case kw::MODIFIES:
        return t.LA(2) == kw::SQL;
    default:
        return true;
    }
}

bool isParameterNameAhead(const TokenWindow& t)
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

bool isIndexExtensionAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::INDEX && t.LA(2) == kw::EXTENSION && t.isName(3) && t.LA(3) != kw::ON;
}

}  // namespace lookahead
}  // namespace db2
