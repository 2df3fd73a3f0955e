// Deeply nested input: what a real script nests parses; what nests deeper than the
// stack allows is one syntax error, in bounded time, and the next statement parses.

#include "RecordingHub.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#if defined(__linux__)
#include <pthread.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED_FRAMES 1
#endif
#endif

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

// ---- Compiled SQL PL of 11.5 at size ----

// A body of n statements of the kinds a compiled body holds, told apart by their number;
// `extra` is a statement of the body's own kind that takes every fifth place.
std::string bodyOf(int n, const std::string& extra)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        switch (i % 5) {
        case 0: out += "  SET n = n + " + k + ";\n"; break;
        case 1: out += "  SELECT COUNT(*) INTO n FROM app.t WHERE c = " + k + ";\n"; break;
        case 2: out += "  IF n > " + k + " THEN SET b = n; ELSE SET b = 0; END IF;\n"; break;
        case 3: out += "  MERGE INTO app.t USING app.s ON app.t.c = " + k + " WHEN MATCHED THEN DELETE;\n"; break;
        default: out += "  " + extra + " -- " + k + "\n"; break;
        }
    }
    return out;
}

const char* const declarations = "  DECLARE n INTEGER DEFAULT 0;\n  DECLARE b INTEGER;\n";

// The compiled bodies: on their own, of a procedure, of a trigger of several events and
// of a table function; each holds `n` statements.
struct CompiledShape {
    const char* name;
    std::string (*make)(int n);
};

const CompiledShape compiledShapes[] = {
    {"compound statement", [](int n) { return "BEGIN\n" + std::string(declarations) + bodyOf(n, "CALL app.q(n, b => 1);") + "END"; }},
    {"procedure", [](int n) {
         return "CREATE PROCEDURE app.p (IN a INTEGER DEFAULT 0)\nBEGIN\n" + std::string(declarations) +
                bodyOf(n, "GET DIAGNOSTICS b = DB2_SQL_NESTING_LEVEL;") + "END";
     }},
    {"trigger", [](int n) {
         return "CREATE TRIGGER app.tr AFTER INSERT OR UPDATE ON app.x REFERENCING NEW AS nw FOR EACH ROW\nBEGIN\n" +
                std::string(declarations) + bodyOf(n, "IF INSERTING AND nw.c > 0 THEN SET b = 1; END IF;") + "END";
     }},
    {"table function", [](int n) {
         return "CREATE FUNCTION app.f (a INTEGER) RETURNS TABLE (x INTEGER, y INTEGER) MODIFIES SQL DATA\nBEGIN\n" +
                std::string(declarations) + bodyOf(n, "PIPE (n, b);") + "  RETURN;\nEND";
     }},
};

// Control statements and blocks nested `depth` deep in a compiled compound statement:
// IF, a labelled block, WHILE and REPEAT in turn.
std::string compiledNesting(int depth)
{
    std::string opens, closes;
    for (int i = 0; i < depth; ++i) {
        const std::string k = std::to_string(i);
        switch (i % 4) {
        case 0: opens += "IF n > " + k + " THEN\n"; break;
        case 1: opens += "l" + k + ": BEGIN\n"; break;
        case 2: opens += "WHILE n < " + k + " DO\n"; break;
        default: opens += "REPEAT\n"; break;
        }
    }
    for (int i = depth - 1; i >= 0; --i) {
        switch (i % 4) {
        case 0: closes += "SET n = 1; END IF;\n"; break;
        case 1: closes += "SET n = 2; END l" + std::to_string(i) + ";\n"; break;
        case 2: closes += "SET n = 3; END WHILE;\n"; break;
        default: closes += "SET n = 4; UNTIL n > 0 END REPEAT;\n"; break;
        }
    }
    return "BEGIN\n" + std::string(declarations) + opens + closes + "END";
}

