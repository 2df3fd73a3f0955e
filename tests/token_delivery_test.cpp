// The token-delivery stage on its own, over played-back token streams: what the parser
// receives, and what the hub receives when the parser reports a token.

#include "TokenGens.hpp"
#include "CancelParsersException.hpp"
#include "PseudoTokens.hpp"
#include "RecordingHub.hpp"
#include "ScriptedTokens.hpp"
#include "ScriptToken.hpp"

#include <antlr/TokenStreamRetryException.hpp>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;
using T = DB26CPPParserTokenTypes;

antlr::RefToken pseudoToken(int type)
{
    auto* token = new antlr::CommonToken;
    token->setType(type);
    return antlr::RefToken(token);
}

// A stage over a played-back stream, with a hub that records what it receives.
struct Stage {
    explicit Stage(std::vector<ScriptedToken> tokens) : stream(std::move(tokens)), gen(&hub)
    {
        gen.addInputStream(&stream, gen.lexerStreamName());
        gen.select(gen.lexerStreamName());
    }

    // What the parser would see, up to and including the end of input.
    std::vector<antlr::RefToken> readAll()
    {
        std::vector<antlr::RefToken> seen;
        do
            seen.push_back(gen.nextToken());
        while (seen.back()->getType() != antlr::Token::EOF_TYPE);
        return seen;
    }

    RecordingHub hub{db2::db26Dialect};
    ScriptedTokenStream stream;
    DB26TokenGen gen;
};

const ScriptedToken ws{T::WS, " "};
const ScriptedToken comment{T::SL_COMMENT, "-- c"};
const ScriptedToken block{T::ML_COMMENT, "/* b */"};

TEST(TokenDelivery, ParserNeverSeesHiddenTokens)
{
    Stage stage({ws, {T::ID, "a"}, comment, ws, block, {T::SEMICOLON, ";"}, ws});
    std::vector<std::string> seen;
    for (const antlr::RefToken& token : stage.readAll())
        seen.push_back(stage.hub.renderToken(token));
    EXPECT_EQ(seen, (Events{"ID'a'", "SEMICOLON';'", "EOF''"}));
    // Reading delivers nothing.
    EXPECT_TRUE(stage.hub.events.empty());
}

TEST(TokenDelivery, ReportedTokenDeliversEverythingPendingUpToIt)
{
    Stage stage({ws, {T::ID, "a"}, comment, {T::SEMICOLON, ";"}, ws});
    const auto seen = stage.readAll();
    stage.gen.deliverToken(seen[0]);
    EXPECT_EQ(stage.hub.events, (Events{"WS' '", "ID'a'"}));
    stage.gen.deliverToken(seen[1]);
    EXPECT_EQ(stage.hub.events, (Events{"WS' '", "ID'a'", "SL_COMMENT'-- c'", "SEMICOLON';'"}));
    stage.gen.deliverToken(seen[2]);
    EXPECT_EQ(stage.hub.events, (Events{"WS' '", "ID'a'", "SL_COMMENT'-- c'", "SEMICOLON';'", "WS' '", "EOF''"}));
}

TEST(TokenDelivery, TypesAreComparedNotIdentities)
{
    // Reporting the second ID delivers up to the first pending ID; the rest follows with
    // the next report, still in input order.
    Stage stage({{T::ID, "a"}, ws, {T::ID, "b"}, ws, {T::SEMICOLON, ";"}});
    const auto seen = stage.readAll();
    stage.gen.deliverToken(seen[1]);
    EXPECT_EQ(stage.hub.events, (Events{"ID'a'"}));
    stage.gen.deliverToken(seen[2]);
    EXPECT_EQ(stage.hub.events, (Events{"ID'a'", "WS' '", "ID'b'", "WS' '", "SEMICOLON';'"}));
}

