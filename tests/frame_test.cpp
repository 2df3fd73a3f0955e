// The statement loop, as whole event sequences: pseudo tokens, separators, errors and
// recovery, the statement dispatch and how a parse ends.

#include "RecordingHub.hpp"
#include "ScriptedTokens.hpp"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;

const std::string S = "S[select |insert |update |delete |with |values ]";

struct Case {
    const char* script;
    Events expected;
};

// The texts of the later dialects' pseudo tokens left out (PseudoTokenTexts checks them).
Events withoutPseudoTokenTexts(Events events)
{
    for (std::string& event : events) {
        if (event == "[END]'STATEMENT_PARSE_END_TOKEN_TYPE'")
            event = "[END]";
        else if (event == "[COMPLETED]'PARSER_COMPLETED_TOKEN_TYPE'")
            event = "[COMPLETED]";
    }
    return events;
}

void expectEvents(const db2::Dialect& dialect, const Case& c, const std::string& separator = "")
{
    const Events events = withoutPseudoTokenTexts(parseEvents(dialect, c.script, separator));
    EXPECT_EQ(events, c.expected) << "dialect " << dialect.version << ", script \"" << c.script
                                  << "\"\n" << joinEvents(events);
}

// ---- Statement loop of every dialect ----

TEST(StatementLoop, WholeEventSequences)
{
    const Case cases[] = {
        // No element: one error, recovery reports the end of input, script reports it again.
        {"", {S, "error 1:1 unexpected end of file", "[START]", "EOF''", "[END]", "[START]", "EOF''", "[COMPLETED]"}},
        // A statement that ends at the end of input completes the parse twice.
        {"commit", {S, S, "[START]", "\"commit\"'commit'", "B56", "EOF''", "[COMPLETED]",
                    "[START]", "EOF''", "[COMPLETED]"}},
        {"commit;", {S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'", "[END]", S,
                     "[START]", "EOF''", "[COMPLETED]"}},
        {"ROLLBACK WORK", {S, S, "[START]", "\"rollback\"'ROLLBACK'", "WS' '", "\"work\"'WORK'", "B272",
                           "EOF''", "[COMPLETED]", "[START]", "EOF''", "[COMPLETED]"}},
        // The statement completes; statementEnd fails on the second WORK, which recovery
        // skips (and reports) up to the SEMICOLON.
        {"COMMIT WORK WORK;", {S, S, "[START]", "\"commit\"'COMMIT'", "WS' '", "\"work\"'WORK'", "B56",
                               "error 1:13 unexpected token: WORK", "WS' '", "\"work\"'WORK'", S,
                               "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"}},
        // An error, recovery, and the next statement parsed as usual.
        {"commit x; rollback", {S, S, "[START]", "\"commit\"'commit'", "error 1:8 unexpected token: x",
                                "WS' '", "ID'x'", S, "SEMICOLON';'", "[END]", S, "[START]", "WS' '",
                                "\"rollback\"'rollback'", "B272", "EOF''", "[COMPLETED]", "[START]",
                                "EOF''", "[COMPLETED]"}},
        // A lone SEMICOLON is a statement of its own.
        {"commit;;", {S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'", "[END]", S, S,
                      "[START]", "SEMICOLON';'", "[END]", S, "[START]", "EOF''", "[COMPLETED]"}},
        {";", {S, S, "[START]", "SEMICOLON';'", "[END]", S, "[START]", "EOF''", "[COMPLETED]"}},
        // Hidden tokens before a statement come after its start pseudo token; the comment's
        // breakdown event fires when the lexer reads it as lookahead.
        {"commit; -- c\n rollback", {S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'", "[END]",
                                     S, "B342", S, "[START]", "WS' '", "SL_COMMENT'-- c'", "WS'\n'", "WS' '",
                                     "\"rollback\"'rollback'", "B272", "EOF''", "[COMPLETED]", "[START]",
                                     "EOF''", "[COMPLETED]"}},
        // A script that is only a comment: it waits until the end of input is reported.
        {"/* c */", {S, "B343", "error 1:8 unexpected end of file", "[START]", "ML_COMMENT'/* c */'", "EOF''",
                     "[END]", "[START]", "EOF''", "[COMPLETED]"}},
        {"BEGIN DECLARE SECTION; END DECLARE SECTION;",
         {S, S, "[START]", "\"begin\"'BEGIN'", "WS' '", "\"declare\"'DECLARE'", "WS' '", "\"section\"'SECTION'",
          "B42", "SEMICOLON';'", "[END]", S, S, "[START]", "WS' '", "\"end\"'END'", "WS' '",
          "\"declare\"'DECLARE'", "WS' '", "\"section\"'SECTION'", "B198", "SEMICOLON';'", "[END]", S,
          "[START]", "EOF''", "[COMPLETED]"}},
        // The trial of BEGIN DECLARE holds, the rule then fails on the third word.
        {"begin declare x;", {S, S, "[START]", "\"begin\"'begin'", "WS' '", "\"declare\"'declare'",
                              "error 1:15 expecting \"section\", found 'x'", "WS' '", "ID'x'", S,
                              "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"}},
        // Any other BEGIN opens a compound statement; the error inside it leaves its
        // depth raised, so recovery runs past the semicolon to the end of input.
        {"begin x;", {S, S, "[START]", "\"begin\"'begin'", "[BLOCK_BEGIN]", "B346", "B347",
                      "error 1:7 expecting \"compound\", found 'x'", "WS' '", "ID'x'", "SEMICOLON';'",
                      "EOF''", "[END]", "[START]", "EOF''", "[COMPLETED]"}},
        {"end;", {S, S, "[START]", "\"end\"'end'", "error 1:4 expecting \"declare\", found ';'", S,
                  "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"}},
    };
    for (const db2::Dialect* dialect : allDialects())
        for (const Case& c : cases)
            expectEvents(*dialect, c);
}