bool hasError(const std::vector<std::string>& events)
{
    return std::any_of(events.begin(), events.end(),
                       [](const std::string& event) { return event.compare(0, 5, "error") == 0; });
}

// Bodies of 20,000 statements and nesting 1,280 deep parse whole in 11.5, and the
// statement after them too.  (How the work grows with the size and the depth is
// measured by bench/run.sh on gen_bodies.py's compiled shapes.)
TEST(Nesting, CompiledBodiesOfTwentyThousandStatementsParse)
{
    for (const CompiledShape& shape : compiledShapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<std::string> events = outcome(db2::db2115Dialect, shape.make(20000) + ";\ncommit;\n");
        ASSERT_FALSE(events.empty());
        EXPECT_FALSE(hasError(events)) << joinEvents(events);
        EXPECT_EQ(events.back(), "B56");
        // One MERGE of every five statements reached the dispatch.
        EXPECT_EQ(std::count(events.begin(), events.end(), "B1001"), 4000);
    }
}

TEST(Nesting, CompiledStatementsNestedTwelveHundredDeepParse)
{
    const std::vector<std::string> events = outcome(db2::db2115Dialect, compiledNesting(1280) + ";\ncommit;\n");
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(hasError(events)) << joinEvents(events);
    EXPECT_EQ(events.back(), "B56");
}

#if defined(__linux__)
// Runs `job` on a thread of its own with a stack of `bytes`.
void onThreadWithStack(std::size_t bytes, const std::function<void()>& job)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    const std::function<void()> copy = job;
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&copy)), 0);
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
}

// A host thread may have a small stack: the depth a parse allows follows the stack it
// runs on.  Before, a parse counted on at least 256 KB, and a 1,000-deep expression on a
// 128 KB thread overflowed it.
TEST(Nesting, SmallStacksEndDeepStatementsWithTheError)
{
#ifdef SANITIZED_FRAMES
    // The sanitizer's frames are several times bigger, and so is the least stack a
    // parse can run on at all.
    const std::size_t stacks[] = {512 * 1024, 1024 * 1024};
#else
    const std::size_t stacks[] = {64 * 1024, 128 * 1024, 256 * 1024, 1024 * 1024};
#endif
    for (const std::size_t stack : stacks) {
        for (const Shape& shape : shapes) {
            for (const int depth : {1000, 5000}) {
                SCOPED_TRACE(std::to_string(stack / 1024) + " KB, " + shape.name + ", depth " + std::to_string(depth));
                std::vector<std::string> events;
                onThreadWithStack(stack, [&] { events = outcome(db2::db28Dialect, shape.make(depth) + ";\ncommit;\n"); });
                ASSERT_GE(events.size(), 2u) << joinEvents(events);
                EXPECT_EQ(events.back(), "B56") << joinEvents(events);
                // Either the statement parsed (or, left unclosed, ended in its own error)
                // or it ended with the one error of its depth.
                const std::string& error = events[events.size() - 2];
                const bool unclosed = std::string(shape.name) == "unclosed parentheses";
                if (error.compare(0, 5, "error") == 0 && !(unclosed && error == "error unexpected token: ;"))
                    EXPECT_EQ(error, "error statement nested too deeply") << joinEvents(events);
                for (std::size_t i = 0; i + 2 < events.size(); ++i)
                    EXPECT_NE(events[i].compare(0, 5, "error"), 0) << joinEvents(events);
            }
        }
    }
}

// The arithmetic the fault was found with, on the thread it was found on: it ends in
// the error (or parses), and the next statement parses.
TEST(Nesting, ThousandDeepArithmeticOnA128KStack)
{
    std::vector<std::string> events;
    onThreadWithStack(128 * 1024, [&] {
        events = outcome(db2::db28Dialect, "SELECT " + repeat("(1+", 1000) + "1" + repeat(")", 1000) + " FROM T;\ncommit;\n");
    });
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), "B56") << joinEvents(events);
}
#endif

}  // namespace
