// The token numbering of the four dialects: counts, sample numbers, and agreement
// between the generated lexers and parsers and the names tables.

#include "DB26CPPLexer.hpp"
#include "DB26CPPParser.hpp"
#include "DB271CPPLexer.hpp"
#include "DB271CPPParser.hpp"
#include "DB272CPPLexer.hpp"
#include "DB272CPPParser.hpp"
#include "DB28CPPLexer.hpp"
#include "DB28CPPParser.hpp"
#include "Dialects.hpp"

#include <antlr/TokenBuffer.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

struct Counts {
    const db2::Dialect& dialect;
    int numTokens;
    int keywords;
    int ws;
};

const Counts counts[] = {
    {db2::db26Dialect, 651, 582, 637},
    {db2::db271Dialect, 740, 668, 725},
    {db2::db272Dialect, 774, 702, 759},
    {db2::db28Dialect, 866, 794, 851},
};

int typeOf(const db2::Vocabulary& vocabulary, const std::string& name)
{
    for (int type = 0; type < vocabulary.numTokens; ++type)
        if (name == vocabulary.tokenNames[type])
            return type;
    return -1;
}

TEST(Vocabulary, CountsPerDialect)
{
    for (const Counts& c : counts) {
        SCOPED_TRACE(c.dialect.version);
        EXPECT_EQ(c.dialect.vocabulary.numTokens, c.numTokens);
        EXPECT_EQ(c.dialect.vocabulary.keywordCount, c.keywords);
        EXPECT_EQ(c.dialect.vocabulary.tokenNames[c.numTokens], nullptr);
        EXPECT_EQ(c.dialect.wsType, c.ws);
        EXPECT_EQ(c.dialect.slCommentType, c.ws + 1);
        EXPECT_EQ(c.dialect.mlCommentType, c.ws + 2);
    }
}

TEST(Vocabulary, SampleNumbers)
{
    struct Row {
        const db2::Dialect& dialect;
        const char* name;
        int type;
    };
    const Row rows[] = {
        {db2::db26Dialect, "<0>", 0},
        {db2::db26Dialect, "EOF", 1},
        {db2::db26Dialect, "NULL_TREE_LOOKAHEAD", 3},
        {db2::db26Dialect, "\"acquire\"", 4},
        {db2::db26Dialect, "\"select\"", 161},
        {db2::db26Dialect, "\"end-exec\"", 61},
        {db2::db26Dialect, "\"else\"", 62},
        {db2::db26Dialect, "\"yes\"", 575},
        {db2::db26Dialect, "FLOAT", 194},
        {db2::db26Dialect, "NOT_VOLATILE_TOKEN", 198},
        {db2::db26Dialect, "\"abs\"", 199},
        {db2::db26Dialect, "\"sysstat\"", 579},
        {db2::db26Dialect, "SEMICOLON", 580},
        {db2::db26Dialect, "ID", 598},
        {db2::db26Dialect, "NUMBER", 629},
        {db2::db26Dialect, "INVALID_CHARACTER", 630},
        {db2::db26Dialect, "BACKSLASH", 650},
        {db2::db271Dialect, "\"associate\"", 630},
        {db2::db271Dialect, "\"savepoint\"", 702},
        {db2::db271Dialect, "\"predicates\"", 715},
        {db2::db271Dialect, "LEFT_CURLY", 716},
        {db2::db271Dialect, "INVALID_CHARACTER", 718},
        {db2::db271Dialect, "BOGUS", 739},
        {db2::db272Dialect, "\"savepoint\"", 702},
        {db2::db272Dialect, "\"column_delimiter\"", 716},
        {db2::db272Dialect, "\"validate_data_file\"", 749},
        {db2::db272Dialect, "INVALID_CHARACTER", 750},
        {db2::db272Dialect, "LEFT_CURLY", 751},
        {db2::db28Dialect, "\"savepoint\"", 702},
        {db2::db28Dialect, "\"admin\"", 750},
        {db2::db28Dialect, "\"xmlelement\"", 841},
        {db2::db28Dialect, "INVALID_CHARACTER", 842},
        {db2::db28Dialect, "LEFT_CURLY", 842 + 1},
        {db2::db28Dialect, "BOGUS", 865},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dialect.version) + " " + row.name);
        EXPECT_EQ(typeOf(row.dialect.vocabulary, row.name), row.type);
    }
    EXPECT_EQ(typeOf(db2::db26Dialect.vocabulary, "LEFT_CURLY"), -1);
    EXPECT_EQ(typeOf(db2::db26Dialect.vocabulary, "\"associate\""), -1);
}

TEST(Vocabulary, SharedTypesAgreeAcrossDialects)
{
    for (const Counts& c : counts)
        for (int type = 0; type < 630; ++type)
            ASSERT_STREQ(c.dialect.vocabulary.tokenNames[type], db2::db26Dialect.vocabulary.tokenNames[type])
                << c.dialect.version << " type " << type;
}

// The generated lexer and parser of each dialect number and name their types exactly as
// the names table does, and the lexer knows every keyword.
template <class Lexer, class Parser>
void expectGeneratedTablesMatch(const Counts& c)
{
    SCOPED_TRACE(c.dialect.version);
    std::istringstream input("");
    Lexer lexer(input);
    EXPECT_EQ(static_cast<int>(lexer.keywordCount()), c.keywords);
    antlr::TokenBuffer buffer(lexer);
    Parser parser(buffer);
    ASSERT_EQ(parser.getNumTokens(), c.numTokens);
    const char* const* names = parser.getTokenNames();
    for (int type = 0; type < c.numTokens; ++type)
        ASSERT_STREQ(names[type], c.dialect.vocabulary.tokenNames[type]) << "type " << type;
    EXPECT_EQ(parser.getTokenName(c.numTokens), nullptr);
}

TEST(Vocabulary, GeneratedTablesMatch)
{
    expectGeneratedTablesMatch<DB26CPPLexer, DB26CPPParser>(counts[0]);
    expectGeneratedTablesMatch<DB271CPPLexer, DB271CPPParser>(counts[1]);
    expectGeneratedTablesMatch<DB272CPPLexer, DB272CPPParser>(counts[2]);
    expectGeneratedTablesMatch<DB28CPPLexer, DB28CPPParser>(counts[3]);
}

}  // namespace