TEST(StatementLoop, PseudoTokenTexts)
{
    // Version 6 leaves them empty; later versions name the end-of-parse and
    // statement-end pseudo tokens.
    const Events version6{S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'", "[END]", S,
                          "[START]", "EOF''", "[COMPLETED]"};
    const Events named{S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'",
                       "[END]'STATEMENT_PARSE_END_TOKEN_TYPE'", S, "[START]", "EOF''",
                       "[COMPLETED]'PARSER_COMPLETED_TOKEN_TYPE'"};
    EXPECT_EQ(parseEvents(db2::db26Dialect, "commit;"), version6);
    for (const db2::Dialect* dialect : {&db2::db271Dialect, &db2::db272Dialect, &db2::db28Dialect})
        EXPECT_EQ(parseEvents(*dialect, "commit;"), named) << dialect->version;
}

TEST(StatementLoop, PseudoTokensSitAtTheTokenScannedLast)
{
    const Events events = parseEvents(db2::db26Dialect, "commit ;\n", "", true);
    const Events expected{S, S, "[START]@1:1", "\"commit\"'commit'@1:1", "B56", "WS' '@1:7", "SEMICOLON';'@1:8",
                          "[END]@1:8", S, "[START]@2:1", "WS'\n'@1:9", "EOF''@2:1", "[COMPLETED]@2:1"};
    EXPECT_EQ(events, expected) << joinEvents(events);
}

// ---- Words that begin no statement ----

