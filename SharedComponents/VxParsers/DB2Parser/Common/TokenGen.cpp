#include "TokenGen.hpp"

#include "ParserEventController.hpp"

namespace db2 {

TokenGen::TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName)
    : m_controller(controller), m_hidden(hidden), m_lexerStreamName(lexerStreamName)
{
}

antlr::RefToken TokenGen::nextToken()
{
    for (;;) {
        antlr::RefToken token = antlr::TokenStreamSelector::nextToken();
        m_pendingTokens.push_back(token);
        if (!isHidden(token->getType()))
            return token;
    }
}

void TokenGen::deliverToken(antlr::RefToken token)
{
    const int type = token->getType();
    // Pseudo tokens (types 0 and below) never stand among the lexer's tokens.
    if (type <= 0) {
        m_controller->DeliverToken(token);
        return;
    }
    std::size_t match = 0;
    while (match < m_pendingTokens.size() && m_pendingTokens[match]->getType() != type)
        ++match;
    if (match == m_pendingTokens.size()) {
        m_controller->DeliverToken(token);
        return;
    }
    // The hub may stop the parse from inside DeliverToken; what it has received by then
    // must leave the pending list, what it has not must stay.
    std::size_t delivered = 0;
    try {
        for (; delivered <= match; ++delivered)
            m_controller->DeliverToken(m_pendingTokens[delivered]);
    } catch (...) {
        m_pendingTokens.erase(m_pendingTokens.begin(), m_pendingTokens.begin() + delivered);
        throw;
    }
    m_pendingTokens.erase(m_pendingTokens.begin(), m_pendingTokens.begin() + delivered);
}

}  // namespace db2
