#pragma once
// The parser's look-ahead as the statement families' look-ahead tests see it: token
// types and tokens by position, and which of them may name an object.  The tests keep
// no state of their own; reading look-ahead may run the lexer.

#include "KeywordSets.hpp"
#include "Keywords.hpp"
#include "Vocabulary.hpp"

#include "TokenQueue.hpp"

#include <antlr/LLkParser.hpp>

namespace db2 {

class TokenWindow {
public:
    // Look-ahead already read is taken from the parser's token queue directly; reading
    // further goes through the parser, which handles the stream's failures.
    TokenWindow(antlr::LLkParser& parser, TokenQueue* queue, const KeywordSets& keywords)
        : parser(&parser), queue(queue), sets(&keywords)
    {
    }

    int LA(int i) const
    {
        if (queue->holds(static_cast<unsigned int>(i)))
            return queue->heldType(static_cast<unsigned int>(i));
        return parser->LA(i);
    }
    antlr::RefToken LT(int i) const
    {
        if (queue->holds(static_cast<unsigned int>(i)))
            return queue->heldToken(static_cast<unsigned int>(i));
        return parser->LT(i);
    }

    // An identifier, a delimited or system identifier, or a keyword of the dialect's
    // name set.
    bool isName(int i) const { return sets->name.contains(LA(i)); }
    // Whether the dialect has a keyword that names objects, as every keyword of 11.5
    // does: a test of a form that only a later version has asks it first.
    bool hasNameKeyword(int type) const { return sets->name.contains(type); }
    // The dialect's keyword sets (keyword_sets.list).
    const KeywordSets& keywords() const { return *sets; }
    // The end of the statement: the end of input or a separator (a separator line at
    // the end of input only when nothing follows it).
    bool isStatementEnd(int i) const
    {
        const int type = LA(i);
        return type == tok::EOF_ || type == tok::SEMICOLON || type == tok::BATCH_SEPERATOR ||
               (type == tok::BATCH_SEPERATOR_EOF && LA(i + 1) == tok::EOF_);
    }

private:
    antlr::LLkParser* parser;
    TokenQueue* queue;
    const KeywordSets* sets;
};

}  // namespace db2