TEST(StatementLoop, UnknownWordPerDialect)
{
    // Versions 6 and 7.1 name the word; 7.2 and 8 let every word that can begin a
    // statement label into the dispatch, which fails on it.
    const Events named{S, S, "error 1:3 Unknown identifier : foo .Expecting a SQL keyword", S, "[START]",
                       "WS' '", "WS' '", "ID'foo'", "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"};
    const Events dispatched{S, S, "error 1:3 unexpected token: foo", "[START]", "WS' '", "WS' '", "ID'foo'", S,
                            "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"};
    EXPECT_EQ(parseEvents(db2::db26Dialect, "  foo;"), named);
    EXPECT_EQ(withoutPseudoTokenTexts(parseEvents(db2::db271Dialect, "  foo;")), named);
    EXPECT_EQ(withoutPseudoTokenTexts(parseEvents(db2::db272Dialect, "  foo;")), dispatched);
    EXPECT_EQ(withoutPseudoTokenTexts(parseEvents(db2::db28Dialect, "  foo;")), dispatched);

    // Numbers and operators begin no label either.
    for (const db2::Dialect* dialect : allDialects()) {
        const Events events = parseEvents(*dialect, "commit;\n  42 x;");
        EXPECT_EQ(events.at(9), "error 2:3 Unknown identifier : 42 .Expecting a SQL keyword")
            << dialect->version << "\n" << joinEvents(events);
        EXPECT_EQ(parseEvents(*dialect, "=").at(2), "error 1:1 Unknown identifier : = .Expecting a SQL keyword");
    }
}

TEST(StatementLoop, UnknownWordIsReportedWhereItBegins)
{
    // A string constant that spans lines, after a tab.
    const Events events = parseEvents(db2::db26Dialect, "\t'a\nbc' commit;");
    EXPECT_EQ(events.at(2), "error 1:9 Unknown identifier : 'a\nbc' .Expecting a SQL keyword")
        << joinEvents(events);
}

TEST(StatementLoop, SavepointBeginsAStatementFromVersion71)
{
    // Recovery reports the ID a, and delivery hands over the pending tokens up to the
    // first of that type: the unknown word alone, ahead of the suggestions.
    const Events version6{S, S, "error 1:1 Unknown identifier : savepoint .Expecting a SQL keyword",
                          "[START]", "ID'savepoint'", S, "WS' '", "ID'a'", "SEMICOLON';'", "[END]", "[START]",
                          "EOF''", "[COMPLETED]"};
    EXPECT_EQ(parseEvents(db2::db26Dialect, "savepoint a;"), version6);
    for (const db2::Dialect* dialect : {&db2::db271Dialect, &db2::db272Dialect, &db2::db28Dialect}) {
        const Events events = parseEvents(*dialect, "savepoint a;");
        EXPECT_EQ(events.at(2), "error 1:1 unexpected token: savepoint") << dialect->version;
        EXPECT_EQ(events.at(4), "\"savepoint\"'savepoint'") << dialect->version;
    }
}

TEST(StatementLoop, UnknownObjectKindsFailInTheDispatch)
{
    for (const db2::Dialect* dialect : allDialects()) {
        const Events events = withoutPseudoTokenTexts(parseEvents(*dialect, "CREATE FOO t;"));
        const Events expected{S, S, "[START]", "\"create\"'CREATE'", "error 1:8 unexpected token: FOO", "WS' '",
                              "ID'FOO'", "WS' '", "ID't'", S, "SEMICOLON';'", "[END]", "[START]",
                              "EOF''", "[COMPLETED]"};
        EXPECT_EQ(events, expected) << dialect->version << "\n" << joinEvents(events);
    }
}

// ---- Batch separators ----

