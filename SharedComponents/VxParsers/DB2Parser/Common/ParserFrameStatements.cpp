// The parts of the parser frame that the remaining statements use: the SQLSTATE checks
// of SIGNAL and of SQL bodies, the QUERYNO check of EXPLAIN, and the masking of passwords in errors.

#include "ParserFrame.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>

#include <cstdlib>
#include <string>

namespace db2 {

bool ParserFrame::isSqlErrorStateString(const std::string& text)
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

bool ParserFrame::isSqlStateString(const antlr::RefToken& token, bool checkValue)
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

bool ParserFrame::isPositiveInt(const std::string& text)
{
    // The leading digits as a long: a number too big for an int is still a number
    // of 0 or more, where atoi's result would be undefined.
    return std::strtol(text.c_str(), nullptr, 10) >= 0;
}

std::string ParserFrame::getText() const
{
    const antlr::RefToken* last = tokenQueue->lastConsumed();
    return last && *last ? (*last)->getText() : std::string();
}

std::string ParserFrame::errorMessage(const antlr::RecognitionException& e) const
{
    // The runtime's messages end with the offending token's text ("unexpected token:
    // X", "expecting Y, found 'X'").
    const auto* mismatch = dynamic_cast<const antlr::MismatchedTokenException*>(&e);
    const auto* noViable = mismatch ? nullptr : dynamic_cast<const antlr::NoViableAltException*>(&e);
    const antlr::RefToken offending = mismatch ? mismatch->token : noViable ? noViable->token : antlr::RefToken();
    if (!offending || !(statement.passwords.holding() || statement.passwords.wouldHold(offending->getType(), offending->getText())))
        return e.getMessage();
    if (mismatch) {
        antlr::MismatchedTokenException masked(*mismatch);
        masked.tokenText = kPasswordMask;
        return masked.getMessage();
    }
    std::string message = e.getMessage();
    const std::string text = offending->getText();
    if (!text.empty() && message.size() >= text.size() &&
        message.compare(message.size() - text.size(), text.size(), text) == 0)
        message.replace(message.size() - text.size(), text.size(), kPasswordMask);
    return message;
}

}  // namespace db2
