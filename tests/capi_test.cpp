// The C interface's edge cases; tests/install/consumer.c runs its main paths against the
// installed library.
#include "db2parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Result = std::unique_ptr<db2parse_result, decltype(&db2parse_free_result)>;

Result parse(const std::string& text, db2parse_options options)
{
    return Result(db2parse_parse(text.data(), text.size(), &options), db2parse_free_result);
}

db2parse_options defaults()
{
    db2parse_options options;
    db2parse_options_init(&options);
    return options;
}

TEST(CApi, LexerOnlyGivesTokensAndInvalidCharacters)
{
    const std::string text = "select ~ 1\n";
    Result result(db2parse_lex(text.data(), text.size(), nullptr), db2parse_free_result);
    ASSERT_EQ(result->failure, nullptr);
    EXPECT_EQ(result->statement_count, 0u);
    ASSERT_EQ(result->error_count, 1u);
    // Columns count from 1 in every error, the lexer's own included.
    EXPECT_EQ(result->errors[0].line, 1);
    EXPECT_EQ(result->errors[0].column, 8);
    EXPECT_EQ(result->errors[0].offset, 7u);
    EXPECT_EQ(std::string(result->errors[0].message), "invalid character '~'");
    std::string joined;
    for (std::size_t i = 0; i < result->token_count; ++i)
        joined += text.substr(result->tokens[i].offset, result->tokens[i].length);
    EXPECT_EQ(joined, "select  1\n");  // every byte but the invalid one, no end-of-input token
}

TEST(CApi, EmptyAndNullTextParse)
{
    Result empty(db2parse_parse(nullptr, 0, nullptr), db2parse_free_result);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->failure, nullptr);
    EXPECT_EQ(empty->statement_count, 0u);
    // The same as an empty text: the parser's own report of an empty script.
    Result same = parse("", defaults());
    ASSERT_EQ(same->error_count, empty->error_count);
    for (std::size_t i = 0; i < same->error_count; ++i)
        EXPECT_STREQ(same->errors[i].message, empty->errors[i].message);
    EXPECT_STREQ(empty->dialect, db2parse_default_dialect());
    db2parse_free_result(nullptr);
}

TEST(CApi, OptionsAreChecked)
{
    db2parse_options options = defaults();
    options.terminator = "ab";
    Result result = parse("values 1ab", options);
    ASSERT_NE(result->failure, nullptr);
    EXPECT_EQ(std::string(result->failure).find("invalid terminator \"ab\""), 0u);
    EXPECT_EQ(result->statement_count, 0u);
    EXPECT_EQ(result->statements, nullptr);
}

TEST(CApi, BatchSeparatorEndsStatements)
{
    db2parse_options options = defaults();
    options.batch_separator = "GO";
    options.flags = DB2PARSE_WITH_EVENTS;
    Result result = parse("values 1\nGO\nvalues 2\n", options);
    ASSERT_EQ(result->failure, nullptr);
    EXPECT_EQ(result->error_count, 0u);
    ASSERT_EQ(result->statement_count, 2u);
    EXPECT_EQ(result->statements[1].first_line, 3);
    EXPECT_NE(std::string(result->events_json).find("BATCH_END_TOKEN_TYPE"), std::string::npos);
    EXPECT_EQ(result->tokens, nullptr);
}

TEST(CApi, NulBytesAndPositionlessLinesStayInRange)
{
    // A NUL inside the text is a character like any other, and an error's offset never
    // points past the text.
    const std::string text("select\0 1 from", 14);
    Result result = parse(text, defaults());
    ASSERT_EQ(result->failure, nullptr);
    ASSERT_GE(result->error_count, 1u);
    for (std::size_t i = 0; i < result->error_count; ++i)
        EXPECT_LE(result->errors[i].offset, text.size());
}

}  // namespace
