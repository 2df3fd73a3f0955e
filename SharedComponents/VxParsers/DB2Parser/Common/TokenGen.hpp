#pragma once
// The token-delivery stage between a lexer and its parser.  Towards the parser it is
// the token stream, with whitespace and comments left out; towards the event hub it
// holds every token back until the parser reports it (or a later one) as matched, and
// then delivers everything up to it, hidden tokens included, in input order.

#include <antlr/TokenStreamSelector.hpp>

#include <deque>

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

    antlr::RefToken nextToken() override;

    // Delivers the pending tokens up to the first one of the reported token's type; a
    // token whose type is not pending (every pseudo token) is delivered at once.
    void deliverToken(antlr::RefToken token);

    const char* lexerStreamName() const { return m_lexerStreamName; }

private:
    bool isHidden(int type) const
    {
        return type == m_hidden.ws || type == m_hidden.slComment || type == m_hidden.mlComment;
    }

    ParserEventController* m_controller;
    HiddenTypes m_hidden;
    const char* m_lexerStreamName;
    // Look-ahead over a long statement can hold many tokens; delivery takes them from
    // the front.
    std::deque<antlr::RefToken> m_pendingTokens;
};

}  // namespace db2
