// The hand-written scan of the common tokens against the generated rules: over the case
// files, a table of tricky inputs and random byte strings, each lexer of the five
// dialects gives the same tokens (type, text, line, column, offset), the same invalid
// characters and the same comment events with its scan on as with it off.

#include "DB2115CPPLexer.hpp"
#include "DB26CPPLexer.hpp"
#include "DB271CPPLexer.hpp"
#include "DB272CPPLexer.hpp"
#include "DB28CPPLexer.hpp"
#include "RecordingHub.hpp"
#include "ScriptInput.hpp"
#include "ScriptToken.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every event of lexing `text`, each token with its position and offset.
template <class Lexer>
std::vector<std::string> lexAll(const db2::Dialect& dialect, const std::string& text, const std::string& separator,
                                bool fast)
{
    RecordingHub hub(dialect, true);
    db2::ScriptInput input(text);
    Lexer lexer(input);
    lexer.setController(&hub);
    lexer.setBatchSeparator(separator);
    lexer.setFastScan(fast);
    for (;;) {
        antlr::RefToken token = lexer.nextToken();
        hub.DeliverToken(token);
        hub.events.back() += "+" + std::to_string(db2::tokenOffset(token));
        if (token->getType() == antlr::Token::EOF_TYPE)
            break;
    }
    return hub.events;
}

template <class Lexer>
void expectSameTokens(const db2::Dialect& dialect, const std::vector<std::string>& texts)
{
    for (const char* separator : {"", ";", "@", "!", "go"}) {
        for (const std::string& text : texts) {
            const std::vector<std::string> slow = lexAll<Lexer>(dialect, text, separator, false);
            const std::vector<std::string> fast = lexAll<Lexer>(dialect, text, separator, true);
            if (fast != slow) {
                ADD_FAILURE() << "dialect " << dialect.version << ", separator '" << separator << "', input '"
                              << text << "'\nrules:\n"
                              << joinEvents(slow) << "scan:\n"
                              << joinEvents(fast);
                return;
            }
        }
    }
}

void expectSameTokensInAllDialects(const std::vector<std::string>& texts)
{
    expectSameTokens<DB26CPPLexer>(db2::db26Dialect, texts);
    expectSameTokens<DB271CPPLexer>(db2::db271Dialect, texts);
    expectSameTokens<DB272CPPLexer>(db2::db272Dialect, texts);
    expectSameTokens<DB28CPPLexer>(db2::db28Dialect, texts);
    expectSameTokens<DB2115CPPLexer>(db2::db2115Dialect, texts);
}

const std::vector<std::string>& trickyInputs()
{
    using namespace std::string_literals;
    static const std::vector<std::string> inputs{
        // numbers and dots
        "1.e5", "1e", "1e+", "1e-x", "1E+7", "1.5e-3", ".5e3", "..5", "1..2", "1.2.3", "0.", ".", "a.b", "12ab",
        // strings, quoted names, hexadecimal and graphic strings
        "x'ab'", "X'", "x'0g'", "'it''s'", "''''", "'a", "'a\r\nb\rc\nd'", "'\t'x", "\"a\"\"b\"", "\"a", "\"\"",
        "n'x'", "G'y'", "gx'00'", "bx'0 1'", "ux'aa'", "u&'a''b'", "U&\"x\"", "a'b'", "ab&c", "u&", "bx",
        // comments
        "--", "-- a", "--a\r\nb", "-\t-", "a--\tb\tc\nd", "/*", "/* a", "/**/", "/***/", "/*/", "/* *\n/ */x",
        "/* a\r\n\tb */c", "/*/*/*", "a/b", "/ *",
        // words
        "not volatile", "NOT\n\tVolatile", "not", "nota", "not  volatiles", "notvolatile", "sysibm.systables",
        "sys#a", "SYS_x#y", "sysx'ab'", "sy", "#", "##a", "a#b_1", "_a", "select", "SeLeCt", "current_timestamp",
        "selects",
        // operators
        "<>", "<=", ">=", "<", ">", "^=", "^<", "^>", "^", "!=", "!<", "!>", "!", "=>", "=", "= >", "{}", "a{b}",
        ",()*+|&$%@:;?[]\\_", "~`",
        // blanks and line ends, separators on their own lines
        "\t", "a\tb\t\tc", "\f", "\r", "\n", "\r\n", "\n\r", "a\n;\nb", "a\n;", "a\r\n  @  \r\nb", "a\n@", "x\n!\ny",
        "a\ngo\nb", "a\n GO ", "a\n;;\nb",
        // bytes outside the language
        "a\0b"s, "'\0'"s, "\0"s, "\xff", "a\xff" "b", "caf\xc3\xa9", "'\xc3\xa9'", "\"\xe2\x82\xac\"", "\x80",
    };
    return inputs;
}

// The scripts of the case files, whole: to the lexer every file is text.
std::vector<std::string> caseFiles()
{
    std::vector<std::string> texts;
    for (const char* dirName : {DB2_CASES_DIR, DB2_DIALECT_SCRIPTS_DIR, DB2_PROCESSOR_SCRIPTS_DIR}) {
        std::vector<std::string> names;
        if (DIR* dir = opendir(dirName)) {
            while (const dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.')
                    names.push_back(std::string(dirName) + "/" + entry->d_name);
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::ifstream in(name, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    return texts;
}

// Short strings over the bytes that decide between tokens, and now and then any byte.
std::vector<std::string> randomInputs(unsigned seed, int count)
{
    static const std::string alphabet = "aAeEgGnNsSxXuUbBtTyYoOvV019#_'\"-/*.+<>=^!&@;{}() \t\f\r\n\r\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> inputs;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += percent(random) < 5 ? static_cast<char>(anyByte(random)) : alphabet[pick(random)];
        inputs.push_back(text);
    }
    return inputs;
}

TEST(LexerFastScan, TrickyInputs)
{
    expectSameTokensInAllDialects(trickyInputs());
}

TEST(LexerFastScan, CaseFiles)
{
    const std::vector<std::string> texts = caseFiles();
    ASSERT_GT(texts.size(), 50u);
    expectSameTokensInAllDialects(texts);
}

TEST(LexerFastScan, RandomBytes)
{
    expectSameTokensInAllDialects(randomInputs(20261214, 4000));
}

// The scan takes the common tokens itself (a scan that left everything to the rules
// would pass the comparisons above), and leaves the rare ones alone, the input unmoved.
TEST(LexerFastScan, TakesTheCommonTokens)
{
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"select", true}, {"abc_1#", true}, {"sysibm", true}, {"12.5e3", true}, {".5", true}, {".", true},
        {" ", true},      {"\t", true},     {"\n", true},     {"'a''b'", true}, {"\"a\"", true}, {"-- c", true},
        {"/* c */", true}, {"<=", true},    {";", true},      {"{", true},      {"not x", true}, {"=>", true},
        {"x'00'", false}, {"n'a'", false},  {"'open", false}, {"/* open", false}, {"not volatile", false},
        {"~", false},     {"", false},      {"\n;\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        db2::ScriptInput input(c.text);
        DB2115CPPLexer lexer(input);
        const antlr::RefToken token(lexer.scanCommon<DB2115CPPLexer>());
        EXPECT_EQ(token.get() != nullptr, c.taken);
        if (!c.taken)
            EXPECT_EQ(input.position(), 0u);
    }
}

}  // namespace
