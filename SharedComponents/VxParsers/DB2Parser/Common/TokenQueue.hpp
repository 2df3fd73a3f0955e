#pragma once
// The parser's look-ahead over the token-delivery stage.  The runtime's TokenBuffer
// answers every LA through a library call that asks the token for its type by a
// virtual call; here each type stands beside the token's place in the stage, which
// holds the token itself (the look-ahead takes no reference of its own).  It reads the
// stream exactly as lazily as the runtime's buffer (a token only when look-ahead first
// reaches it), so the lexer is never further ahead than it was: the frame places pseudo
// tokens by the token the lexer scanned last.  The frame asks holds() first and reads
// the array directly when it can.

#include "ChunkedTokens.hpp"
#include "TokenGen.hpp"

#include <antlr/TokenBuffer.hpp>

#include <cstddef>

namespace db2 {

class TokenQueue final : public antlr::TokenBuffer {
public:
    explicit TokenQueue(TokenGen& gen) : antlr::TokenBuffer(gen), gen(gen) {}

    // A token the parser sees: its place in the delivery stage and its type.
    struct Queued {
        std::size_t at;
        int type;
    };

    // Whether LA(i) has been read already; then the three below answer without a call.
    bool holds(unsigned int i) const { return head + i <= held.end(); }
    int heldType(unsigned int i) const { return held[head + i - 1].type; }
    const antlr::RefToken& heldToken(unsigned int i) const { return gen.tokenAt(held[head + i - 1].at); }
    // LA(1)'s place and type in one read, for a match that tests the type and delivers the
    // token; LA(1) must be held.
    const Queued& heldFirst() const { return held[head]; }
    // The token consumed last, until look-ahead reads further (or null).
    const antlr::RefToken* lastConsumed() const
    {
        return head > held.begin() ? &gen.tokenAt(held[head - 1].at) : nullptr;
    }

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
    // Reads tokens up to LA(i); a stream failure leaves the queue as it was before the
    // failing read.  Tokens consumed outside any trial are released first.  Inlined
    // into the frame's two readers of look-ahead, with the stage's read in it.
    [[gnu::always_inline]] void fill(unsigned int i)
    {
        if (open == 0)
            head -= held.releaseBefore(head);
        while (held.end() < head + i) {
            const std::size_t keepFrom = held.begin() < held.end() ? held[held.begin()].at : TokenGen::kKeepNothing;
            int type;
            const std::size_t at = gen.readNext(type, keepFrom);
            held.emplace_back(Queued{at, type});
        }
    }

    TokenGen& gen;
    Chunked<Queued> held;
    std::size_t head = 0;
    std::size_t markBase = 0;
    unsigned int open = 0;
};

}  // namespace db2
