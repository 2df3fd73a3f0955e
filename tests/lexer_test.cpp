// The lexers: which rule each first character chooses, words and keywords, numbers,
// quoted forms, operators, characters that start no token, and the end of input.
// Layout (whitespace, positions, comments, batch separators) is in lexer_layout_test.cpp.

#include "DB26CPPLexer.hpp"
#include "DB271CPPLexer.hpp"
#include "DB272CPPLexer.hpp"
#include "DB28CPPLexer.hpp"
#include "LexerCases.hpp"

#include "FlatBitSet.hpp"

#include <antlr/Token.hpp>

#include <sstream>
#include <thread>
#include <vector>

namespace {

// Each case pairs an input with its expected tokens, each shown as a type name followed by the
// quoted text. "invalid L:C c" is the report for a character that starts no token, and its column
// is zero-based, so a lone ~ at the start reads 1:0. Only tab, line feed, form feed, carriage
// return and space are whitespace, so \v is reported.
TEST(Lexer, DispatchOnFirstCharacters)
{
    // x and g become prefixes only when a quote follows them: "xa" and "ga" are plain words. The
    // entries B342 and B343 come before the tokens of the two comment forms.
    expectCasesInAllDialects({
        {"\t", {"WS'\t'"}},
        {"\n", {"WS'\n'"}},
        {"\f", {"WS'\f'"}},
        {"\r", {"WS'\r'"}},
        {" ", {"WS' '"}},
        {"\"a\"", {"DELIM_ID'\"a\"'"}},
        {"'a'", {"LITERAL''a''"}},
        {".", {"DOT'.'"}},
        {".5", {"DECIMAL'.5'"}},
        {"7", {"INTEGER'7'"}},
        {"x'0a'", {"HEXADECIMAL'x'0a''"}},
        {"xa", {"ID'xa'"}},
        {"g'a'", {"GRAPHICSTRING'g'a''"}},
        {"n'a'", {"GRAPHICSTRING'n'a''"}},
        {"ga", {"ID'ga'"}},
        {"--", {"B342", "SL_COMMENT'--'"}},
        {"/**/", {"B343", "ML_COMMENT'/**/'"}},
        {"#a", {"ID'#a'"}},
        {"a", {"ID'a'"}},
        {"Z", {"ID'Z'"}},
        {"~", {"invalid 1:0 ~"}},
        {"\v", {"invalid 1:0 \v"}},
    });
}

TEST(Lexer, QuotedFormsStartInAnyLetterCase)
{
    // The token text keeps the prefix letter as it was written.
    expectCasesInAllDialects({
        {"X'AB'", {"HEXADECIMAL'X'AB''"}},
        {"G'a'", {"GRAPHICSTRING'G'a''"}},
        {"N'a'", {"GRAPHICSTRING'N'a''"}},
    });
}

// ---- Words ----

TEST(Lexer, KeywordsInAnyLetterCase)
{
    // A keyword's type is its lower-case spelling in quotes, while its text keeps the letters as
    // written. "selects" is an ID because a keyword has to match the whole word. The two spaces
    // give two WS tokens, one per character.
    expectCasesInAllDialects({
        {"select", {"\"select\"'select'"}},
        {"Select", {"\"select\"'Select'"}},
        {"SELECT  x", {"\"select\"'SELECT'", "WS' '", "WS' '", "ID'x'"}},
        {"sElEcT", {"\"select\"'sElEcT'"}},
        {"current_timestamp", {"\"current_timestamp\"'current_timestamp'"}},
        {"HOLD", {"\"hold\"'HOLD'"}},
        {"go", {"\"go\"'go'"}},
        {"selects", {"ID'selects'"}},
    });
}

TEST(Lexer, WordShapes)
{
    // # can start a word and continue one ("##", "a#b_1"), but _ cannot start one, so "_a" is
    // UNDERSCORE then ID. $ and @ end a word. end-exec is not one token, because the minus splits
    // it.
    expectCasesInAllDialects({
        {"a#b_1", {"ID'a#b_1'"}},
        {"##", {"ID'##'"}},
        {"_a", {"UNDERSCORE'_'", "ID'a'"}},
        {"1a", {"INTEGER'1'", "ID'a'"}},
        {"a$b", {"ID'a'", "DOLLAR'$'", "ID'b'"}},
        {"a@b", {"ID'a'", "AT_SIGN'@'", "ID'b'"}},
        {"end-exec", {"\"end\"'end'", "MINUS'-'", "ID'exec'"}},
        {"END-EXEC", {"\"end\"'END'", "MINUS'-'", "ID'EXEC'"}},
    });
}

TEST(Lexer, SysWords)
{
    // sysibm, syscat, sysfun, sysstat and system are keywords, and any other word that begins with
    // sys is a SYS_ID. Unlike a plain word, a SYS_ID stops at #, so "sysx#a" is SYS_ID'sysx' then
    // ID'#a'. "mysys" and "sy" do not begin with the whole prefix, so they are plain IDs.
    expectCasesInAllDialects({
        {"sysibm", {"\"sysibm\"'sysibm'"}},
        {"SYSIBM", {"\"sysibm\"'SYSIBM'"}},
        {"SysCat", {"\"syscat\"'SysCat'"}},
        {"sysfun", {"\"sysfun\"'sysfun'"}},
        {"sysstat", {"\"sysstat\"'sysstat'"}},
        {"sysdummy1", {"SYS_ID'sysdummy1'"}},
        {"SYS_X", {"SYS_ID'SYS_X'"}},
        {"sys", {"SYS_ID'sys'"}},
        {"sysx#a", {"SYS_ID'sysx'", "ID'#a'"}},
        {"system", {"\"system\"'system'"}},
        {"mysys", {"ID'mysys'"}},
        {"sy", {"ID'sy'"}},
    });
}

TEST(Lexer, NotVolatile)
{
    expectCasesInAllDialects({
        {"not volatile", {"NOT_VOLATILE_TOKEN'not volatile'"}},
        {"not  volatile", {"NOT_VOLATILE_TOKEN'not  volatile'"}},
        {"NOT Volatile", {"NOT_VOLATILE_TOKEN'NOT Volatile'"}},
        {"not\r\n\t\fvolatile", {"NOT_VOLATILE_TOKEN'not\r\n\t\fvolatile'"}},
        {"not volatilex", {"NOT_VOLATILE_TOKEN'not volatile'", "ID'x'"}},
        {"notvolatile", {"ID'notvolatile'"}},
        {"nothing", {"ID'nothing'"}},
        {"not", {"\"not\"'not'"}},
        {"not vol", {"\"not\"'not'", "WS' '", "ID'vol'"}},
        {"not -- c\nvolatile", {"\"not\"'not'", "WS' '", "B342", "SL_COMMENT'-- c'", "WS'\n'",
                                "\"volatile\"'volatile'"}},
    });
    // The line ends inside the token are counted.
    expectCasesInAllDialects({{"not\nvolatile x", {"NOT_VOLATILE_TOKEN'not\nvolatile'@1:1", "WS' '@2:9",
                                                   "ID'x'@2:10", "EOF''@2:11"}}},
                             "", true);
}

// ---- Numbers ----

TEST(Lexer, Numbers)
{
    // A trailing dot still makes a DECIMAL ("12."). An exponent needs digits after e, with an
    // optional sign between; without them the lexer keeps only the number before e, so "1e+" is
    // INTEGER'1', ID'e', PLUS. A number that starts with a dot takes no exponent (".5e3"), and a
    // second dot starts a new number: "1.2.3" is 1.2 then .3. "0x1F" is not read as a hexadecimal
    // integer, and leading zeros stay inside the INTEGER.
    expectCasesInAllDialects({
        {"123", {"INTEGER'123'"}},
        {"12.34", {"DECIMAL'12.34'"}},
        {"12.", {"DECIMAL'12.'"}},
        {".38", {"DECIMAL'.38'"}},
        {"1E+5", {"FLOAT'1E+5'"}},
        {"1e-5", {"FLOAT'1e-5'"}},
        {"15e3", {"FLOAT'15e3'"}},
        {"1.5e3", {"FLOAT'1.5e3'"}},
        {"1.5E-03", {"FLOAT'1.5E-03'"}},
        {"1.e3", {"FLOAT'1.e3'"}},
        {".5e3", {"DECIMAL'.5'", "ID'e3'"}},
        {"1e", {"INTEGER'1'", "ID'e'"}},
        {"1e+", {"INTEGER'1'", "ID'e'", "PLUS'+'"}},
        {"1e-x", {"INTEGER'1'", "ID'e'", "MINUS'-'", "ID'x'"}},
        {"1.5e", {"DECIMAL'1.5'", "ID'e'"}},
        {"1.e", {"DECIMAL'1.'", "ID'e'"}},
        {"1.2.3", {"DECIMAL'1.2'", "DECIMAL'.3'"}},
        {"1..38", {"DECIMAL'1.'", "DECIMAL'.38'"}},
        {"..", {"DOT'.'", "DOT'.'"}},
        {"-1", {"MINUS'-'", "INTEGER'1'"}},
        {"+1.5", {"PLUS'+'", "DECIMAL'1.5'"}},
        {"t.1", {"ID't'", "DECIMAL'.1'"}},
        {"a.b", {"ID'a'", "DOT'.'", "ID'b'"}},
        {"a.*", {"ID'a'", "DOT'.'", "STAR'*'"}},
        {"0x1F", {"INTEGER'0'", "ID'x1F'"}},
        {"007", {"INTEGER'007'"}},
        {"12e", {"INTEGER'12'", "ID'e'"}},
        {"12.e+", {"DECIMAL'12.'", "ID'e'", "PLUS'+'"}},
        {"1e5.5", {"FLOAT'1e5'", "DECIMAL'.5'"}},
        {"1.5e3.2", {"FLOAT'1.5e3'", "DECIMAL'.2'"}},
        {"1e1e1", {"FLOAT'1e1'", "ID'e1'"}},
        {"1ee1", {"INTEGER'1'", "ID'ee1'"}},
        {"1.5.e1", {"DECIMAL'1.5'", "DOT'.'", "ID'e1'"}},
    });
}

// ---- Quoted forms ----

TEST(Lexer, DelimitedIdentifiersAndLiterals)
{
    // In both forms a doubled quote stands for one quote, and the other kind of quote is plain
    // text. Line ends, comment markers and high bytes are kept. In "'a''" the '' is an escape, so
    // the string never closes: the first quote is reported, a becomes a word, and the trailing ''
    // is an empty literal. With positions on, \r\n counts as one line end, so x lands at 3:4.
    expectCasesInAllDialects({
        {"\"Mixed Case\"", {"DELIM_ID'\"Mixed Case\"'"}},
        {"\"a\"\"b\"", {"DELIM_ID'\"a\"\"b\"'"}},
        {"\"\"", {"DELIM_ID'\"\"'"}},
        {"\"\"\"\"", {"DELIM_ID'\"\"\"\"'"}},
        {"\"a'b\"", {"DELIM_ID'\"a'b\"'"}},
        {"\"a\r\nb\rc\"", {"DELIM_ID'\"a\r\nb\rc\"'"}},
        {"'It''s'", {"LITERAL''It''s''"}},
        {"''", {"LITERAL''''"}},
        {"''''", {"LITERAL''''''"}},
        {"'a\"b'", {"LITERAL''a\"b''"}},
        {"'a\nb'", {"LITERAL''a\nb''"}},
        {"'a''", {"invalid 1:0 '", "ID'a'", "LITERAL''''"}},
        {"'-- /*'", {"LITERAL''-- /*''"}},
        {"'\xe9\xff'", {"LITERAL''\xe9\xff''"}},
    });
    // Line ends inside are counted.
    expectCasesInAllDialects({{"\"a\nb\" 'c\r\nd' x", {"DELIM_ID'\"a\nb\"'@1:1", "WS' '@2:3", "LITERAL''c\r\nd''@2:4",
                                                       "WS' '@3:3", "ID'x'@3:4", "EOF''@3:5"}}},
                             "", true);
}

TEST(Lexer, GraphicStrings)
{
    // A graphic string ends at its first closing quote and does not read '' as an escape. So
    // "g'it''s'" is g'it' followed by the literal 's'.
    expectCasesInAllDialects({
        {"g'it''s'", {"GRAPHICSTRING'g'it''", "LITERAL''s''"}},
        {"g''", {"GRAPHICSTRING'g'''"}},
        {"n'a\nb'", {"GRAPHICSTRING'n'a\nb''"}},
        {"G'\"'", {"GRAPHICSTRING'G'\"''"}},
    });
}

TEST(Lexer, Hexadecimals)
{
    // Hexadecimal strings take any number of digits in either case, including none or an odd
    // count.
    expectCasesInAllDialects({
        {"x''", {"HEXADECIMAL'x'''"}},
        {"x'0123456789abcdefABCDEF'", {"HEXADECIMAL'x'0123456789abcdefABCDEF''"}},
        {"x'abc'", {"HEXADECIMAL'x'abc''"}},
        // A character other than a hex digit: the x is reported (in lower case) and
        // the rest is scanned anew.
        {"x'0G'", {"invalid 1:0 x", "LITERAL''0G''"}},
        {"X'0G'", {"invalid 1:0 x", "LITERAL''0G''"}},
        {"x'0 1'", {"invalid 1:0 x", "LITERAL''0 1''"}},
    });
    // Token positions are one-based but report columns are zero-based. The X in "ab X'0G' z" is at
    // column 4 and is reported at 1:3. The tab in "a\n\tx'g'" moves x to column 9, reported at
    // 2:8.
    expectCasesInAllDialects({{"ab X'0G' z", {"ID'ab'@1:1", "WS' '@1:3", "invalid 1:3 x", "LITERAL''0G''@1:5",
                                              "WS' '@1:9", "ID'z'@1:10", "EOF''@1:11"}},
                              {"a\n\tx'g'", {"ID'a'@1:1", "WS'\n'@1:2", "WS'\t'@2:1", "invalid 2:8 x",
                                            "LITERAL''g''@2:10", "EOF''@2:13"}}},
                             "", true);
}

// A token that cannot be completed: its first character is reported and skipped, and
// everything after it is scanned anew.
TEST(Lexer, UnterminatedTokens)
{
    expectCasesInAllDialects({
        {"'abc", {"invalid 1:0 '", "ID'abc'"}},
        {"\"abc", {"invalid 1:0 \"", "ID'abc'"}},
        {"g'abc", {"invalid 1:0 g", "invalid 1:1 '", "ID'abc'"}},
        {"x'12", {"invalid 1:0 x", "invalid 1:1 '", "INTEGER'12'"}},
        {"/* a", {"invalid 1:0 /", "STAR'*'", "WS' '", "ID'a'"}},
        {"/*a*", {"invalid 1:0 /", "STAR'*'", "ID'a'", "STAR'*'"}},
        {"/*/", {"invalid 1:0 /", "STAR'*'", "SLASH'/'"}},
    });
    // Once the first character is reported, the rest of the failed token lexes as ordinary tokens
    // with their own positions. "\r\n" is one WS token, and the tab moves y to column 9.
    expectCasesInAllDialects(
        {{"a 'b\nz\n  d", {"ID'a'@1:1", "WS' '@1:2", "invalid 1:2 '", "ID'b'@1:4", "WS'\n'@1:5", "ID'z'@2:1",
                           "WS'\n'@2:2", "WS' '@3:1", "WS' '@3:2", "ID'd'@3:3", "EOF''@3:4"}},
         {"/* a\nb", {"invalid 1:0 /", "STAR'*'@1:2", "WS' '@1:3", "ID'a'@1:4", "WS'\n'@1:5", "ID'b'@2:1",
                      "EOF''@2:2"}},
         {"\"x\r\n\ty", {"invalid 1:0 \"", "ID'x'@1:2", "WS'\r\n'@1:3", "WS'\t'@2:1", "ID'y'@2:9", "EOF''@2:10"}}},
        "", true);
}

// ---- Operators and punctuation ----

TEST(Lexer, Operators)
{
    expectCasesInAllDialects({
        {",", {"COMMA','"}},        {"(", {"LPAREN'('"}},       {")", {"RPAREN')'"}},
        {"*", {"STAR'*'"}},         {"+", {"PLUS'+'"}},         {"-", {"MINUS'-'"}},
        {"/", {"SLASH'/'"}},        {"|", {"VERTBAR'|'"}},      {"&", {"AND_SIGN'&'"}},
        {"$", {"DOLLAR'$'"}},       {"%", {"PERCENT'%'"}},      {"@", {"AT_SIGN'@'"}},
        {":", {"COLON':'"}},        {";", {"SEMICOLON';'"}},    {"=", {"EQUAL'='"}},
        {"?", {"QUESTION'?'"}},     {"[", {"LBRACKET'['"}},     {"]", {"RBRACKET']'"}},
        {"\\", {"BACKSLASH'\\'"}},  {"_", {"UNDERSCORE'_'"}},   {"^", {"CARET'^'"}},
        {"!", {"EXCLAMATION'!'"}},  {"<", {"LESS'<'"}},         {">", {"GREATER'>'"}},
        {"<>", {"NOTEQUAL'<>'"}},   {"<=", {"LE'<='"}},         {">=", {"GE'>='"}},
        {"^=", {"CAROT_NOTEQUAL'^='"}},   {"^<", {"CAROT_NOTLT'^<'"}},   {"^>", {"CAROT_NOTGT'^>'"}},
        {"!=", {"EXCLAIM_NOTEQUAL'!='"}}, {"!<", {"EXCLAIM_NOTLT'!<'"}}, {"!>", {"EXCLAIM_NOTGT'!>'"}},
    });
}

TEST(Lexer, OperatorSequences)
{
    // Two-character operators are taken greedily from the left and never across whitespace: "<<="
    // is LESS then LE, "<>=" is NOTEQUAL then EQUAL, and "^ =" stays two tokens. These dialects
    // have no single token for || or =>.
    expectCasesInAllDialects({
        {"< >", {"LESS'<'", "WS' '", "GREATER'>'"}},
        {"||", {"VERTBAR'|'", "VERTBAR'|'"}},
        {"<>=", {"NOTEQUAL'<>'", "EQUAL'='"}},
        {"<<=", {"LESS'<'", "LE'<='"}},
        {"=>", {"EQUAL'='", "GREATER'>'"}},
        {"!!=", {"EXCLAMATION'!'", "EXCLAIM_NOTEQUAL'!='"}},
        {"^ =", {"CARET'^'", "WS' '", "EQUAL'='"}},
        {"-/", {"MINUS'-'", "SLASH'/'"}},
        {"a-b", {"ID'a'", "MINUS'-'", "ID'b'"}},
        {"a/b", {"ID'a'", "SLASH'/'", "ID'b'"}},
        {"(a,b);", {"LPAREN'('", "ID'a'", "COMMA','", "ID'b'", "RPAREN')'", "SEMICOLON';'"}},
    });
}

// ---- Characters that start no token ----

TEST(Lexer, InvalidCharacters)
{
    // Each bad character gives one report, and lexing resumes right after it. In "\t~" the tab
    // advances to zero-based column 8, so ~ is reported at 1:8.
    expectCasesInAllDialects({
        {"a ~ b", {"ID'a'", "WS' '", "invalid 1:2 ~", "WS' '", "ID'b'"}},
        {"`", {"invalid 1:0 `"}},
        {"ab~cd", {"ID'ab'", "invalid 1:2 ~", "ID'cd'"}},
        {"~~", {"invalid 1:0 ~", "invalid 1:1 ~"}},
        {"a\n  ~", {"ID'a'", "WS'\n'", "WS' '", "WS' '", "invalid 2:2 ~"}},
        {"\t~", {"WS'\t'", "invalid 1:8 ~"}},
    });
}

TEST(Lexer, EveryByteThatStartsNoTokenIsReported)
{
    // The list holds the control bytes other than 9, 10, 12 and 13, which lex as whitespace, then
    // ~ and `, then every byte from 127 to 254. Byte 255 has its own test below.
    std::vector<int> codes;
    for (int c = 0; c <= 8; ++c)
        codes.push_back(c);
    codes.push_back(11);
    for (int c = 14; c <= 31; ++c)
        codes.push_back(c);
    codes.push_back('~');
    codes.push_back('`');
    // These bytes go through static_cast<char>, so where char is signed they are negative.
    // Stopping at 254 leaves out 255.
    for (int c = 127; c <= 254; ++c)
        codes.push_back(c);
    // Each byte sits between a and b, so every case expects the same shape: a at 1:1, the report
    // at zero-based column 1, b at 1:3 and EOF at 1:4.
    for (const db2::Dialect* dialect : allDialects())
        for (int code : codes) {
            const std::string character(1, static_cast<char>(code));
            SCOPED_TRACE(std::string(dialect->version) + " code " + std::to_string(code));
            EXPECT_EQ(lexed(*dialect, "a" + character + "b", "", true),
                      (std::vector<std::string>{"ID'a'@1:1", "invalid 1:1 " + character, "ID'b'@1:3", "EOF''@1:4"}));
        }
}

// Code 255 reads as the end-of-input code in the report's signed character, so it is
// skipped without a report; it still takes a column.
TEST(Lexer, ByteFFIsSkippedSilently)
{
    // The literal is split into "a\xff" "b" so that b is not read as another hex digit of the
    // escape.
    expectCasesInAllDialects({{"a\xff" "b", {"ID'a'@1:1", "ID'b'@1:3", "EOF''@1:4"}},
                              {"\xff", {"EOF''@1:2"}}},
                             "", true);
}

TEST(Lexer, BracesAreTokensFromVersion71)
{
    // Version 6 has no brace tokens, so each brace is reported, at columns 0 and 2.
    expectCases(db2::db26Dialect, {{"{a}", {"invalid 1:0 {", "ID'a'", "invalid 1:2 }"}}});
    for (const db2::Dialect* dialect : {&db2::db271Dialect, &db2::db272Dialect, &db2::db28Dialect})
        expectCases(*dialect, {{"{a}", {"LEFT_CURLY'{'", "ID'a'", "RIGHT_CURLY'}'"}}});
}

// Version 11.5 reads BX, GX and UX before a quote as hexadecimal strings, U& before a
// quote as a string, and => as one token; the earlier versions read words, an
// ampersand and two operators there.  Without the quote the letters stay a word; a
// string that is no hexadecimal one loses its letters as X'0G' does.
TEST(Lexer, StringPrefixesAndArrowOf115)
{
    // 'BX'0A 0b'' shows that the 11.5 hexadecimal form allows a space between digits. In "bx'0g'"
    // both prefix letters are reported before the literal.
    expectCases(db2::db2115Dialect,
                {{"bx'00ff'", {"HEXADECIMAL'bx'00ff''"}},
                 {"BX'0A 0b'", {"HEXADECIMAL'BX'0A 0b''"}},
                 {"gx'0041'", {"HEXADECIMAL'gx'0041''"}},
                 {"Ux''", {"HEXADECIMAL'Ux'''"}},
                 {"u&'it''s'", {"LITERAL'u&'it''s''"}},
                 {"U&'a\nb'", {"LITERAL'U&'a\nb''"}},
                 {"bx", {"ID'bx'"}},
                 {"bxy'a'", {"ID'bxy'", "LITERAL''a''"}},
                 {"ax'0'", {"ID'ax'", "LITERAL''0''"}},
                 {"u&x", {"ID'u'", "AND_SIGN'&'", "ID'x'"}},
                 {"p=>1", {"ID'p'", "ARROW'=>'", "INTEGER'1'"}},
                 {"= >", {"EQUAL'='", "WS' '", "GREATER'>'"}},
                 {"bx'0g'", {"invalid 1:0 b", "invalid 1:1 x", "LITERAL''0g''"}}});
    // Version 8 reads the same inputs as a word, an ampersand and two operators.
    expectCases(db2::db28Dialect,
                {{"bx'00'", {"ID'bx'", "LITERAL''00''"}},
                 {"u&'a'", {"ID'u'", "AND_SIGN'&'", "LITERAL''a''"}},
                 {"p=>1", {"ID'p'", "EQUAL'='", "GREATER'>'", "INTEGER'1'"}}});
}

// ---- Type numbers above 629 ----

struct DialectTypes {
    const db2::Dialect& dialect;
    // These are the expected type numbers, listed in the order that the script in
    // TypeNumbersPerDialect yields the tokens.
    int ws, slComment, mlComment, dollar, atSign, percent, andSign, exclamation, underscore, caret, backslash;
    int leftCurly, rightCurly;  // 0: not a token of the dialect
    int associate;              // the type of the word `associate`
};

// Rows follow the field order. In version 6, associate has 598, which SharedTypeNumbers shows is
// the type of the plain word x, so there associate is an ordinary ID.
const DialectTypes dialectTypes[] = {
    {db2::db26Dialect, 637, 638, 639, 640, 641, 644, 645, 647, 648, 649, 650, 0, 0, 598},
    {db2::db271Dialect, 725, 726, 727, 728, 729, 732, 733, 735, 736, 737, 738, 716, 717, 630},
    {db2::db272Dialect, 759, 760, 761, 762, 763, 766, 767, 769, 770, 771, 772, 751, 752, 630},
    {db2::db28Dialect, 851, 852, 853, 854, 855, 858, 859, 861, 862, 863, 864, 843, 844, 630},
};

// Returns each token's raw type number in order, ending with EOF_TYPE. Comparing numbers rather
// than names pins down the numbering each dialect uses.
std::vector<int> typesOf(const db2::Dialect& dialect, const std::string& script)
{
    RecordingHub hub(dialect);
    std::istringstream input(script);
    // The callback passes every token to the hub, and the types are then read from hub.tokens.
    dialect.lex(input, hub, "", [&hub](antlr::RefToken& token) { hub.DeliverToken(token); });
    std::vector<int> types;
    for (const antlr::RefToken& token : hub.tokens)
        types.push_back(token->getType());
    return types;
}

TEST(Lexer, TypeNumbersPerDialect)
{
    for (const DialectTypes& d : dialectTypes) {
        SCOPED_TRACE(d.dialect.version);
        // The newline after -- lexes as its own WS, which is why d.ws appears twice. The
        // punctuation runs together, so each character is a one-character token.
        EXPECT_EQ(typesOf(d.dialect, " --\n/**/$@%&!_^\\associate"),
                  (std::vector<int>{d.ws, d.slComment, d.ws, d.mlComment, d.dollar, d.atSign, d.percent, d.andSign,
                                    d.exclamation, d.underscore, d.caret, d.backslash, d.associate,
                                    antlr::Token::EOF_TYPE}));
        // A zero leftCurly, as in version 6, skips the brace check.
        if (d.leftCurly != 0)
            EXPECT_EQ(typesOf(d.dialect, "{}"), (std::vector<int>{d.leftCurly, d.rightCurly, antlr::Token::EOF_TYPE}));
    }
}

TEST(Lexer, SharedTypeNumbers)
{
    for (const db2::Dialect* dialect : allDialects()) {
        SCOPED_TRACE(dialect->version);
        // Each number matches one token in order: 194 for 1.e1, 585 for every comma, 195 for 1.,
        // 196 for 1, 197 for sysx, 198 for not volatile, 580 for ;, 591 for '', 598 for x, 599 for
        // "", 161 for select, and 588 and 589 for the parentheses. The values are the same in all
        // four dialects.
        EXPECT_EQ(typesOf(*dialect, "1.e1,1.,1,sysx,not volatile;'',x,\"\",select()"),
                  (std::vector<int>{194, 585, 195, 585, 196, 585, 197, 585, 198, 580, 591, 585, 598, 585, 599, 585,
                                    161, 588, 589, antlr::Token::EOF_TYPE}));
    }
}

// ---- End of input ----

TEST(Lexer, EmptyInputGivesOneEndOfInputToken)
{
    // With positions on, the EOF token is listed too, and empty input yields exactly that one
    // token, at 1:1.
    expectCasesInAllDialects({{"", {"EOF''@1:1"}}}, "", true);
}

// Drives a generated lexer class through nextToken alone. After the only word, every further call
// returns another EOF, each at column 2, just past a.
template <class Lexer>
void expectEndOfInputRepeats()
{
    std::istringstream input("a");
    Lexer lexer(input);
    EXPECT_EQ(lexer.nextToken()->getType(), Lexer::ID);
    for (int i = 0; i < 3; ++i) {
        const antlr::RefToken token = lexer.nextToken();
        EXPECT_EQ(token->getType(), antlr::Token::EOF_TYPE);
        EXPECT_EQ(token->getColumn(), 2);
    }
}

// A lexer on its own, before the driver wires it: no hub to report to, and the separator
// is ";" until one is set.
template <class Lexer>
void expectUnwiredDefaults()
{
    // The ~ yields no token. The line ends around ; yield no WS tokens, so the separator takes its
    // whole line. The newline after the comment is WS.
    std::istringstream input("a\n;\n~--c\n/**/");
    Lexer lexer(input);
    std::vector<int> types;
    // The loop stops at EOF, so EOF is not among the collected types.
    for (antlr::RefToken token = lexer.nextToken(); token->getType() != antlr::Token::EOF_TYPE;
         token = lexer.nextToken())
        types.push_back(token->getType());
    EXPECT_EQ(types, (std::vector<int>{Lexer::ID, Lexer::BATCH_SEPERATOR, Lexer::SL_COMMENT, Lexer::WS,
                                       Lexer::ML_COMMENT}));
}

TEST(Lexer, UnwiredDefaults)
{
    expectUnwiredDefaults<DB26CPPLexer>();
    expectUnwiredDefaults<DB271CPPLexer>();
    expectUnwiredDefaults<DB272CPPLexer>();
    expectUnwiredDefaults<DB28CPPLexer>();
}

TEST(Lexer, EndOfInputRepeats)
{
    expectEndOfInputRepeats<DB26CPPLexer>();
    expectEndOfInputRepeats<DB271CPPLexer>();
    expectEndOfInputRepeats<DB272CPPLexer>();
    expectEndOfInputRepeats<DB28CPPLexer>();
}

}  // namespace

