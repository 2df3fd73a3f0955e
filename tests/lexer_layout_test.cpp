// The lexers' layout tokens: whitespace one character (or one CR LF) per token, line and
// column counting, comments with their breakdown events, batch separators, and token
// offsets that stay right after tokens that could not be completed.

#include "LexerCases.hpp"
#include "ScriptToken.hpp"

#include <sstream>

namespace {

// ---- Whitespace and positions ----

TEST(LexerLayout, WhitespaceIsOneCharacterPerToken)
{
    expectCasesInAllDialects({
        {"a  b", {"ID'a'", "WS' '", "WS' '", "ID'b'"}},
        {"\t\f ", {"WS'\t'", "WS'\f'", "WS' '"}},
        {"\r\n", {"WS'\r\n'"}},
        {"\n\r", {"WS'\n'", "WS'\r'"}},
        {"\r\r\n\n", {"WS'\r'", "WS'\r\n'", "WS'\n'"}},
    });
}

TEST(LexerLayout, LinesAndColumns)
{
    expectCasesInAllDialects(
        {
            {"SELECT  x", {"\"select\"'SELECT'@1:1", "WS' '@1:7", "WS' '@1:8", "ID'x'@1:9", "EOF''@1:10"}},
            {"a\r\nb", {"ID'a'@1:1", "WS'\r\n'@1:2", "ID'b'@2:1", "EOF''@2:2"}},
            {"a\rb", {"ID'a'@1:1", "WS'\r'@1:2", "ID'b'@2:1", "EOF''@2:2"}},
            {"a\n\nb", {"ID'a'@1:1", "WS'\n'@1:2", "WS'\n'@2:1", "ID'b'@3:1", "EOF''@3:2"}},
            {"\fx", {"WS'\f'@1:1", "ID'x'@1:2", "EOF''@1:3"}},
            // Tab stops every 8 columns, columns counted from 1.
            {"\tx", {"WS'\t'@1:1", "ID'x'@1:9", "EOF''@1:10"}},
            {"ab\tx", {"ID'ab'@1:1", "WS'\t'@1:3", "ID'x'@1:9", "EOF''@1:10"}},
            {"abcdefg\tx", {"ID'abcdefg'@1:1", "WS'\t'@1:8", "ID'x'@1:9", "EOF''@1:10"}},
            {"abcdefgh\tx", {"ID'abcdefgh'@1:1", "WS'\t'@1:9", "ID'x'@1:17", "EOF''@1:18"}},
            {"a\t\tb", {"ID'a'@1:1", "WS'\t'@1:2", "WS'\t'@1:9", "ID'b'@1:17", "EOF''@1:18"}},
            {"'a\tb' z", {"LITERAL''a\tb''@1:1", "WS' '@1:11", "ID'z'@1:12", "EOF''@1:13"}},
        },
        "", true);
}

// ---- Comments ----

TEST(LexerLayout, Comments)
{
    expectCasesInAllDialects({
        {"-- note", {"B342", "SL_COMMENT'-- note'"}},
        {"--a\r\nb", {"B342", "SL_COMMENT'--a'", "WS'\r\n'", "ID'b'"}},
        {"--a\rb", {"B342", "SL_COMMENT'--a'", "WS'\r'", "ID'b'"}},
        {"-- /* x", {"B342", "SL_COMMENT'-- /* x'"}},
        {"---", {"B342", "SL_COMMENT'---'"}},
        {"- -", {"MINUS'-'", "WS' '", "MINUS'-'"}},
        {"/* a */b", {"B343", "ML_COMMENT'/* a */'", "ID'b'"}},
        {"/***/", {"B343", "ML_COMMENT'/***/'"}},
        {"/* -- */", {"B343", "ML_COMMENT'/* -- */'"}},
        {"/* a\r\n* b\r */", {"B343", "ML_COMMENT'/* a\r\n* b\r */'"}},
        // Comments do not nest.
        {"/* /* */ */", {"B343", "ML_COMMENT'/* /* */'", "WS' '", "STAR'*'", "SLASH'/'"}},
        // Unterminated: no event, the slash is reported and the rest scanned anew.
        {"/* a", {"invalid 1:0 /", "STAR'*'", "WS' '", "ID'a'"}},
    });
    expectCasesInAllDialects({{"-- a\nb", {"B342", "SL_COMMENT'-- a'@1:1", "WS'\n'@1:5", "ID'b'@2:1", "EOF''@2:2"}},
                              {"/* a\nb */ z",
                               {"B343", "ML_COMMENT'/* a\nb */'@1:1", "WS' '@2:5", "ID'z'@2:6", "EOF''@2:7"}},
                              // Later unterminated comments fail like the first, lines intact.
                              {"/* a\n/* b /*",
                               {"invalid 1:0 /", "STAR'*'@1:2", "WS' '@1:3", "ID'a'@1:4", "WS'\n'@1:5",
                                "invalid 2:0 /", "STAR'*'@2:2", "WS' '@2:3", "ID'b'@2:4", "WS' '@2:5",
                                "invalid 2:5 /", "STAR'*'@2:7", "EOF''@2:8"}}},
                             "", true);
}

// ---- Batch separators ----

TEST(LexerLayout, BatchSeparatorLines)
{
    expectCasesInAllDialects(
        {
            {"a\ngo\nb", {"ID'a'", "BATCH_SEPERATOR'\ngo\n'", "ID'b'"}},
            {"a\nGO\nb", {"ID'a'", "BATCH_SEPERATOR'\nGO\n'", "ID'b'"}},
            {"a\ngO\nb", {"ID'a'", "BATCH_SEPERATOR'\ngO\n'", "ID'b'"}},
            {"a\n  Go\t \nb", {"ID'a'", "BATCH_SEPERATOR'\n  Go\t \n'", "ID'b'"}},
            {"a\n\fgo \f\nb", {"ID'a'", "BATCH_SEPERATOR'\n\fgo \f\n'", "ID'b'"}},
            {"a\r\ngo\r\nb", {"ID'a'", "BATCH_SEPERATOR'\r\ngo\r\n'", "ID'b'"}},
            {"a\rgo\rb", {"ID'a'", "BATCH_SEPERATOR'\rgo\r'", "ID'b'"}},
            {"a\ngo\r", {"ID'a'", "BATCH_SEPERATOR'\ngo\r'"}},
            {"a\n\ngo\nb", {"ID'a'", "WS'\n'", "BATCH_SEPERATOR'\ngo\n'", "ID'b'"}},
            {"a\r\n\r\n go\r\nb", {"ID'a'", "WS'\r\n'", "BATCH_SEPERATOR'\r\n go\r\n'", "ID'b'"}},
            {"a\n \n go", {"ID'a'", "WS'\n'", "WS' '", "BATCH_SEPERATOR_EOF'\n go'"}},
            // At the end of input, only blanks and tabs may follow.
            {"a\ngo", {"ID'a'", "BATCH_SEPERATOR_EOF'\ngo'"}},
            {"a\n go \t", {"ID'a'", "BATCH_SEPERATOR_EOF'\n go \t'"}},
            {"a\n\fgo", {"ID'a'", "BATCH_SEPERATOR_EOF'\n\fgo'"}},
            {"a\ngo\f", {"ID'a'", "WS'\n'", "\"go\"'go'", "WS'\f'"}},
            {"a\ngo \f", {"ID'a'", "WS'\n'", "\"go\"'go'", "WS' '", "WS'\f'"}},
            // Not alone on its line, or no unconsumed line end before it.
            {"go\nb", {"\"go\"'go'", "WS'\n'", "ID'b'"}},
            {"  go\nb", {"WS' '", "WS' '", "\"go\"'go'", "WS'\n'", "ID'b'"}},
            {"x GO\nb", {"ID'x'", "WS' '", "\"go\"'GO'", "WS'\n'", "ID'b'"}},
            {"a\ngo x\nb", {"ID'a'", "WS'\n'", "\"go\"'go'", "WS' '", "ID'x'", "WS'\n'", "ID'b'"}},
            {"a\nGOX\nb", {"ID'a'", "WS'\n'", "ID'GOX'", "WS'\n'", "ID'b'"}},
            {"a\ng o\n", {"ID'a'", "WS'\n'", "\"g\"'g'", "WS' '", "ID'o'", "WS'\n'"}},
            {"a\ng", {"ID'a'", "WS'\n'", "\"g\"'g'"}},
            {"a\n--go\nb", {"ID'a'", "WS'\n'", "B342", "SL_COMMENT'--go'", "WS'\n'", "ID'b'"}},
            // The first separator line takes the line end before the second.
            {"a\ngo\ngo\nb", {"ID'a'", "BATCH_SEPERATOR'\ngo\n'", "\"go\"'go'", "WS'\n'", "ID'b'"}},
            {"a\ngo\n\ngo\nb", {"ID'a'", "BATCH_SEPERATOR'\ngo\n'", "BATCH_SEPERATOR'\ngo\n'", "ID'b'"}},
        },
        "GO");
}

TEST(LexerLayout, BatchSeparatorLinesAreCounted)
{
    expectCasesInAllDialects(
        {
            {"select 1\ngo\nselect 2",
             {"\"select\"'select'@1:1", "WS' '@1:7", "INTEGER'1'@1:8", "BATCH_SEPERATOR'\ngo\n'@1:9",
              "\"select\"'select'@3:1", "WS' '@3:7", "INTEGER'2'@3:8", "EOF''@3:9"}},
            {"a\r\n go \r\nb", {"ID'a'@1:1", "BATCH_SEPERATOR'\r\n go \r\n'@1:2", "ID'b'@3:1", "EOF''@3:2"}},
            {"a\n\tgo\t", {"ID'a'@1:1", "BATCH_SEPERATOR_EOF'\n\tgo\t'@1:2", "EOF''@2:17"}},
        },
        "go", true);
}

TEST(LexerLayout, BatchSeparatorLengths)
{
    const std::vector<LexCase> oneCharacter{
        {"a;\n;\nb", {"ID'a'", "SEMICOLON';'", "BATCH_SEPERATOR'\n;\n'", "ID'b'"}},
        {"a\n ; ", {"ID'a'", "BATCH_SEPERATOR_EOF'\n ; '"}},
        {"a\n;x\n", {"ID'a'", "WS'\n'", "SEMICOLON';'", "ID'x'", "WS'\n'"}},
    };
    expectCasesInAllDialects(oneCharacter, ";");
    expectCasesInAllDialects({{"a\ng\nb", {"ID'a'", "BATCH_SEPERATOR'\ng\n'", "ID'b'"}},
                              {"a\nG", {"ID'a'", "BATCH_SEPERATOR_EOF'\nG'"}},
                              {"a\ngo\nb", {"ID'a'", "WS'\n'", "\"go\"'go'", "WS'\n'", "ID'b'"}}},
                             "g");
    // No separator, or one of three or more characters, never matches.
    expectCasesInAllDialects({{"a\n;\nb", {"ID'a'", "WS'\n'", "SEMICOLON';'", "WS'\n'", "ID'b'"}},
                              {"a\n;", {"ID'a'", "WS'\n'", "SEMICOLON';'"}}},
                             "");
    expectCasesInAllDialects({{"a\nabc\nb", {"ID'a'", "WS'\n'", "ID'abc'", "WS'\n'", "ID'b'"}},
                              {"a\nabc", {"ID'a'", "WS'\n'", "ID'abc'"}},
                              {"a\na\nb", {"ID'a'", "WS'\n'", "ID'a'", "WS'\n'", "ID'b'"}}},
                             "abc");
}

// ---- Token offsets ----

struct Lexed {
    std::vector<antlr::RefToken> tokens;
    std::vector<std::string> events;
};

Lexed lexTokens(const db2::Dialect& dialect, const std::string& script, const std::string& separator = "")
{
    RecordingHub hub(dialect);
    std::istringstream input(script);
    dialect.lex(input, hub, separator, [&hub](antlr::RefToken& token) { hub.DeliverToken(token); });
    return {hub.tokens, hub.events};
}

TEST(LexerLayout, OffsetsAfterATokenThatCouldNotBeCompleted)
{
    for (const db2::Dialect* dialect : allDialects()) {
        SCOPED_TRACE(dialect->version);
        const Lexed lexed = lexTokens(*dialect, "a 'b\nz\n  d");
        std::vector<std::size_t> offsets;
        for (const antlr::RefToken& token : lexed.tokens)
            offsets.push_back(db2::tokenOffset(token));
        EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

// Every token's text stands in the script at its offset, whatever went wrong before it.
TEST(LexerLayout, OffsetsPointAtTheTokenText)
{
    const char* const scripts[] = {
        "SELECT  x\r\nFROM t -- c\n/* m\n */ go",
        "a 'b\nc\n  d \"e\r\nf",
        "x'0G' g'ab /* un\nterminated",
        "a\ngo\nb\ngo\ngo\n  go  ",
        "not \n volatile 1..38 1e+ a\xff~b",
        "\"a\"\"b\" 'c''d' g'it''s'",
    };
    for (const db2::Dialect* dialect : allDialects())
        for (const char* script : scripts) {
            SCOPED_TRACE(std::string(dialect->version) + " '" + script + "'");
            const std::string text(script);
            const Lexed lexed = lexTokens(*dialect, text, "go");
            std::size_t next = 0;
            for (const antlr::RefToken& token : lexed.tokens) {
                const std::size_t offset = db2::tokenOffset(token);
                EXPECT_GE(offset, next) << token->getText();
                EXPECT_EQ(text.substr(offset, token->getText().size()), token->getText());
                next = offset + token->getText().size();
            }
            ASSERT_FALSE(lexed.tokens.empty());
            EXPECT_EQ(db2::tokenOffset(lexed.tokens.back()), text.size());
        }
}

}  // namespace