TEST(TokenDelivery, PseudoTokenGoesAheadOfPendingHiddenTokens)
{
    Stage stage({ws, comment, {T::ID, "a"}});
    const auto seen = stage.readAll();
    stage.gen.deliverToken(pseudoToken(db2::STATEMENT_START_TOKEN_TYPE));
    EXPECT_EQ(stage.hub.events, (Events{"[START]"}));
    stage.gen.deliverToken(seen[0]);
    EXPECT_EQ(stage.hub.events, (Events{"[START]", "WS' '", "SL_COMMENT'-- c'", "ID'a'"}));
    // Type 0 is a table index too, but no lexer token has it.
    stage.gen.deliverToken(pseudoToken(db2::PARSER_COMPLETED_TOKEN_TYPE));
    EXPECT_EQ(stage.hub.events.back(), "[COMPLETED]");
}

TEST(TokenDelivery, LookaheadNeverReportedIsNeverDelivered)
{
    RecordingHub hub(db2::db26Dialect);
    ScriptedTokenStream stream({{T::ID, "a"}, ws, {T::ID, "b"}, comment});
    {
        DB26TokenGen gen(&hub);
        gen.addInputStream(&stream, gen.lexerStreamName());
        gen.select(gen.lexerStreamName());
        const antlr::RefToken a = gen.nextToken();
        gen.nextToken();
        gen.nextToken();
        gen.deliverToken(a);
    }
    // The stage is gone, and what was still pending went with it.
    EXPECT_EQ(hub.events, (Events{"ID'a'"}));
}

TEST(TokenDelivery, ScriptThatIsOnlyAComment)
{
    Stage stage({block});
    const auto seen = stage.readAll();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(stage.hub.events.empty());
    stage.gen.deliverToken(pseudoToken(db2::STATEMENT_START_TOKEN_TYPE));
    stage.gen.deliverToken(seen[0]);
    EXPECT_EQ(stage.hub.events, (Events{"[START]", "ML_COMMENT'/* b */'", "EOF''"}));
}

// A hub that fails on its n-th DeliverToken call, once.
class FailingHub : public RecordingHub {
public:
    explicit FailingHub(int n) : RecordingHub(db2::db26Dialect), n(n) {}
    void DeliverToken(antlr::RefToken& token) override
    {
        if (++calls == n)
            throw std::runtime_error("hub failed");
        RecordingHub::DeliverToken(token);
    }

private:
    int n;
    int calls = 0;
};

TEST(TokenDelivery, HubFailureKeepsWhatWasNotHandedOver)
{
    FailingHub hub(2);
    ScriptedTokenStream stream({ws, comment, {T::ID, "a"}});
    DB26TokenGen gen(&hub);
    gen.addInputStream(&stream, gen.lexerStreamName());
    gen.select(gen.lexerStreamName());
    const antlr::RefToken a = gen.nextToken();
    EXPECT_THROW(gen.deliverToken(a), std::runtime_error);
    EXPECT_EQ(hub.events, (Events{"WS' '"}));
    // The next report hands over the rest, nothing twice.
    gen.deliverToken(a);
    EXPECT_EQ(hub.events, (Events{"WS' '", "SL_COMMENT'-- c'", "ID'a'"}));
}

// A lexer that asks to be asked again before each of its tokens.
class RetryingStream : public antlr::TokenStream {
public:
    antlr::RefToken nextToken() override
    {
        if (retryNext) {
            retryNext = false;
            throw antlr::TokenStreamRetryException();
        }
        retryNext = true;
        return inner.nextToken();
    }

    ScriptedTokenStream inner{{ws, {T::ID, "a"}}};
    bool retryNext = true;
};

TEST(TokenDelivery, AsksTheLexerAgainWhenItSaysSo)
{
    RecordingHub hub(db2::db26Dialect);
    RetryingStream stream;
    DB26TokenGen gen(&hub);
    gen.addInputStream(&stream, gen.lexerStreamName());
    gen.select(gen.lexerStreamName());
    const antlr::RefToken a = gen.nextToken();
    EXPECT_EQ(hub.renderToken(a), "ID'a'");
    gen.deliverToken(a);
    EXPECT_EQ(hub.events, (Events{"WS' '", "ID'a'"}));
}

