// What the statement loop's case file (tests/cases/statement_loop.cases) cannot show:
// the pseudo tokens' texts and positions, and token sequences the lexer never makes.

#include "ParenAnswers.hpp"
#include "RecordingHub.hpp"
#include "ScriptedTokens.hpp"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;

const std::string S = "S[select |insert |update |delete |with |values ]";

// ---- Statement loop of every dialect ----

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

// ---- Answers kept per parenthesis ----

TEST(ParenAnswers, FoundByOffsetInEitherOrder)
{
    struct Case {
        std::vector<std::size_t> offsets;  // registered in this order, answer true for odd offsets
        std::size_t asked;
        int expected;  // -1: no answer
    };
    const Case cases[] = {
        {{3, 7, 12, 40}, 3, 1},  {{3, 7, 12, 40}, 12, 0}, {{3, 7, 12, 40}, 40, 0},
        {{3, 7, 12, 40}, 8, -1}, {{3, 7, 12, 40}, 0, -1}, {{3, 7, 12, 40}, 41, -1},
        {{}, 3, -1},
        // Out of order (tokens without offsets): searched from the latest back.
        {{9, 2, 5}, 2, 0},       {{9, 2, 5}, 9, 1},       {{9, 2, 5}, 4, -1},
    };
    db2::ParenAnswers answers;
    for (const Case& c : cases) {
        answers.clear();
        for (std::size_t offset : c.offsets)
            answers.set(answers.add(offset), offset % 2 == 1);
        const bool* found = answers.find(c.asked);
        EXPECT_EQ(found ? int(*found) : -1, c.expected) << "asked " << c.asked;
    }
    // The latest registration of an offset given twice is the one found.
    answers.clear();
    answers.set(answers.add(4), true);
    answers.set(answers.add(4), false);
    ASSERT_NE(answers.find(4), nullptr);
    EXPECT_FALSE(*answers.find(4));
    answers.clear();
    EXPECT_EQ(answers.find(4), nullptr);
}

}  // namespace
