// The parts of the parser frame that keep secrets: the text of the token matched last,
// and the masking of passwords in error messages.

#include "ParserFrame.hpp"

#include <antlr/MismatchedTokenException.hpp>
#include <antlr/NoViableAltException.hpp>

#include <string>

namespace db2 {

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