TEST(TokenDelivery, ReadsTheSelectedStreamAmongSeveral)
{
    RecordingHub hub(db2::db26Dialect);
    ScriptedTokenStream first({{T::ID, "a"}});
    ScriptedTokenStream second({{T::ID, "b"}, ws, {T::ID, "c"}});
    DB26TokenGen gen(&hub);
    gen.addInputStream(&first, gen.lexerStreamName());
    gen.addInputStream(&second, "second");
    EXPECT_EQ(gen.getStream("second"), &second);
    gen.select("second");
    EXPECT_EQ(hub.renderToken(gen.nextToken()), "ID'b'");
    // A name never registered leaves the selection as it was.
    EXPECT_THROW(gen.select("third"), std::invalid_argument);
    EXPECT_EQ(hub.renderToken(gen.nextToken()), "ID'c'");
    gen.select(gen.lexerStreamName());
    EXPECT_EQ(hub.renderToken(gen.nextToken()), "ID'a'");
    // Registering a name again replaces its stream.
    gen.addInputStream(&first, "second");
    EXPECT_EQ(gen.getStream("second"), &first);
}

TEST(TokenDelivery, OtherStreamFailuresReachTheParser)
{
    Stage stage({ws, {T::ID, "a"}});
    stage.stream.failAt(1, false);
    EXPECT_THROW(stage.gen.nextToken(), antlr::TokenStreamException);
    const antlr::RefToken next = stage.gen.nextToken();
    EXPECT_EQ(next->getType(), antlr::Token::EOF_TYPE);
    stage.gen.deliverToken(next);
    EXPECT_EQ(stage.hub.events, (Events{"WS' '", "EOF''"}));
}

// What the hub received against what the lexer made, token by token, naming the first
// difference.
void expectSameTokens(const std::vector<std::string>& delivered, const std::vector<std::string>& expected)
{
    const auto differ = std::mismatch(delivered.begin(), delivered.end(), expected.begin(), expected.end());
    EXPECT_TRUE(differ.first == delivered.end() && differ.second == expected.end())
        << "first difference at token " << (differ.first - delivered.begin()) << " of " << delivered.size() << ": "
        << (differ.first == delivered.end() ? "(none)" : *differ.first) << " where the lexer made "
        << (differ.second == expected.end() ? "(none)" : *differ.second);
}

