#pragma once
// The token-delivery stage between a lexer and its parser.  Towards the parser it is
// the token stream, with whitespace and comments left out; towards the event hub it
// holds every token back until the parser reports it (or a later one) as matched, and
// then delivers everything up to it, hidden tokens included, in input order.

#include <antlr/TokenStreamRetryException.hpp>
#include <antlr/TokenStreamSelector.hpp>

#include <cstddef>
#include <vector>

class ParserEventController;

namespace db2 {

class TokenGen : public antlr::TokenStreamSelector {
public:
    struct HiddenTypes {
        int ws;
        int slComment;
        int mlComment;
    };

    TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName);

    antlr::RefToken nextToken() override
    {
        int type;
        return nextToken(type);
    }
    // The next token for the parser, its type beside it: the type is asked of each
    // token once, here, and travels with it from then on.
    antlr::RefToken nextToken(int& type)
    {
        for (;;) {
            antlr::RefToken token = readToken();
            type = token->getType();
            keepPending(token, type);
            if (!isHidden(type))
                return token;
        }
    }

    // Delivers the pending tokens up to the first one of the reported token's type; a
    // token whose type is not pending (every pseudo token) is delivered at once.
    void deliverToken(antlr::RefToken token) { deliverToken(token, token->getType()); }
    void deliverToken(const antlr::RefToken& token, int type);

    const char* lexerStreamName() const { return m_lexerStreamName; }

private:
    bool isHidden(int type) const
    {
        return type == m_hidden.ws || type == m_hidden.slComment || type == m_hidden.mlComment;
    }

    // The selected stream's next token, read directly: the selector's own nextToken is
    // a library call per token.  A stream may still ask to be asked again.
    antlr::RefToken readToken()
    {
        for (;;) {
            try {
                return input->nextToken();
            } catch (antlr::TokenStreamRetryException&) {
            }
        }
    }

    void keepPending(const antlr::RefToken& token, int type)
    {
        if (m_head == m_pendingTypes.size()) {
            // Everything pending was delivered: start over at the front of the arrays.
            m_pendingTokens.clear();
            m_pendingTypes.clear();
            m_head = 0;
        } else if (m_head >= kDropAfter) {
            dropDelivered();
        }
        m_pendingTokens.push_back(token);
        m_pendingTypes.push_back(type);
    }
    void dropDelivered();

    static constexpr std::size_t kDropAfter = 256;

    ParserEventController* m_controller;
    HiddenTypes m_hidden;
    const char* m_lexerStreamName;
    // The tokens read and not yet delivered are those from m_head on; the ones before
    // it were delivered and are dropped in a batch now and then.  Their types stand in
    // an array of their own, which delivery scans.
    std::vector<antlr::RefToken> m_pendingTokens;
    std::vector<int> m_pendingTypes;
    std::size_t m_head = 0;
};

}  // namespace db2
