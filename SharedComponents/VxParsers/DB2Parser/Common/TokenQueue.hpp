#pragma once
// The parser's look-ahead over the token-delivery stage.  The runtime's TokenBuffer
// answers every LA through a library call that asks the token for its type by a
// virtual call; here each type stands beside its token.  It reads the stream exactly
// as lazily as the runtime's buffer (a token only when look-ahead first reaches it), so
// the lexer is never further ahead than it was: the frame places pseudo tokens by the
// token the lexer scanned last.  The frame asks holds() first and reads the array
// directly when it can.

#include "ChunkedTokens.hpp"
#include "TokenGen.hpp"

#include <antlr/TokenBuffer.hpp>

#include <cstddef>

namespace db2 {

class TokenQueue final : public antlr::TokenBuffer {
public:
    explicit TokenQueue(antlr::TokenStream& stream) : TokenQueue(stream, dynamic_cast<TokenGen*>(&stream)) {}
    explicit TokenQueue(TokenGen& gen) : TokenQueue(gen, &gen) {}

    // Whether LA(i) has been read already; then the two below answer without a call.
    bool holds(unsigned int i) const { return head + i <= held.end(); }
    int heldType(unsigned int i) const { return held[head + i - 1].type; }
    const antlr::RefToken& heldToken(unsigned int i) const { return held[head + i - 1].token; }
    // The token consumed last, until look-ahead reads further (or null).
    const antlr::RefToken* lastConsumed() const { return head > held.begin() ? &held[head - 1].token : nullptr; }

    int typeAt(unsigned int i)
    {
        if (!holds(i))
            fill(i);
        return heldType(i);
    }
    const antlr::RefToken& tokenAt(unsigned int i)
    {
        if (!holds(i))
            fill(i);
        return heldToken(i);
    }
    void advance() { ++head; }

    // Marks count from where the outermost open mark was set.  The outermost mark also
    // releases what was consumed before it (but the token consumed last): where every
    // statement begins with a trial, as a run of separators does, every read happens
    // inside one, and the release at the read would never come.
    unsigned int enter()
    {
        if (open++ == 0) {
            if (head > held.begin())
                head -= held.releaseBefore(head - 1);
            markBase = head;
        }
        return static_cast<unsigned int>(head - markBase);
    }
    void leave(unsigned int marker)
    {
        head = markBase + marker;
        --open;
    }
    // Trials left by an exception never rewind to their marks.
    void abandonMarks() { open = 0; }

private:
    TokenQueue(antlr::TokenStream& stream, TokenGen* gen) : antlr::TokenBuffer(stream), gen(gen) {}

    // Reads tokens up to LA(i); a stream failure leaves the queue as it was before the
    // failing read.  Tokens consumed outside any trial are released first.
    void fill(unsigned int i)
    {
        if (open == 0)
            head -= held.releaseBefore(head);
        while (held.end() < head + i) {
            int type;
            antlr::RefToken token = gen ? gen->nextToken(type) : input.nextToken();
            if (!gen)
                type = token->getType();
            held.emplace_back(token, type);
        }
    }

    // The delivery stage, when it is the stream: it hands each token's type over with it.
    TokenGen* const gen;
    ChunkedTokens held;
    std::size_t head = 0;
    std::size_t markBase = 0;
    unsigned int open = 0;
};

}  // namespace db2
