// Whatever the input, every dialect ends its parse normally, every byte of the script
// reaches the host once (in a token, or reported as an invalid character), byte offsets
// agree with the texts, and statements open and close in turn.

#include "CheckingHub.hpp"
#include "ProcessorScript.hpp"
#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

void checkAllDialects(const std::string& input, const std::string& label, const std::string& separator = "")
{
    for (const db2::Dialect* dialect : allDialects()) {
        CheckingHub hub(input);
        std::istringstream stream(input);
        ASSERT_NO_THROW(dialect->parse(stream, hub, separator)) << label << ", dialect " << dialect->version;
        hub.finish();
        EXPECT_EQ(hub.problem, "") << label << ", dialect " << dialect->version;
    }
}

TEST(Robustness, SmallOddInputs)
{
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"NUL bytes", std::string("commit\0;\0\0rollback", 18)},
        {"only NUL", std::string(5, '\0')},
        {"unterminated string", "commit 'abc"},
        {"unterminated delimited identifier", "commit \"abc"},
        {"unterminated comment", "commit /* abc"},
        {"unterminated comment after newline", "commit;\n/*"},
        {"lone quote", "'"},
        {"byte 255 inside", "commit\xff;\xffrollback"},
        {"separators only", ";;;\n\n;"},
        {"CR line ends", "commit\r\n;\r\nrollback\r"},
    };
    for (const auto& c : cases)
        checkAllDialects(c.second, c.first, "go");
}

TEST(Robustness, EveryByteValue)
{
    std::string ascending;
    for (int c = 0; c < 256; ++c)
        ascending += static_cast<char>(c);
    checkAllDialects(ascending, "bytes 0 to 255");
    checkAllDialects(ascending + ascending, "bytes 0 to 255 twice", "go");

    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        std::string shuffled = ascending + ascending + "commit; go\n;\n";
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        checkAllDialects(shuffled, "shuffled bytes, round " + std::to_string(round), "go");
    }
}

TEST(Robustness, LongStatementLine)
{
    std::string line;
    for (int i = 0; i < 300000; ++i)
        line += "commit ";
    checkAllDialects(line, "2 MB of commit on one line");
}

void checkOneDialect(const db2::Dialect& dialect, const std::string& input)
{
    CheckingHub hub(input);
    std::istringstream stream(input);
    ASSERT_NO_THROW(dialect.parse(stream, hub, ""));
    hub.finish();
    EXPECT_EQ(hub.problem, "");
    EXPECT_GT(hub.tokens, 0u);
}

// The big inputs run in one dialect each: the lexer rules that take them are shared.
TEST(Robustness, FiftyMegabyteIdentifier)
{
    checkOneDialect(db2::db28Dialect, std::string(50 * 1000 * 1000, 'x'));
}

TEST(Robustness, TenMegabyteComment)
{
    checkOneDialect(db2::db26Dialect, "/*" + std::string(10 * 1000 * 1000, 'c') + "*/ commit");
}

TEST(Robustness, PublicScripts)
{
    const std::filesystem::path corpus = "/work/shared/corpus";
    if (!std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no script corpus at " << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        checkAllDialects(text.str(), entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}

// A hub that throws from its n-th event, whichever event that is.
class ThrowingHub : public RecordingHub {
public:
    ThrowingHub(const db2::Dialect& dialect, int throwAt) : RecordingHub(dialect), throwAt(throwAt) {}
    void DeliverToken(antlr::RefToken& token) override { RecordingHub::DeliverToken(token), next(); }
    void Error(const std::string& text) override { RecordingHub::Error(text), next(); }
    void Error(int line, int column, const std::string& message) override
    {
        RecordingHub::Error(line, column, message), next();
    }
    void Error(int line, int column, const char& character) override
    {
        RecordingHub::Error(line, column, character), next();
    }
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        RecordingHub::DeliverSuggestion(text, first), next();
    }
    void ClearSuggestions() override { RecordingHub::ClearSuggestions(), next(); }
    void FireBreakdownEvent(long id) override { RecordingHub::FireBreakdownEvent(id), next(); }

    int calls = 0;

private:
    void next()
    {
        if (++calls == throwAt)
            throw std::runtime_error("hub failure");
    }
    int throwAt;
};

// Wherever it comes from (a token, an error and the recovery after it, a suggestion,
// a statement of a processor script), the exception leaves the parse at once and
// unchanged, and the next parse is a whole one.
TEST(Robustness, AnExceptionFromTheHubLeavesTheParseAtThatEvent)
{
    const std::string script = "select a from t where (b = 1); bogus ~ (;\ncommit work work;\nvalues 1";
    for (const bool processor : {false, true}) {
        db2::ScriptOptions options;
        options.processorScript = processor;
        const db2::Dialect& dialect = db2::db2115Dialect;
        ThrowingHub whole(dialect, 0);
        db2::parseScript(dialect, script, whole, options);
        ASSERT_GT(whole.calls, 20);
        for (int n = 1; n <= whole.calls; ++n) {
            ThrowingHub hub(dialect, n);
            std::string outcome = "no exception";
            try {
                db2::parseScript(dialect, script, hub, options);
            } catch (const std::runtime_error& e) {
                outcome = e.what();
            }
            EXPECT_EQ("hub failure", outcome) << (processor ? "processor script" : "plain") << ", event " << n;
            EXPECT_EQ(n, hub.calls) << "no event after the one that threw";
        }
        ThrowingHub again(dialect, 0);
        db2::parseScript(dialect, script, again, options);
        EXPECT_EQ(whole.events, again.events);
    }
}

}  // namespace
