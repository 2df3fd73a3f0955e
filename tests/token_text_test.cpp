// The lexer's tokens view their texts in the script rather than copying them.  A host
// may keep any token after the parse returns and the caller may then change or free the
// script: every kept token must still hold the text it was delivered with.  Each case
// overwrites the script and frees it before reading the kept tokens (run under valgrind
// or the sanitizer build, a read of the freed text is reported as well).

#include "Dialects.hpp"
#include "IncrementalScript.hpp"
#include "ParserEventController.hpp"
#include "ProcessorScript.hpp"
#include "ScriptToken.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every token as delivered, and a copy of what it said then.
struct Kept {
    antlr::RefToken token;
    std::string text;
    int type;
    std::size_t offset;
};

class KeepingHub : public db2::SegmentHub {
public:
    void DeliverToken(antlr::RefToken& token) override
    {
        if (onToken)
            onToken(token);
        kept.push_back({token, token->getText(), token->getType(), db2::tokenOffset(token)});
    }
    void endSegment() override {}

    std::vector<Kept> kept;
    std::function<void(antlr::RefToken&)> onToken;  // runs before the token is kept
};

// The kept tokens still say what they said when delivered.
void expectUnchanged(const std::vector<Kept>& kept)
{
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("token " + std::to_string(i) + " '" + kept[i].text + "'");
        const antlr::RefToken& token = kept[i].token;
        EXPECT_EQ(kept[i].text, token->getText());
        EXPECT_EQ(kept[i].type, token->getType());
        EXPECT_EQ(kept[i].offset, db2::tokenOffset(token));
        if (const db2::ScriptToken* exact = db2::exactScriptToken(token))
            EXPECT_EQ(kept[i].text, std::string(exact->textInPlace()));
    }
}

// The script as a caller holds it: changed, then freed, once the parse has returned.
void overwriteAndFree(std::unique_ptr<std::string>& script)
{
    std::fill(script->begin(), script->end(), '#');
    script.reset();
}

// Words, keywords, strings and names, both comment kinds, operators, and what the
// generated rules make (a hexadecimal string, NOT VOLATILE, an invalid character, an
// unclosed string at the end).
const char* const kPlain =
    "select a.b, \"Quoted \"\"name\"\"\", 'it''s' || x'00ff' from t -- a comment\n"
    "where c <> 1.5e3 and d >= :v /* a\nlong comment */;\n"
    "create function f() returns int not volatile return 1;\n"
    "values ~ 1;\n"
    "values 'unclosed";

struct Case {
    const char* name;
    const db2::Dialect& dialect;
    const char* script;
    db2::ScriptOptions options;
};

db2::ScriptOptions processor(const char* terminator)
{
    db2::ScriptOptions options;
    options.processorScript = true;
    options.terminator = terminator;
    return options;
}

db2::ScriptOptions separated(const char* separator)
{
    db2::ScriptOptions options;
    options.batchSeparator = separator;
    return options;
}

