// Positions handed to the host: for every token the host can take the token's text out
// of its own UTF-16 script at (position, length), and line and column are those of the
// token's first character (lines and columns from 1, tab stops every 8 columns).

#include "HostObjects.hpp"

#include <gtest/gtest.h>

namespace {

// Units the code page cannot hold reach the parser, and come back, as '?'.
bool sameUnit(char16_t host, char16_t token)
{
    if (host == token)
        return true;
    const bool latin1 = host < 0x100;
    const bool cp1252Special = host == u'€' || host == u'‘' || host == u'’' || host == u'…' || host == u'Ž';
    return token == u'?' && !latin1 && !cp1252Special;
}

struct LineColumn {
    long line = 1, column = 1;
};

// Line and column of `position` in the host's text, counted as the lexer counts them.
LineColumn lineColumnAt(const std::u16string& text, std::size_t position)
{
    LineColumn at;
    for (std::size_t i = 0; i < position; ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;  // CR LF is one line end; the LF ends the line
        if (c == u'\n' || c == u'\r')
            at.line++, at.column = 1;
        else if (c == u'\t')
            at.column = ((at.column - 1) / 8 + 1) * 8 + 1;
        else
            at.column++;
    }
    return at;
}

const std::u16string scripts[] = {
    u"commit\t;\trollback ;",
    u"\t\tcommit;\r\n-- note\r\n\t rollback;\r\n",
    u"commit ~ ;\r x`y ;\n rollback",
    u"commit ÿ; rollback;",
    u"-- é€中😀 ü\ncommit; /* ü\r\n 中 */ rollback",
    u"commit \x01\x7f; rollback ; -- \xd800 lone\n",
};

TEST(HostPositionsTest, PositionLengthLineAndColumnLocateEveryTokenInTheHostsText)
{
    for (const ParserClass& cls : parserClasses()) {
        for (const std::u16string& script : scripts) {
            SCOPED_TRACE(std::string(cls.name) + ": " + toUtf8(script));
            ComPtr<IVxSQLParser> parser = createParser(cls);
            ComPtr<HostTokenProcessor> tokens = make<HostTokenProcessor>();
            ASSERT_EQ(S_OK, parser->SetTokenProcessor(tokens.get()));
            ASSERT_EQ(S_OK, parser->ParseStream(Wide(script)));
            std::size_t covered = 0;
            for (const TokenRecord& t : tokens->tokens) {
                ASSERT_EQ(static_cast<long>(t.value.size()), t.length);
                // Pseudo tokens (type 0 and below; in the later dialects they carry
                // their names as text) and the end of input stand for no text.
                if (t.type <= 1)
                    continue;
                ASSERT_LE(static_cast<std::size_t>(t.position + t.length), script.size());
                for (long i = 0; i < t.length; ++i)
                    EXPECT_TRUE(sameUnit(script[t.position + i], t.value[i]))
                        << "token '" << toUtf8(t.value) << "' at " << t.position;
                const LineColumn at = lineColumnAt(script, t.position);
                EXPECT_EQ(at.line, t.line) << "token '" << toUtf8(t.value) << "'";
                EXPECT_EQ(at.column, t.column) << "token '" << toUtf8(t.value) << "'";
                covered += t.length;
            }
            EXPECT_GT(covered, script.size() / 2);
        }
    }
}

TEST(HostPositionsTest, TextOutsideTheCodePageComesBackAsOneQuestionMarkPerUnit)
{
    ComPtr<IVxSQLParser> parser = createParser(parserClasses()[0]);
    ComPtr<HostTokenProcessor> tokens = make<HostTokenProcessor>();
    ASSERT_EQ(S_OK, parser->SetTokenProcessor(tokens.get()));
    ASSERT_EQ(S_OK, parser->ParseStream(Wide(u"-- é€中😀\xdc00\ncommit")));
    ASSERT_GE(tokens->tokens.size(), 2u);
    EXPECT_EQ(u"-- é€????", tokens->tokens[1].value);
    EXPECT_EQ(u"commit", tokens->tokens[3].value);
    EXPECT_EQ(2, tokens->tokens[3].line);
    EXPECT_EQ(10, tokens->tokens[3].position);
}

}  // namespace
