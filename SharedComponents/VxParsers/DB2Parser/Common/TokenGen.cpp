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
    std::size_t match = 0;
    while (match < m_pendingTokens.size() && m_pendingTokens[match]->getType() != type)
        ++match;
    if (match == m_pendingTokens.size()) {
        m_controller->DeliverToken(token);
        return;
    }
    for (std::size_t i = 0; i <= match; ++i)
        m_controller->DeliverToken(m_pendingTokens[i]);
    m_pendingTokens.erase(m_pendingTokens.begin(), m_pendingTokens.begin() + match + 1);
}

}  // namespace db2
