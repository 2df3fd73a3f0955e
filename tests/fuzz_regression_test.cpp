// Inputs the fuzzer (fuzz/) found troublesome, each checked in every dialect and with
// every batch separator by the hub that checks tokens, offsets, pseudo tokens, errors
// and the parse's end.  Each case says what went wrong before it was fixed.

#include "CheckingHub.hpp"
#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

void checkEverywhere(const std::string& label, const std::string& script)
{
    for (const db2::Dialect* dialect : allDialects()) {
        for (const char* separator : {"", "go", ";", "@"}) {
            CheckingHub hub(script);
            std::istringstream stream(script);
            ASSERT_NO_THROW(dialect->parse(stream, hub, separator))
                << label << ", dialect " << dialect->version << ", separator \"" << separator << "\"";
            hub.finish();
            EXPECT_EQ(hub.problem, "") << label << ", dialect " << dialect->version << ", separator \""
                                       << separator << "\"";
        }
    }
}

std::string repeat(const std::string& text, std::size_t bytes)
{
    std::string out;
    while (out.size() < bytes)
        out += text;
    return out;
}

struct Case {
    const char* label;
    std::string script;
};

TEST(FuzzRegression, SmallInputs)
{
    const Case cases[] = {
        // An invalid character is reported as the case-folding lexer reads it.
        {"graphic string start without quote", "G'"},
        // A trial over the body of a compound statement met SQLSTATE's declaration, whose
        // length check read a token that only the rule's action takes: a null token.
        {"SQLSTATE declaration inside a trial",
         "BEGIN COMPOUND ATOMIC STATIC BEGIN COMPOUND ATOMIC STATIC COMMIT;\n"
         "CREATE PROCEDURE p () LANGUAGE SQL BEGIN DECLARE SQLSTATE CHARACTER(5); END;\n"
         "SELECT * FROM (T); END COMPOUND"},
    };
    for (const Case& c : cases)
        checkEverywhere(c.label, c.script);
}

// Each of these took time growing with the square of the input: 200 KB ran for
// minutes.
TEST(FuzzRegression, InputsOnceQuadratic)
{
    const Case cases[] = {
        // Every unclosed comment start scanned to the end of input.
        {"unclosed comment starts", repeat("/* a ", 200 * 1000)},
        {"unclosed comment starts in a query", repeat("SELECT /* LISTAGG(\xff\xff A_ ", 200 * 1000)},
    };
    for (const Case& c : cases)
        checkEverywhere(c.label, c.script);
}

}  // namespace
