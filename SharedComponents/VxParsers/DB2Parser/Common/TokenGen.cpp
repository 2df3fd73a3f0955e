#include "TokenGen.hpp"

#include "ParserEventController.hpp"

namespace db2 {

TokenGen::TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName)
    : m_controller(controller), m_hidden(hidden), m_lexerStreamName(lexerStreamName)
{
}

void TokenGen::dropDelivered()
{
    const auto delivered = static_cast<std::ptrdiff_t>(m_head);
    m_pendingTokens.erase(m_pendingTokens.begin(), m_pendingTokens.begin() + delivered);
    m_pendingTypes.erase(m_pendingTypes.begin(), m_pendingTypes.begin() + delivered);
    m_head = 0;
}

void TokenGen::deliverToken(const antlr::RefToken& token, int type)
{
    // Pseudo tokens (types 0 and below) never stand among the lexer's tokens.
    if (type > 0) {
        const std::size_t end = m_pendingTypes.size();
        std::size_t match = m_head;
        while (match < end && m_pendingTypes[match] != type)
            ++match;
        if (match < end) {
            // The hub may stop the parse from inside DeliverToken; what it has received
            // by then must leave the pending list, what it has not must stay.
            for (; m_head <= match; ++m_head)
                m_controller->DeliverToken(m_pendingTokens[m_head]);
            return;
        }
    }
    antlr::RefToken delivered = token;
    m_controller->DeliverToken(delivered);
}

}  // namespace db2
