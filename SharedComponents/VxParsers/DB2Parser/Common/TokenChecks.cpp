// Checks of a single token's text for the grammar's predicates.

#include "TokenChecks.hpp"

#include <cstdlib>
#include <string>

namespace db2 {

bool isSqlErrorStateString(const std::string& text)
{
    if (text.size() != 7)
        return false;
    if (text[1] == '0' && (text[2] == '0' || text[2] == '1' || text[2] == '2'))
        return false;
    for (std::size_t i = 1; i < 6; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

bool isSqlStateString(const antlr::RefToken& token, bool checkValue)
{
    const std::string& text = token->getText();
    if (text.size() != 7 || text.front() != '\'' || text.back() != '\'')
        return false;
    for (std::size_t i = 1; i < 6; ++i) {
        const char c = text[i];
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'))
            return false;
    }
    return !checkValue || text[1] != '0' || text[2] != '0';
}

bool isPositiveInt(const std::string& text)
{
    // The leading digits as a long: a number too big for an int is still a number
    // of 0 or more, where atoi's result would be undefined.
    return std::strtol(text.c_str(), nullptr, 10) >= 0;
}

bool isIntDot(const antlr::RefToken& token)
{
    const std::string text = token->getText();
    return !text.empty() && text.back() == '.';
}

bool isDotInt(const antlr::RefToken& token)
{
    const std::string text = token->getText();
    return !text.empty() && text.front() == '.';
}

}  // namespace db2
