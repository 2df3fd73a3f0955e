#pragma once
// The token-delivery stage between a lexer and its parser.  Towards the parser it is
// the token stream, with whitespace and comments left out; towards the event hub it
// holds every token back until the parser reports it (or a later one) as matched, and
// then delivers everything up to it, hidden tokens included, in input order.
//
// It reads from one of the streams registered with it by name, the one selected (the
// parser's lexer, or a played-back stream in tests).  A stream may throw
// TokenStreamRetryException to be asked again.

#include "ChunkedTokens.hpp"
#include "ParserEventController.hpp"

#include <antlr/TokenStream.hpp>
#include <antlr/TokenStreamRetryException.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace db2 {

class TokenGen : public antlr::TokenStream {
public:
    struct HiddenTypes {
        int ws;
        int slComment;
        int mlComment;
    };

    TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName);

    // ---- The streams it reads from (at most four) ----
    void addInputStream(antlr::TokenStream* stream, const std::string& key);
    // Throws std::invalid_argument for a name never registered.
    void select(const std::string& key) { m_input = getStream(key); }
    void select(antlr::TokenStream* stream) { m_input = stream; }
    antlr::TokenStream* getStream(const std::string& key) const;
    antlr::TokenStream* getCurrentStream() const { return m_input; }

    antlr::RefToken nextToken() override
    {
        int type;
        return tokenAt(readNext(type, kKeepNothing));
    }

    // ---- The look-ahead's side ----
    // Places count from the first token the stage read; a token keeps its place until it
    // is released.
    static constexpr std::size_t kKeepNothing = static_cast<std::size_t>(-1);
    // Reads up to the next token for the parser and returns its place, its type beside
    // it: the type is asked of each token once, here, and travels with it from then on.
    // The look-ahead still refers to the tokens from `keepFrom` on (kKeepNothing: to
    // none); what was delivered before them is released.
    // Inlined into the look-ahead's one caller, so that a token read costs no call of
    // its own.
    [[gnu::always_inline]] std::size_t readNext(int& type, std::size_t keepFrom)
    {
        release(keepFrom);
        for (;;) {
            TypedToken& read = m_pending.emplace_back([this] { return readToken(); });
            type = read.type;
            if (!isHidden(type))
                return m_base + m_pending.end() - 1;
            if (type == m_hidden.ws && m_pending.end() - 1 - m_head >= kCompactAfter)
                compact(read);
        }
    }
    // The token at a place that is still held.
    const antlr::RefToken& tokenAt(std::size_t at) const { return m_pending[at - m_base].token; }

    // Delivers the pending tokens up to the first one of the reported token's type; a
    // token whose type is not pending (every pseudo token) is delivered at once.
    void deliverToken(antlr::RefToken token) { deliverToken(token, token->getType()); }
    void deliverToken(const antlr::RefToken& token, int type);
    // The same for the token read at `at`, which the parser reports: the first pending
    // token of its type is at most as far as it, so the search is the delivery.
    void deliverAt(std::size_t at, int type)
    {
        if (at - m_base < m_head || at - m_base >= m_pending.end()) {
            deliverToken(tokenAt(at), type);
            return;
        }
        // The hub may stop the parse from inside DeliverToken; what it has received
        // by then must leave the pending list, what it has not must stay.
        for (;;) {
            TypedToken& pending = m_pending[m_head];
            const bool last = pending.type == type;
            if (pending.token)
                m_wordController->DeliverToken(pending.token);
            else
                deliverCompact(pending);
            ++m_head;
            if (last)
                return;
        }
    }

    const char* lexerStreamName() const { return m_lexerStreamName; }

    // The script's own tokens (types above 0) go to `controller`; pseudo tokens still go
    // to the stage's controller.
    void deliverWordsTo(ParserEventController* controller) { m_wordController = controller; }

private:
    bool isHidden(int type) const
    {
        return type == m_hidden.ws || type == m_hidden.slComment || type == m_hidden.mlComment;
    }

    antlr::RefToken readToken()
    {
        for (;;) {
            try {
                return m_input->nextToken();
            } catch (antlr::TokenStreamRetryException&) {
            }
        }
    }

    // Releases the delivered tokens before `keepFrom`.
    void release(std::size_t keepFrom)
    {
        std::size_t upTo = m_head;
        if (keepFrom - m_base < upTo)
            upTo = keepFrom - m_base;
        if (upTo > m_pending.begin()) {
            const std::size_t moved = m_pending.releaseBefore(upTo);
            m_head -= moved;
            m_base += moved;
        }
    }

    // Whitespace waits in the pending list until the parser reports the next token: a
    // script of nothing but blanks keeps every one of them.  Past a long run of pending
    // tokens, a blank or line end of the lexer is kept as its position and text only
    // (the list holds a null token for it) and made into its token again, equal to the
    // one the lexer made, when it is delivered.  The line stands in the list beside the
    // null token, the rest in eight bytes here.
    static constexpr std::size_t kCompactAfter = 8192;
    struct CompactBlank {
        std::uint64_t offset : 40;
        std::uint64_t column : 21;
        std::uint64_t text : 3;  // which of the whitespace texts
    };
    // False, and nothing kept, for a token that is no blank of the lexer or whose
    // position does not fit.
    bool keepCompact(const antlr::RefToken& token, std::uint32_t& line);
    antlr::RefToken restoreCompact(const CompactBlank& blank, std::uint32_t line) const;
    // Keeps a blank just read without its token, where it can.
    void compact(TypedToken& blank);
    void deliverCompact(const TypedToken& blank);

    ParserEventController* m_controller;
    ParserEventController* m_wordController;
    HiddenTypes m_hidden;
    const char* m_lexerStreamName;
    // A stage reads from one or two streams; a few places kept in the object spare a
    // parse the heap.
    std::array<std::pair<std::string, antlr::TokenStream*>, 4> m_streams;
    std::size_t m_streamCount = 0;
    antlr::TokenStream* m_input = nullptr;
    // The tokens read and not yet delivered are those from m_head on; the ones before
    // it were delivered and wait to be released.  The look-ahead refers to them by
    // place: m_base is the place of the list's position 0.
    ChunkedTokens m_pending;
    std::size_t m_head = 0;
    std::size_t m_base = 0;
    // The blanks kept without their tokens, in the order of their null places in the
    // list; made at the first (a deque allocates as it is made, and most parses keep none).
    std::unique_ptr<std::deque<CompactBlank>> m_compact;
};

}  // namespace db2
