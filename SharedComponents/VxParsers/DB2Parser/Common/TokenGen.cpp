#include "TokenGen.hpp"

#include "ParserEventController.hpp"

#include <stdexcept>

namespace db2 {

TokenGen::TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName)
    : m_controller(controller), m_wordController(controller), m_hidden(hidden), m_lexerStreamName(lexerStreamName)
{
}

void TokenGen::addInputStream(antlr::TokenStream* stream, const std::string& key)
{
    for (std::size_t i = 0; i < m_streamCount; ++i)
        if (m_streams[i].first == key) {
            m_streams[i].second = stream;
            return;
        }
    if (m_streamCount == m_streams.size())
        throw std::length_error("too many token streams for one delivery stage");
    m_streams[m_streamCount++] = {key, stream};
}

antlr::TokenStream* TokenGen::getStream(const std::string& key) const
{
    for (std::size_t i = 0; i < m_streamCount; ++i)
        if (m_streams[i].first == key)
            return m_streams[i].second;
    throw std::invalid_argument("TokenStream " + key + " not found");
}

void TokenGen::deliverToken(const antlr::RefToken& token, int type)
{
    // Pseudo tokens (types 0 and below) never stand among the lexer's tokens.
    if (type > 0) {
        const std::size_t end = m_pending.end();
        std::size_t match = m_head;
        while (match < end && m_pending[match].type != type)
            ++match;
        if (match < end) {
            // The hub may stop the parse from inside DeliverToken; what it has received
            // by then must leave the pending list, what it has not must stay.
            for (; m_head <= match; ++m_head)
                m_wordController->DeliverToken(m_pending[m_head].token);
            return;
        }
    }
    antlr::RefToken delivered = token;
    (type > 0 ? m_wordController : m_controller)->DeliverToken(delivered);
}

}  // namespace db2
