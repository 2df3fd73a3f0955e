// Deeply nested input: what a real script nests parses; what nests deeper than the
// stack allows is one syntax error, in bounded time, and the next statement parses.

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Keeps only errors and breakdown events: deep scripts have many tokens.
class OutcomeHub : public ParserEventController {
public:
    void Error(const std::string& text) override { events.push_back("error " + text); }
    void Error(int, int, const std::string& message) override { events.push_back("error " + message); }
    void Error(int, int, const char&) override { events.push_back("invalid"); }
    void FireBreakdownEvent(long id) override
    {
        if (id != 276)  // one per select item: too many to list here
            events.push_back("B" + std::to_string(id));
    }
    std::vector<std::string> events;
};

std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct Shape {
    const char* name;
    std::string (*make)(int depth);
};

const Shape shapes[] = {
    {"arithmetic", [](int n) { return "SELECT " + repeat("(1+", n) + "1" + repeat(")", n) + " FROM T"; }},
    {"conditions", [](int n) { return "SELECT 1 FROM T WHERE " + repeat("(1=1 AND ", n) + "1=1" + repeat(")", n); }},
    {"negations", [](int n) { return "SELECT 1 FROM T WHERE " + repeat("NOT (", n) + "1=1" + repeat(")", n); }},
    {"subqueries", [](int n) {
         return "SELECT 1 FROM T WHERE C IN " + repeat("(SELECT C FROM T WHERE C IN ", n) + "(1)" + repeat(")", n);
     }},
    {"table references", [](int n) { return "SELECT 1 FROM " + repeat("(SELECT 1 FROM ", n) + "T" + repeat(") AS X", n); }},
    {"function calls", [](int n) { return "SELECT " + repeat("ABS(", n) + "1" + repeat(")", n) + " FROM T"; }},
    {"case expressions", [](int n) {
         return "SELECT " + repeat("CASE WHEN 1=1 THEN ", n) + "1" + repeat(" END", n) + " FROM T";
     }},
    {"scalar subqueries", [](int n) { return "SELECT " + repeat("(SELECT ", n) + "1" + repeat(" FROM T)", n) + " FROM T"; }},
    {"fullselects", [](int n) { return repeat("(", n) + "SELECT 1 FROM T" + repeat(")", n); }},
    {"unclosed parentheses", [](int n) { return "SELECT " + repeat("(", n); }},
};

std::vector<std::string> outcome(const db2::Dialect& dialect, const std::string& script)
{
    OutcomeHub hub;
    std::istringstream input(script);
    dialect.parse(input, hub, "");
    return hub.events;
}

TEST(Nesting, RealisticDepthsParse)
{
    for (const Shape& shape : shapes) {
        if (std::string(shape.name) == "unclosed parentheses")
            continue;
        SCOPED_TRACE(shape.name);
        const std::vector<std::string> events = outcome(db2::db28Dialect, shape.make(100) + ";\n");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "B278") << joinEvents(events);
        for (const std::string& event : events)
            EXPECT_NE(event.compare(0, 5, "error"), 0) << event;
    }
}

TEST(Nesting, TooDeepIsOneErrorAndTheNextStatementParses)
{
    for (const db2::Dialect* dialect : allDialects()) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(dialect->version) + " " + shape.name);
            const std::vector<std::string> events = outcome(*dialect, shape.make(20000) + ";\ncommit;\n");
            const std::vector<std::string> expected{"error statement nested too deeply", "B56"};
            // A statement may fire breakdown events before it fails; none after.
            ASSERT_GE(events.size(), 2u) << joinEvents(events);
            EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), expected) << joinEvents(events);
        }
    }
}

// A body may not hold a compound statement, so they nest only by mistake; nested past
// the stack they are still one error.  Their depth carries recovery to the next batch.
TEST(Nesting, CompoundStatementsTooDeepAreOneError)
{
    const std::string script = repeat("BEGIN COMPOUND ATOMIC STATIC ", 20000) + "COMMIT;" +
                               repeat(" END COMPOUND;", 20000) + "\ngo\ncommit;\n";
    for (const db2::Dialect* dialect : allDialects()) {
        SCOPED_TRACE(dialect->version);
        OutcomeHub hub;
        std::istringstream input(script);
        dialect->parse(input, hub, "go");
        const std::vector<std::string> expected{"B346", "B347", "error statement nested too deeply", "B56"};
        EXPECT_EQ(hub.events, expected) << joinEvents(hub.events);
    }
}

}  // namespace