TEST(StatementLoop, BatchSeparators)
{
    const Case cases[] = {
        {"commit\ngo\nrollback\ngo",
         {S, S, "[START]", "\"commit\"'commit'", "B56", "BATCH_SEPERATOR'\ngo\n'", "[BATCH_END]", S, S, "[START]",
          "\"rollback\"'rollback'", "B272", "BATCH_SEPERATOR_EOF'\ngo'", "[BATCH_END]", S, "[START]", "EOF''",
          "[COMPLETED]"}},
        // Further separator lines belong to the batch end before them: they open no
        // statement, so the next statement starts at its own first token.
        {"commit\ngo\n\nGO\nrollback",
         {S, S, "[START]", "\"commit\"'commit'", "B56", "BATCH_SEPERATOR'\ngo\n'", "[BATCH_END]", S,
          "BATCH_SEPERATOR'\nGO\n'", S, "[START]", "\"rollback\"'rollback'", "B272", "EOF''", "[COMPLETED]",
          "[START]", "EOF''", "[COMPLETED]"}},
        {"commit\ngo\n\ngo",
         {S, S, "[START]", "\"commit\"'commit'", "B56", "BATCH_SEPERATOR'\ngo\n'", "[BATCH_END]", S,
          "BATCH_SEPERATOR_EOF'\ngo'", "[START]", "EOF''", "[COMPLETED]"}},
        // A separator with no statement before it is a batch of its own.
        {"\ngo\ncommit",
         {S, S, "[START]", "BATCH_SEPERATOR'\ngo\n'", "[BATCH_END]", S, S, "[START]", "\"commit\"'commit'",
          "B56", "EOF''", "[COMPLETED]", "[START]", "EOF''", "[COMPLETED]"}},
        // A separator line right after a SEMICOLON belongs to that statement end.
        {"commit;\ngo\nrollback",
         {S, S, "[START]", "\"commit\"'commit'", "B56", "SEMICOLON';'", "[END]", S, "BATCH_SEPERATOR'\ngo\n'",
          S, "[START]", "\"rollback\"'rollback'", "B272", "EOF''", "[COMPLETED]", "[START]", "EOF''",
          "[COMPLETED]"}},
    };
    for (const db2::Dialect* dialect : allDialects())
        for (const Case& c : cases)
            expectEvents(*dialect, c, "go");
}

// ---- Token sequences the lexer never makes ----

const ScriptedToken commitToken{DB26CPPParserTokenTypes::LITERAL_commit, "commit"};
const ScriptedToken rollbackToken{DB26CPPParserTokenTypes::LITERAL_rollback, "rollback"};
const ScriptedToken semicolonToken{DB26CPPParserTokenTypes::SEMICOLON, ";"};

TEST(StatementLoop, BatchSeparatorAtEndMustBeFollowedByEndOfInput)
{
    ScriptedParse parse({commitToken, {DB26CPPParserTokenTypes::BATCH_SEPERATOR_EOF, "\ngo"}, rollbackToken});
    const Events expected{S, S, "[START]", "\"commit\"'commit'", "B56", "BATCH_SEPERATOR_EOF'\ngo'",
                          "error 1:3  LA(1) == EOF_ ", "\"rollback\"'rollback'", "EOF''", "[END]", "[START]",
                          "EOF''", "[COMPLETED]"};
    const Events events = parse.run();
    EXPECT_EQ(events, expected) << joinEvents(events);
}

TEST(StatementLoop, TokenStreamFailureIsReportedAndRecoveredFrom)
{
    // The request for the SEMICOLON after COMMIT fails once.
    ScriptedParse once({commitToken, semicolonToken, rollbackToken, semicolonToken});
    once.stream.failAt(1, false);
    const Events recovered{S, S, "[START]", "\"commit\"'commit'", "error 1:1 stream failed",
                           "\"rollback\"'rollback'", S, "SEMICOLON';'", "[END]", "[START]", "EOF''", "[COMPLETED]"};
    Events events = once.run();
    EXPECT_EQ(events, recovered) << joinEvents(events);

    // A stream that keeps failing: each of the three loop rules reports it and its
    // recovery reports it again, then the parse completes.
    ScriptedParse always({commitToken, semicolonToken});
    always.stream.failAt(1, true);
    const std::string failed = "error 1:1 stream failed";
    const Events gaveUp{S, S, "[START]", "\"commit\"'commit'", failed, failed, failed, failed, failed, failed,
                        "[COMPLETED]"};
    events = always.run();
    EXPECT_EQ(events, gaveUp) << joinEvents(events);
}

TEST(StatementLoop, TokenStreamFailureInsideATrialDoesNotEscape)
{
    // The trial of separatorOnly looks past the SEMICOLON for further separators.
    ScriptedParse parse({semicolonToken});
    parse.stream.failAt(1, false);
    const Events expected{S, S, "error 1:1 stream failed", "[START]", "SEMICOLON';'", "EOF''", "[END]",
                          "[START]", "EOF''", "[COMPLETED]"};
    Events events;
    ASSERT_NO_THROW(events = parse.run());
    EXPECT_EQ(events, expected) << joinEvents(events);
}

}  // namespace
