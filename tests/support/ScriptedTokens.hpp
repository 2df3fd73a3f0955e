#pragma once
// A token stream that plays back a list of tokens, for driving the token-delivery stage
// and the parser with sequences the lexer would never make.  Past the end it keeps
// answering end of input.  It can fail with a TokenStreamException when asked for a
// chosen token, once or every time from then on.

#include "DB26CPPLexer.hpp"
#include "DB26CPPParser.hpp"
#include "TokenGens.hpp"
#include "ParserFrame.hpp"
#include "RecordingHub.hpp"
#include "TokenQueue.hpp"

#include <antlr/CommonToken.hpp>
#include <antlr/TokenStream.hpp>
#include <antlr/TokenStreamException.hpp>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ScriptedToken {
    int type;
    std::string text;
};

class ScriptedTokenStream : public antlr::TokenStream {
public:
    explicit ScriptedTokenStream(std::vector<ScriptedToken> tokens) : tokens(std::move(tokens)) {}

    // Asking for token `index` (0-based; the end-of-input token is index tokens.size())
    // throws; with `persistent`, so does every later request.
    void failAt(std::size_t index, bool persistent)
    {
        failIndex = index;
        failPersistently = persistent;
    }

    antlr::RefToken nextToken() override
    {
        const std::size_t index = next;
        if (index == failIndex || (failPersistently && index > failIndex && failIndex != npos)) {
            if (!failPersistently)
                ++next;
            throw antlr::TokenStreamException("stream failed");
        }
        ++next;
        ++handedOut;
        auto* token = new antlr::CommonToken;
        token->setLine(1);
        token->setColumn(static_cast<int>(index) + 1);
        if (index < tokens.size()) {
            token->setType(tokens[index].type);
            token->setText(tokens[index].text);
        } else {
            token->setType(antlr::Token::EOF_TYPE);
        }
        return antlr::RefToken(token);
    }

    // How many tokens were handed out (failed requests not counted).
    std::size_t handedOut = 0;

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<ScriptedToken> tokens;
    std::size_t next = 0;
    std::size_t failIndex = npos;
    bool failPersistently = false;
};

// Parses a played-back token sequence with the version 6 parser.  The real lexer (over
// no input) stays registered under its name, as the parser makes its pseudo tokens
// with it.
class ScriptedParse {
public:
    explicit ScriptedParse(std::vector<ScriptedToken> tokens) : stream(std::move(tokens)) {}

    std::vector<std::string> run(ParserEventController* controller = nullptr)
    {
        RecordingHub hub(db2::db26Dialect);
        ParserEventController* target = controller ? controller : &hub;
        std::istringstream noInput;
        DB26TokenGen tokenGen(target);
        DB26CPPLexer lexer(noInput);
        tokenGen.addInputStream(&lexer, tokenGen.lexerStreamName());
        tokenGen.addInputStream(&stream, "scripted");
        tokenGen.select("scripted");
        db2::TokenQueue buffer(tokenGen);
        antlr::ParserSharedInputState state(new antlr::ParserInputState(buffer));
        DB26CPPParser parser(state);
        static const db2::ParserDialect dialect{db2::db26Vocabulary, DB26CPPParserTokenTypes::WS, false,
                                                db2::db26KeywordSets, 30};
        parser.attach(parser, tokenGen, dialect);
        parser.setController(target);
        parser.script();
        return hub.events;
    }

    ScriptedTokenStream stream;
};
