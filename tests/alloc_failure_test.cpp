// Allocations that fail anywhere in a parse: each one in turn (once, and from there on
// for good) over the whole parse.  The C++ entry point ends normally with the events
// of a parse without failure or throws std::bad_alloc; the C entry point returns its
// "out of memory" failure, the whole result, or null; nothing crashes and nothing is
// left allocated (the sanitizer build checks for leaks after each sweep).

#include "AllocationFaults.hpp"
#include "Command.hpp"
#include "ProcessorScript.hpp"
#include "RecordingHub.hpp"
#include "db2parse.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Errors and their recovery, suggestions, nested groups, a compound body, an invalid
// character and an unclosed string: the paths that allocate on their own.
const std::string kScript =
    "SELECT a, (SELECT MAX(b) FROM u WHERE u.c IN (1, (2))) FROM t WHERE a = 'x';\n"
    "CREATE TRIGGER tr AFTER INSERT ON t REFERENCING NEW AS n FOR EACH ROW MODE DB2SQL\n"
    "  BEGIN ATOMIC UPDATE u SET c = n.a; END;\n"
    "commit work work; ~ select from;\n"
    "values 'unclosed";

const std::string kProcessorScript =
    "--#SET TERMINATOR @\n"
    "CREATE PROCEDURE p () LANGUAGE SQL BEGIN DECLARE v INT; SET v = 1; END@\n"
    "ECHO done@\n"
    "select from@\n";

// What a failed run may end in besides the events of the run without failure.
std::string firstDifference(const std::string& expected, const std::string& got)
{
    std::istringstream a(expected), b(got);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB)
            return "";
        if (!moreA || !moreB || x != y)
            return "event " + std::to_string(line) + ": expected '" + (moreA ? x : "<end>") + "', got '" +
                   (moreB ? y : "<end>") + "'";
    }
}

void expectCleanEnd(const std::string& label, std::size_t failAt, bool persistent, const std::string& clean,
                    const std::string& outcome, std::initializer_list<const char*> errors)
{
    if (outcome == clean)
        return;
    for (const char* error : errors)
        if (outcome == error)
            return;
    ADD_FAILURE() << label << ": allocation " << failAt << (persistent ? " on" : " alone")
                  << " failing ends in neither the clean events nor an allocation failure: "
                  << firstDifference(clean, outcome);
}

