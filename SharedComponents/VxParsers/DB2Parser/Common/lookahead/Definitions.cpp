// Look-ahead of the table, index and view definitions.  Each test answers what a trial
// parse of a short, fixed run of tokens would answer.

#include "lookahead/Definitions.hpp"

namespace db2 {
namespace lookahead {

bool isNumericLiteralAt(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    return type == tok::FLOAT || type == tok::DECIMAL || type == tok::INTEGER || type == tok::NUMBER;
}

int constantEnd(const TokenWindow& t, int i)
{
    const int type = t.LA(i);
    if (type == tok::PLUS || type == tok::MINUS)
        return isNumericLiteralAt(t, i + 1) ? i + 2 : 0;
    if (isNumericLiteralAt(t, i) || type == tok::HEXADECIMAL || type == tok::LITERAL ||
        type == tok::GRAPHICSTRING)
        return i + 1;
    return 0;
}

int currentRegisterEnd(const TokenWindow& t, int i, bool oneWord)
{
    const int first = t.LA(i);
    if (oneWord && (first == kw::CURRENT_DATE || first == kw::CURRENT_TIME || first == kw::CURRENT_TIMESTAMP))
        return i + 1;
    if (first != kw::CURRENT)
        return 0;
    const int type = t.LA(i + 1);
    return type == kw::DATE || type == kw::TIME || type == kw::TIMESTAMP ? i + 2 : 0;
}

int castFunctionNameEnd(const TokenWindow& t, int i, bool distinctNameStart)
{
    const int type = t.LA(i);
    if (type == kw::DATE || type == kw::TIME || type == kw::TIMESTAMP || type == kw::BLOB)
        return i + 1;
    if (!distinctNameStart || !t.isName(i))
        return 0;
    if (t.LA(i + 1) == tok::DOT)
        return t.isName(i + 2) ? i + 3 : 0;
    return i + 1;
}

bool isDefaultValueAhead(const TokenWindow& t, bool distinctNameStart, bool oneWordRegisters)
{
    const int nameEnd = castFunctionNameEnd(t, 1, distinctNameStart);
    if (nameEnd != 0 && t.LA(nameEnd) == tok::LPAREN) {
        const int argument = nameEnd + 1;
        int end = constantEnd(t, argument);
        if (end == 0)
            end = currentRegisterEnd(t, argument, oneWordRegisters);
        if (end == 0 && t.LA(argument) == kw::USER)
            end = argument + 1;
        if (end != 0 && t.LA(end) == tok::RPAREN)
            return true;
    }
    const int type = t.LA(1);
    return currentRegisterEnd(t, 1, oneWordRegisters) != 0 || constantEnd(t, 1) != 0 || type == kw::USER ||
           type == kw::NULL_;
}

bool isNotNullAhead(const TokenWindow& t)
{
    return t.LA(1) == kw::NOT && t.LA(2) == kw::NULL_;
}

bool isLobOptionAhead(const TokenWindow& t, int word)
{
    return t.LA(1) == word || (t.LA(1) == kw::NOT && t.LA(2) == word);
}

bool isTypedConstraintAhead(const TokenWindow& t)
{
    const int type = t.LA(1);
    if (type != kw::CONSTRAINT && type != kw::UNIQUE && type != kw::PRIMARY && type != kw::CHECK)
        return false;
    return !(t.LA(2) == kw::WITH && t.LA(3) == kw::OPTIONS);
}

bool isTableConstraintAhead(const TokenWindow& t, int i)
{
    if (t.LA(i) == kw::CONSTRAINT) {
        if (!t.isName(i + 1))
            return false;
        i += 2;
    }
    switch (t.LA(i)) {
    case kw::PRIMARY:
        return t.LA(i + 1) == kw::KEY && t.LA(i + 2) == tok::LPAREN;
    case kw::UNIQUE:
    case kw::CHECK:
        return t.LA(i + 1) == tok::LPAREN;
    case kw::FOREIGN:
        return t.LA(i + 1) == kw::KEY;
    default:
        return false;
    }
}

bool isConstraintAlterationAhead(const TokenWindow& t)
{
    if (t.LA(1) != kw::ALTER)
        return false;
    if (t.LA(2) == kw::FOREIGN)
        return t.LA(3) == kw::KEY;
    if (t.LA(2) != kw::CHECK || !t.isName(3))
        return false;
    const int change = t.LA(4);
    return change == kw::ENFORCED || change == kw::NOT || change == kw::ENABLE || change == kw::DISABLE;
}

bool isColumnCompressionAhead(const TokenWindow& t)
{
    if (t.LA(1) != kw::ALTER)
        return false;
    const int name = t.LA(2) == kw::COLUMN && t.isName(3) && t.LA(4) == kw::COMPRESS ? 3 : 2;
    return t.isName(name) && t.LA(name + 1) == kw::COMPRESS;
}

}  // namespace lookahead
}  // namespace db2
