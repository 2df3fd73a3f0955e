#pragma once
// The parser's look-ahead as the statement families' look-ahead tests see it: token
// types and tokens by position, and which of them may name an object.  The tests keep
// no state of their own; reading look-ahead may run the lexer.

#include "Keywords.hpp"
#include "Vocabulary.hpp"

#include <antlr/LLkParser.hpp>

namespace db2 {

class TokenWindow {
public:
    explicit TokenWindow(antlr::LLkParser& parser) : parser(&parser) {}

    int LA(int i) const { return parser->LA(i); }
    antlr::RefToken LT(int i) const { return parser->LT(i); }

    // An identifier, a delimited or system identifier, or a keyword taken as a name.
    bool isName(int i) const
    {
        const int type = LA(i);
        return type == tok::ID || type == tok::DELIM_ID || type == tok::SYS_ID ||
               (type >= firstKeywordName && type <= kw::SYSSTAT);
    }
    // The end of the statement: the end of input or a separator (a separator line at
    // the end of input only when nothing follows it).
    bool isStatementEnd(int i) const
    {
        const int type = LA(i);
        return type == tok::EOF_ || type == tok::SEMICOLON || type == tok::BATCH_SEPERATOR ||
               (type == tok::BATCH_SEPERATOR_EOF && LA(i + 1) == tok::EOF_);
    }

    // Every keyword of the range that all dialects number alike may name an object.
    static constexpr int firstKeywordName = 4;
    static constexpr int lastKeywordName = 575;

private:
    antlr::LLkParser* parser;
};

}  // namespace db2