// Whitespace waits for the parser's next report; a long run of it is kept without its
// token objects.  What the hub receives is still what the lexer made, in order: type,
// text, line, column and offset of every token.
TEST(TokenDelivery, LongRunsOfWhitespaceArriveAsTheLexerMadeThem)
{
    const char* const blanks[] = {" ", "\t", "\f", "\n", "\r\n", "\r"};
    std::mt19937 random(7);
    auto run = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += blanks[random() % 6];
        return text;
    };
    const std::string script = run(20000) + "select" + run(9000) + "1 -- c\n" + run(30000) + "from t" + run(100);
    for (const db2::Dialect* dialect : {&db2::db26Dialect, &db2::db2115Dialect}) {
        SCOPED_TRACE(dialect->version);
        auto render = [&](const RecordingHub& hub) {
            std::vector<std::string> out;
            for (const antlr::RefToken& token : hub.tokens)
                if (token->getType() > 0 && token->getType() != antlr::Token::EOF_TYPE)
                    out.push_back(hub.renderToken(token) + "+" + std::to_string(db2::tokenOffset(token)) +
                                  (db2::exactScriptToken(token) ? "" : " (no script token)"));
            return out;
        };
        RecordingHub lexed(*dialect, true);
        dialect->lex(script, lexed, "", [&lexed](antlr::RefToken& token) { lexed.DeliverToken(token); });
        RecordingHub parsed(*dialect, true);
        dialect->parse(script, parsed, "");
        const std::vector<std::string> expected = render(lexed);
        ASSERT_GT(expected.size(), 50000u);
        expectSameTokens(render(parsed), expected);
    }
}

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Statements over which the look-ahead reads far ahead of the parser (parenthesis scans,
// value rows, trials over long bodies), across many blocks of the stage's list, while the
// parser reports behind it and the stage releases what was delivered; one with an error
// after a long look-ahead, whose recovery reports what it skips.
const std::vector<std::string>& longLookAheadScripts()
{
    static const std::vector<std::string> scripts = {
        "select * from t where c in (" + repeated("1, ", 3000) + "1);\ncommit;",
        "select " + repeated("(", 150) + "1" + repeated(")", 150) + " from t;",
        "insert into t values " + repeated("(1, 'a' /* c */), ", 1500) + "(2, 'b');",
        "select (" + repeated(" \n", 6000) + "1) from t; values (" + repeated("\t", 9000) + "1)",
        "select (" + repeated("1 + ", 2000) + " from t; commit",
        "create procedure p begin " + repeated("declare x int default 1; set x = (x + 1); ", 300) + "end",
    };
    return scripts;
}

std::vector<std::string> renderScriptTokens(const RecordingHub& hub)
{
    std::vector<std::string> out;
    // The end of input is left out: only the parse delivers it.
    for (const antlr::RefToken& token : hub.tokens)
        if (token->getType() > 0 && token->getType() != antlr::Token::EOF_TYPE)
            out.push_back(hub.renderToken(token) + "+" + std::to_string(db2::tokenOffset(token)));
    return out;
}

TEST(TokenDelivery, LongLookAheadDeliversEveryTokenOnceInOrder)
{
    for (const db2::Dialect* dialect : allDialects()) {
        for (const std::string& script : longLookAheadScripts()) {
            SCOPED_TRACE(std::string(dialect->version) + ": " + script.substr(0, 40));
            RecordingHub lexed(*dialect, true);
            dialect->lex(script, lexed, "", [&lexed](antlr::RefToken& token) { lexed.DeliverToken(token); });
            RecordingHub parsed(*dialect, true);
            dialect->parse(script, parsed, "");
            const std::vector<std::string> expected = renderScriptTokens(lexed);
            ASSERT_GT(expected.size(), 300u);
            expectSameTokens(renderScriptTokens(parsed), expected);
        }
    }
}

// Records every event, notes where each token event stands, and stops the parse from
// inside the n-th delivery of a token (never when n is 0).
class StoppingHub : public RecordingHub {
public:
    StoppingHub(const db2::Dialect& dialect, long stopAt) : RecordingHub(dialect, true), stopAt(stopAt) {}

    void DeliverToken(antlr::RefToken& token) override
    {
        if (++delivered == stopAt)
            throw CancelParsersException();
        tokenEvents.push_back(events.size());
        RecordingHub::DeliverToken(token);
    }

    long stopAt;
    long delivered = 0;
    std::vector<std::size_t> tokenEvents;
};

TEST(TokenDelivery, StopInsideDeliveryOverLongLookAheadKeepsExactlyWhatCameBefore)
{
    for (const db2::Dialect* dialect : {&db2::db26Dialect, &db2::db28Dialect, &db2::db2115Dialect}) {
        for (const std::string& script : longLookAheadScripts()) {
            StoppingHub full(*dialect, 0);
            dialect->parse(script, full, "");
            const long tokens = static_cast<long>(full.tokenEvents.size());
            // Stops spread over the whole script, a few at its start and end among them.
            const long stride = tokens / 23 + 1;
            for (long n = 1; n <= tokens; n += (n < 4 || n > tokens - 4) ? 1 : stride) {
                SCOPED_TRACE(std::string(dialect->version) + ": " + script.substr(0, 40) + ", stop at token " +
                             std::to_string(n) + " of " + std::to_string(tokens));
                StoppingHub stopped(*dialect, n);
                EXPECT_NO_THROW(dialect->parse(script, stopped, ""));
                const std::size_t before = full.tokenEvents[static_cast<std::size_t>(n - 1)];
                ASSERT_EQ(stopped.events.size(), before);
                EXPECT_TRUE(std::equal(stopped.events.begin(), stopped.events.end(), full.events.begin()));
            }
        }
    }
}

}  // namespace