TEST(TokenText, KeptTokensOutliveTheScriptTheyWereReadFrom)
{
    const Case cases[] = {
        {"plain, 8", db2::db28Dialect, kPlain, {}},
        {"plain, 11.5", db2::db2115Dialect, kPlain, {}},
        {"plain, 6", db2::db26Dialect, kPlain, {}},
        {"batch separator", db2::db28Dialect, "select 1 from t\ngo\nselect 'two' from u\n  GO\nvalues 3", separated("go")},
        {"processor script", db2::db28Dialect,
         "--#SET TERMINATOR @\n"
         "CREATE PROCEDURE p () LANGUAGE SQL BEGIN DECLARE v INT; SET v = 'text'; END@\n"
         "ECHO done and 'quoted'@\n"
         "connect to db user u using secret@\n"
         "select from@\n"
         "values 'the last'",
         processor(";")},
        {"processor script, two-character terminator", db2::db28Dialect,
         "select 1 from t!!\nupdate t set a = 'x'!!\ncommit!!\n", processor("!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_unique<std::string>(c.script);
        KeepingHub hub;
        db2::parseScript(c.dialect, *script, hub, c.options);
        overwriteAndFree(script);
        ASSERT_FALSE(hub.kept.empty());
        expectUnchanged(hub.kept);
    }
}

TEST(TokenText, TokensKeptFromTheLexerAloneOutliveTheScript)
{
    for (const std::string separator : {";", "go"})
        for (const bool stream : {false, true}) {
            SCOPED_TRACE(separator + (stream ? ", from a stream" : ""));
            auto script = std::make_unique<std::string>(std::string(kPlain) + "\ngo\nselect 1");
            ParserEventController quiet;
            std::vector<Kept> kept;
            auto keep = [&](antlr::RefToken& token) {
                kept.push_back({token, token->getText(), token->getType(), db2::tokenOffset(token)});
            };
            if (stream) {
                // The lexer reads a copy of the stream's text, which goes with the call.
                std::istringstream input(*script);
                db2::db28Dialect.lex(input, quiet, separator, keep);
            } else {
                db2::db28Dialect.lex(*script, quiet, separator, keep);
            }
            overwriteAndFree(script);
            ASSERT_FALSE(kept.empty());
            expectUnchanged(kept);
        }
}

// Tokens kept from one parse and edit after another; the script changes in place with
// each edit and goes with the incremental script at the end.
TEST(TokenText, TokensKeptAcrossEditsOutliveEachVersionOfTheScript)
{
    for (const bool processorScript : {false, true}) {
        SCOPED_TRACE(processorScript ? "processor script" : "plain");
        db2::ScriptOptions options;
        options.processorScript = processorScript;
        auto script = std::make_unique<db2::IncrementalScript>(db2::db28Dialect, options);
        KeepingHub hub;
        script->parse("select a from t;\nupdate u set b = 'text' where c = 1;\n-- note\nvalues 2;\n", hub);
        const struct {
            std::size_t offset, removed;
            const char* inserted;
        } edits[] = {
            {7, 1, "alpha"},                // a word in the first statement
            {25, 0, "'opened "},            // a string that runs to the end
            {25, 8, ""},                    // and closed again
            {0, 0, "commit;\n"},            // a statement in front
            {40, 3, "/* a comment */"},     // across a statement end
        };
        for (const auto& e : edits)
            script->edit(e.offset, e.removed, e.inserted, hub);
        script.reset();
        ASSERT_FALSE(hub.kept.empty());
        expectUnchanged(hub.kept);
    }
}

// The texts of the tokens kept past their script share one block, which goes with the
// last of them: tokens let go before the script goes, after it, one by one, and on other
// threads than the parse's, each keep their texts until then.
TEST(TokenText, KeptTokensLetGoInAnyOrderAndOnAnyThread)
{
    auto script = std::make_unique<std::string>();
    for (int i = 0; i < 200; ++i)
        *script += "select c" + std::to_string(i) + ", 'text " + std::to_string(i) + "' from t; -- note\n";
    KeepingHub hub;
    db2::parseScript(db2::db28Dialect, *script, hub, {});
    // Every third token let go while the script still lives.
    std::vector<Kept> kept;
    for (std::size_t i = 0; i < hub.kept.size(); ++i)
        if (i % 3 != 0)
            kept.push_back(std::move(hub.kept[i]));
    hub.kept.clear();
    overwriteAndFree(script);
    expectUnchanged(kept);

    // Half go on two other threads, each reading its tokens' texts before letting them go.
    std::vector<Kept> first(kept.begin(), kept.begin() + kept.size() / 4);
    std::vector<Kept> second(kept.begin() + kept.size() / 4, kept.begin() + kept.size() / 2);
    kept.erase(kept.begin(), kept.begin() + kept.size() / 2);
    auto check = [](std::vector<Kept>& tokens, std::size_t& wrong) {
        for (const Kept& k : tokens)
            wrong += k.token->getText() != k.text;
        tokens.clear();
    };
    std::size_t wrongFirst = 0, wrongSecond = 0;
    std::thread a(check, std::ref(first), std::ref(wrongFirst));
    std::thread b(check, std::ref(second), std::ref(wrongSecond));
    a.join();
    b.join();
    EXPECT_EQ(0u, wrongFirst + wrongSecond);
    expectUnchanged(kept);
    // The rest from the last on; the last of all frees the block.
    while (!kept.empty()) {
        kept.pop_back();
        if (kept.size() % 50 == 0)
            expectUnchanged(kept);
    }
}

// A host may set a lexer token's text: the token holds the new text as its own, the
// script is left as it was, and the tokens around it keep theirs.
TEST(TokenText, SetTextGivesALexerTokenATextOfItsOwn)
{
    auto script = std::make_unique<std::string>("select alpha, 'a string' from t /* comment */;\nvalues beta;");
    const std::string original = *script;
    KeepingHub hub;
    std::size_t seen = 0;
    hub.onToken = [&](antlr::RefToken& token) {
        ++seen;
        if (seen % 2 == 1 && token->getType() > antlr::Token::EOF_TYPE)
            token->setText("set " + std::to_string(seen) + " " + token->getText());
    };
    db2::parseScript(db2::db28Dialect, *script, hub, {});
    EXPECT_EQ(original, *script) << "setText wrote into the script";
    // Every second token set its own text; the others are as the script has them.
    std::size_t set = 0;
    for (const Kept& k : hub.kept)
        if (k.text.rfind("set ", 0) == 0) {
            ++set;
            EXPECT_EQ(std::string::npos, original.find(k.text));
        } else if (k.type > antlr::Token::EOF_TYPE && !k.text.empty()) {
            EXPECT_EQ(k.text, original.substr(k.offset, k.text.size()));
        }
    EXPECT_GT(set, 5u);
    overwriteAndFree(script);
    expectUnchanged(hub.kept);

    // Set again after the parse, to a text and to nothing.
    for (Kept& k : hub.kept) {
        k.text = k.text.size() % 2 ? std::string() : k.text + " again";
        k.token->setText(k.text);
    }
    expectUnchanged(hub.kept);
}

// A token set while the script still lives, then kept past it: it holds its own text,
// not a copy of the script's.
TEST(TokenText, TokensMadeOutsideAParseHoldTheirOwnTexts)
{
    std::string text = "made by hand";
    antlr::RefToken made(new db2::ScriptToken(7, 2, 3, text));
    antlr::RefToken lasting(new db2::ScriptToken(8, 1, 1, " ", db2::ScriptToken::Lasting{}));
    antlr::RefToken empty(new db2::ScriptToken);
    std::fill(text.begin(), text.end(), '#');
    EXPECT_EQ("made by hand", made->getText());
    EXPECT_EQ(" ", lasting->getText());
    EXPECT_EQ("", empty->getText());
    EXPECT_EQ(1, empty->getLine());
    EXPECT_EQ(1, empty->getColumn());
    EXPECT_EQ("[\"made by hand\",<7>,line=2,column=3]", made->toString());
    lasting->setText("changed");
    EXPECT_EQ("changed", lasting->getText());
}

}  // namespace
