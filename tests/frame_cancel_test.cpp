// A host stops a parse by raising CancelParsersException from any hub operation: the
// parse then ends quietly, with no further event, wherever the request came from (a
// statement, error recovery, script's own handlers, or the lexer while the parser was
// trying an alternative).

#include "CancelParsersException.hpp"
#include "RecordingHub.hpp"
#include "ScriptedTokens.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

enum class Operation { Token, Breakdown, Suggestion, Error, Count };

const char* const operationNames[] = {"DeliverToken", "FireBreakdownEvent", "DeliverSuggestion", "Error"};

// Records one entry per hub call, and raises the stop request at the n-th call of one
// operation (never when n is 0).
class CancellingHub : public RecordingHub {
public:
    CancellingHub(const db2::Dialect& dialect, Operation stopAt, int n)
        : RecordingHub(dialect), stopAt(stopAt), n(n)
    {
    }

    void DeliverToken(antlr::RefToken& token) override { call(Operation::Token, renderToken(token)); }
    void Error(const std::string& text) override { call(Operation::Error, "error " + text); }
    void Error(int line, int column, const std::string& message) override
    {
        call(Operation::Error, "error " + std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    void Error(int line, int column, const char& c) override
    {
        call(Operation::Error, "invalid " + std::to_string(line) + ":" + std::to_string(column) + " " + c);
    }
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        call(Operation::Suggestion, std::string(first ? "S! " : "S ") + text);
    }
    void FireBreakdownEvent(long id) override { call(Operation::Breakdown, "B" + std::to_string(id)); }

    std::vector<std::string> calls;
    std::vector<Operation> operations;
    bool cancelled = false;

private:
    void call(Operation operation, std::string entry)
    {
        ASSERT_FALSE(cancelled) << "event after the stop request: " << entry;
        if (operation == stopAt && ++seen == n) {
            cancelled = true;
            throw CancelParsersException();
        }
        calls.push_back(std::move(entry));
        operations.push_back(operation);
    }

    Operation stopAt;
    int n;
    int seen = 0;
};

// Runs `parse` uncancelled, then once for every call of every operation with the stop
// request raised there; each run must end normally with exactly the calls before it.
template <class Parse>
void sweepStopRequests(const db2::Dialect& dialect, const std::string& label, Parse parse)
{
    CancellingHub full(dialect, Operation::Count, 0);
    parse(full);
    for (int op = 0; op < static_cast<int>(Operation::Count); ++op) {
        std::size_t index = 0;
        for (int n = 1;; ++n) {
            while (index < full.operations.size() && full.operations[index] != Operation(op))
                ++index;
            if (index == full.operations.size())
                break;
            CancellingHub hub(dialect, Operation(op), n);
            EXPECT_NO_THROW(parse(hub)) << label << ", stop at " << operationNames[op] << " #" << n;
            EXPECT_TRUE(hub.cancelled);
            const std::vector<std::string> before(full.calls.begin(), full.calls.begin() + index);
            EXPECT_EQ(hub.calls, before) << label << ", stop at " << operationNames[op] << " #" << n;
            ++index;
        }
    }
}

TEST(StopRequest, EndsTheParseQuietlyWhereverItIsRaised)
{
    const char* const scripts[] = {
        "",
        "commit",
        // The comment is read by the lexer while the parser tries separatorOnly.
        ";-- c\n",
        "commit;\n-- note\n;/* m */;commit work work; foo ~ bar;\nbegin declare section\nrollback",
        "commit\ngo\n\ngo\nrollback ~\ngo",
    };
    for (const db2::Dialect* dialect : allDialects())
        for (const char* script : scripts)
            sweepStopRequests(*dialect, std::string(dialect->version) + " \"" + script + "\"",
                              [&](CancellingHub& hub) {
                                  std::istringstream input(script);
                                  dialect->parse(input, hub, "go");
                              });
}

TEST(StopRequest, EndsTheParseFromScriptsOwnHandlers)
{
    // A token stream that keeps failing takes the parse into script's handlers, whose
    // recovery reports the failure and completes the parse.
    sweepStopRequests(db2::db26Dialect, "failing stream", [](CancellingHub& hub) {
        ScriptedParse parse({{DB26CPPParserTokenTypes::LITERAL_commit, "commit"}});
        parse.stream.failAt(1, true);
        parse.run(&hub);
    });
}

}  // namespace