// The generated sets answer membership from their words; the runtime's copy, which a
// lexer error carries, is made on first use, once, even when threads ask together.
TEST(Lexer, FlatSetsAndTheirRuntimeCopiesAgree)
{
    // The checks at the end show that each word holds 32 members: the first word supplies 0, 2 and
    // 31, and the second word supplies 32.
    static const unsigned long words[] = {0x80000005UL, 0x1UL};
    const db2::FlatBitSet set(words, 2);
    // There is one slot per thread, and each slot keeps the address of the runtime set that thread
    // received.
    std::vector<const antlr::BitSet*> seen(4);
    std::vector<std::thread> threads;
    // Each thread asks the set for its runtime copy at the same moment, so they race on the first
    // request.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &static_cast<const antlr::BitSet&>(set); });
    for (auto& thread : threads)
        thread.join();
    // The same address from every thread means only one copy was built.
    for (const antlr::BitSet* copy : seen)
        EXPECT_EQ(copy, seen.front());
    // Elements up to 80 go past the 64 that two words cover, so both sets must also agree outside
    // the range.
    for (unsigned int element = 0; element < 80; ++element)
        EXPECT_EQ(set.member(element), seen.front()->member(element)) << element;
    EXPECT_TRUE(set.member(0) && set.member(2) && set.member(31) && set.member(32));
    // 64 lies outside the two words and is not a member.
    EXPECT_FALSE(set.member(1) || set.member(33) || set.member(64));
}