std::string parseUnderFaults(const db2::Dialect& dialect, const std::string& script,
                             const db2::ScriptOptions& options, std::size_t failAt, bool persistent)
{
    RecordingHub hub(dialect, true);
    try {
        {
            faults::Armed armed(failAt, persistent);
            db2::parseScript(dialect, script, hub, options);
        }
        return joinEvents(hub.events);
    } catch (const std::bad_alloc&) {
        return "std::bad_alloc";
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

TEST(AllocationFailure, CppParseThrowsBadAllocOrGivesTheWholeEvents)
{
    struct Case {
        const char* label;
        const db2::Dialect& dialect;
        const std::string& script;
        bool processor;
    };
    const Case cases[] = {
        {"8, plain", db2::db28Dialect, kScript, false},
        {"11.5, plain", db2::db2115Dialect, kScript, false},
        {"6, plain", db2::db26Dialect, kScript, false},
        {"11.5, processor script", db2::db2115Dialect, kProcessorScript, true},
    };
    for (const Case& c : cases) {
        db2::ScriptOptions options;
        options.processorScript = c.processor;
        options.batchSeparator = "go";
        const auto figures = faults::sweep(
            c.label, [&](std::size_t n, bool on) { return parseUnderFaults(c.dialect, c.script, options, n, on); },
            [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
                expectCleanEnd(c.label, n, on, clean, outcome, {"std::bad_alloc"});
            });
        EXPECT_GT(figures.allocations, 100u) << c.label;
        EXPECT_GT(figures.failed, 0u) << c.label << ": no run saw its failure";
        EXPECT_TRUE(faults::noLeaksSoFar()) << c.label;
    }
}

// The C result in a few lines: everything a caller can read of it.
std::string describe(const db2parse_result* result)
{
    if (!result)
        return "null";
    if (result->failure)
        return std::string("failure: ") + result->failure;
    std::ostringstream out;
    out << "dialect " << result->dialect << "\n";
    for (std::size_t i = 0; i < result->statement_count; ++i) {
        const db2parse_statement& s = result->statements[i];
        out << "statement " << s.start_offset << "-" << s.end_offset << " " << s.kind << " errors "
            << s.error_count << "\n";
    }
    for (std::size_t i = 0; i < result->error_count; ++i)
        out << "error " << result->errors[i].offset << " " << result->errors[i].message << "\n";
    out << result->token_count << " tokens\n" << (result->events_json ? result->events_json : "");
    return out.str();
}

TEST(AllocationFailure, CParseReturnsOutOfMemoryOrTheWholeResult)
{
    for (const bool processor : {false, true}) {
        db2parse_options options;
        db2parse_options_init(&options);
        options.dialect = "11.5";
        options.flags = DB2PARSE_WITH_TOKENS | DB2PARSE_WITH_EVENTS;
        options.terminator = processor ? "@" : nullptr;
        const std::string& script = processor ? kProcessorScript : kScript;
        const char* label = processor ? "C API, processor script" : "C API";
        faults::sweep(
            label,
            [&](std::size_t n, bool on) {
                db2parse_result* result = nullptr;
                try {
                    faults::Armed armed(n, on);
                    result = db2parse_parse(script.data(), script.size(), &options);
                } catch (...) {
                    return std::string("an exception left db2parse_parse");
                }
                std::string outcome = describe(result);
                db2parse_free_result(result);
                return outcome;
            },
            [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
                expectCleanEnd(label, n, on, clean, outcome, {"failure: out of memory", "null"});
            });
        EXPECT_TRUE(faults::noLeaksSoFar()) << label;
    }
}

// A document made, edited (a statement's end goes, another comes) and asked for its
// result: a call that runs out of memory says so (null, -1, or a failure result), the
// document then gives failures or the whole result, and nothing is left allocated.
TEST(AllocationFailure, CDocumentReturnsOutOfMemoryOrTheWholeResult)
{
    for (const bool processor : {false, true}) {
        db2parse_options options;
        db2parse_options_init(&options);
        options.dialect = "11.5";
        options.flags = DB2PARSE_WITH_TOKENS;
        options.terminator = processor ? "@" : nullptr;
        const std::string& script = processor ? kProcessorScript : kScript;
        const std::size_t at = processor ? script.find("@\nECHO") : script.find(";\nCREATE");
        const std::string label = processor ? "C API document, processor script" : "C API document";
        faults::sweep(
            label,
            [&](std::size_t n, bool on) {
                db2parse_document* document = nullptr;
                db2parse_result* result = nullptr;
                try {
                    faults::Armed armed(n, on);
                    document = db2parse_document_new(script.data(), script.size(), &options);
                    if (document) {
                        db2parse_document_edit(document, at, 1, "", 0);
                        db2parse_document_edit(document, 0, 0, "values 0;\n", 10);
                        result = db2parse_document_result(document);
                    }
                } catch (...) {
                    return std::string("an exception left the document's calls");
                }
                std::string outcome = document ? describe(result) : "null";
                db2parse_free_result(result);
                db2parse_document_free(document);
                return outcome;
            },
            [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
                expectCleanEnd(label, n, on, clean, outcome, {"failure: out of memory", "null"});
            });
        EXPECT_TRUE(faults::noLeaksSoFar()) << label;
    }
}

TEST(AllocationFailure, CLexReturnsOutOfMemoryOrTheWholeResult)
{
    db2parse_options options;
    db2parse_options_init(&options);
    options.dialect = "8";
    options.batch_separator = "go";
    faults::sweep(
        "C API, lexer only",
        [&](std::size_t n, bool on) {
            db2parse_result* result = nullptr;
            try {
                faults::Armed armed(n, on);
                result = db2parse_lex(kScript.data(), kScript.size(), &options);
            } catch (...) {
                return std::string("an exception left db2parse_lex");
            }
            std::string outcome = describe(result);
            db2parse_free_result(result);
            return outcome;
        },
        [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
            expectCleanEnd("C API, lexer only", n, on, clean, outcome, {"failure: out of memory", "null"});
        });
    EXPECT_TRUE(faults::noLeaksSoFar());
}

// The tool's standard error: a fixed buffer, so that its message survives memory that
// is gone for good (the real one is unbuffered and does not allocate either).
class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { setp(text, text + sizeof text); }
    std::string str() const { return std::string(pbase(), pptr()); }

private:
    char text[1024];
};

// The lines of db2parse's standard error, after its exit status when that is not the
// failure's 2, or its output and status: what a caller of the tool can tell.
std::string runTool(const std::vector<std::string>& arguments, const std::string& input, std::size_t failAt,
                    bool persistent)
{
    std::vector<const char*> argv{"db2parse"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    std::istringstream in(input);
    std::ostringstream out;
    FixedBuffer errorText;
    std::ostream err(&errorText);
    int status = -1;
    try {
        faults::Armed armed(failAt, persistent);
        status = db2tool::runCommand(static_cast<int>(argv.size() - 1), argv.data(), in, out, err);
    } catch (...) {
        return "an exception left db2parse";
    }
    if (status == 2)
        return "status 2: " + errorText.str();
    return out.str() + "status " + std::to_string(status) + "\n" + errorText.str();
}

TEST(AllocationFailure, Db2parseExitsWithTwoAndSaysWhyOrWritesTheWholeOutput)
{
    // Output that stops short of the whole is worth nothing to a caller that trusts a
    // success: the tool ends with 2 and a message instead.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--events", "--format", "json"},
        {"--events"},
        {"--format", "json"},
        {"--split", "--dialect", "8"},
        {"--split", "--format", "json"},
        {"--format", "sarif"},
    };
    for (const auto& arguments : commandLines) {
        std::string label = "db2parse";
        for (const std::string& argument : arguments)
            label += " " + argument;
        const auto figures = faults::sweep(
            label, [&](std::size_t n, bool on) { return runTool(arguments, kScript, n, on); },
            [&](std::size_t n, bool on, const std::string& clean, const std::string& outcome) {
                // The stream that could not grow says why, or the errno of an earlier call.
                const std::string unwritten = "status 2: db2parse: the output could not be written";
                if (outcome.rfind(unwritten, 0) == 0 && outcome.find('\n') == outcome.size() - 1)
                    return;
                expectCleanEnd(label, n, on, clean, outcome, {"status 2: db2parse: out of memory\n"});
            });
        EXPECT_GT(figures.failed, 0u) << label << ": no run saw its failure";
        EXPECT_TRUE(faults::noLeaksSoFar()) << label;
    }
}

}  // namespace
