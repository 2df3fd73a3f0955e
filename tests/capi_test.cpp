// The C interface's edge cases; tests/install/consumer.c runs its main paths against the
// installed library.
#include "db2parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Result = std::unique_ptr<db2parse_result, decltype(&db2parse_free_result)>;

// Passes the text with its length rather than relying on a terminating NUL, and hands `options` by
// address from a local copy; the returned result is owned and released with
// `db2parse_free_result`.
Result parse(const std::string& text, db2parse_options options)
{
    return Result(db2parse_parse(text.data(), text.size(), &options), db2parse_free_result);
}

// Every test starts from the library's initialised options and changes only the fields it is
// about.
db2parse_options defaults()
{
    db2parse_options options;
    db2parse_options_init(&options);
    return options;
}

TEST(CApi, LexerOnlyGivesTokensAndInvalidCharacters)
{
    const std::string text = "select ~ 1\n";
    // Null options are accepted here and act as the defaults; the lexer never groups tokens into
    // statements, so no statement is expected.
    Result result(db2parse_lex(text.data(), text.size(), nullptr), db2parse_free_result);
    ASSERT_EQ(result->failure, nullptr);
    EXPECT_EQ(result->statement_count, 0u);
    ASSERT_EQ(result->error_count, 1u);
    // Columns count from 1 in every error, the lexer's own included.
    EXPECT_EQ(result->errors[0].line, 1);
    // Column 8 is offset 7 plus one: "select " fills offsets 0 to 6, so the '~' sits at offset 7.
    EXPECT_EQ(result->errors[0].column, 8);
    EXPECT_EQ(result->errors[0].offset, 7u);
    EXPECT_EQ(std::string(result->errors[0].message), "invalid character '~'");
    // The tokens cover the text in order, so gluing their slices together rebuilds the text; the
    // two spaces show that only the '~' byte was dropped.
    std::string joined;
    for (std::size_t i = 0; i < result->token_count; ++i)
        joined += text.substr(result->tokens[i].offset, result->tokens[i].length);
    EXPECT_EQ(joined, "select  1\n");  // every byte but the invalid one, no end-of-input token
}

TEST(CApi, EmptyAndNullTextParse)
{
    // A null pointer with length 0 and null options still yields a result rather than a failure.
    Result empty(db2parse_parse(nullptr, 0, nullptr), db2parse_free_result);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->failure, nullptr);
    EXPECT_EQ(empty->statement_count, 0u);
    // The same as an empty text: the parser's own report of an empty script.
    Result same = parse("", defaults());
    ASSERT_EQ(same->error_count, empty->error_count);
    for (std::size_t i = 0; i < same->error_count; ++i)
        EXPECT_STREQ(same->errors[i].message, empty->errors[i].message);
    EXPECT_STREQ(empty->dialect, db2parse_default_dialect());
    // Freeing a null result must do nothing.
    db2parse_free_result(nullptr);
}

TEST(CApi, OptionsAreChecked)
{
    db2parse_options options = defaults();
    // A two-character terminator such as "ab" is refused before any parsing, so the result carries
    // only the failure and no statement array.
    options.terminator = "ab";
    Result result = parse("values 1ab", options);
    ASSERT_NE(result->failure, nullptr);
    // Comparing the found position with 0 checks that the failure message begins with this text.
    EXPECT_EQ(std::string(result->failure).find("invalid terminator \"ab\""), 0u);
    EXPECT_EQ(result->statement_count, 0u);
    EXPECT_EQ(result->statements, nullptr);
}

TEST(CApi, BatchSeparatorEndsStatements)
{
    db2parse_options options = defaults();
    options.batch_separator = "GO";
    // Only events are asked for, so the token array is expected to stay null.
    options.flags = DB2PARSE_WITH_EVENTS;
    Result result = parse("values 1\nGO\nvalues 2\n", options);
    ASSERT_EQ(result->failure, nullptr);
    EXPECT_EQ(result->error_count, 0u);
    ASSERT_EQ(result->statement_count, 2u);
    EXPECT_EQ(result->statements[1].first_line, 3);
    EXPECT_NE(std::string(result->events_json).find("BATCH_END_TOKEN_TYPE"), std::string::npos);
    EXPECT_EQ(result->tokens, nullptr);
}

TEST(CApi, NulBytesAndPositionlessLinesStayInRange)
{
    // A NUL inside the text is a character like any other, and an error's offset never
    // points past the text.
    const std::string text("select\0 1 from", 14);
    // The length of 14 counts the embedded NUL, which a C-string constructor would have cut off
    // after "select".
    Result result = parse(text, defaults());
    ASSERT_EQ(result->failure, nullptr);
    ASSERT_GE(result->error_count, 1u);
    for (std::size_t i = 0; i < result->error_count; ++i)
        EXPECT_LE(result->errors[i].offset, text.size());
}

// Everything a result holds, a line per statement, error and token.
std::string describe(const db2parse_result& r)
{
    // Null text fields print as "-", so two results that match field by field give the same
    // string, and a diff of the strings points at the first field that differs.
    std::ostringstream out;
    out << (r.failure ? r.failure : "-") << ' ' << (r.dialect ? r.dialect : "-") << '\n';
    for (std::size_t i = 0; i < r.statement_count; ++i) {
        const db2parse_statement& s = r.statements[i];
        out << "statement " << s.start_offset << '-' << s.end_offset << " lines " << s.first_line << '-' << s.last_line
            << " '" << s.kind << "' errors " << s.error_count << " ids";
        for (std::size_t k = 0; k < s.kind_id_count; ++k)
            out << ' ' << s.kind_ids[k];
        out << '\n';
    }
    for (std::size_t i = 0; i < r.error_count; ++i)
        out << "error " << r.errors[i].line << ':' << r.errors[i].column << " @" << r.errors[i].offset << ' '
            << r.errors[i].message << '\n';
    for (std::size_t i = 0; i < r.token_count; ++i) {
        const db2parse_token& t = r.tokens[i];
        out << "token " << t.type << ' ' << t.name << " @" << t.offset << '+' << t.length << ' ' << t.line << ':'
            << t.column << (t.hidden ? " hidden" : "") << '\n';
    }
    out << (r.events_json ? r.events_json : "");
    return out.str();
}

using Document = std::unique_ptr<db2parse_document, decltype(&db2parse_document_free)>;

// The document's result is that of a parse of its current text.
void expectFreshResult(const db2parse_document* document, const std::string& text, const db2parse_options& options,
                       const std::string& what)
{
    // An ASSERT inside this helper only returns from the helper, which is why callers check
    // HasFatalFailure afterwards.
    ASSERT_EQ(std::string(db2parse_document_text(document), db2parse_document_length(document)), text) << what;
    Result kept(db2parse_document_result(document), db2parse_free_result);
    ASSERT_NE(kept, nullptr);
    // The reference is a fresh whole-text parse with the same options as the document.
    const std::string expected = describe(*parse(text, options));
    const std::string got = describe(*kept);
    if (got == expected)
        return;
    // Both strings agree up to `at`, so the start of the line that holds the first difference is
    // the same in both; only that one line from each is printed.
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    const std::size_t line = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
    FAIL() << what << ": the document has\n  " << got.substr(line, got.find('\n', at) - line) << "\nwhere a parse has\n  "
           << expected.substr(line, expected.find('\n', at) - line);
}

TEST(CApi, DocumentEditsGiveTheResultsOfFreshParses)
{
    // A table: scripts where an edit reaches over statement ends, each edit applied to
    // the text the one before left.
    struct Case {
        const char* script;
        std::vector<std::tuple<std::size_t, std::size_t, const char*>> edits;  // offset, removed, inserted
    };
    const Case cases[] = {
        {"values 1;\nselect * from t;\nvalues 3;\n", {{8, 1, ""}, {8, 0, ";"}, {10, 0, "/*"}, {30, 0, "*/"}, {0, 0, "\n\n"}}},
        {"values 1;\n\001;\nvalues 2;\n\002 ;\n;\nvalues 3;\n", {{10, 1, ""}, {10, 0, "\001\001"}, {0, 9, ""}}},
        {"create procedure p() begin values 1; values 2; end;\nvalues 3;\n", {{27, 5, ""}, {27, 0, "begin "}, {60, 0, "'"}}},
        {"values 'a;\nvalues 2;\r\nvalues 3;\r\n", {{8, 0, "'"}, {11, 2, "\n"}, {1000, 5, "values 4;"}}},
        {"", {{0, 0, "values 1;"}, {9, 0, "values 2"}, {0, 100, ""}}},
    };
    // Each case runs once without tokens and once with them.
    for (const unsigned flags : {0u, unsigned(DB2PARSE_WITH_TOKENS)}) {
        db2parse_options options = defaults();
        options.flags = flags;
        for (const Case& c : cases) {
            std::string text = c.script;
            Document document(db2parse_document_new(text.data(), text.size(), &options), db2parse_document_free);
            ASSERT_NE(document, nullptr);
            expectFreshResult(document.get(), text, options, text);
            for (const auto& [offset, removed, inserted] : c.edits) {
                // Clamping the offset to the text length and the removal to what follows it
                // mirrors the behaviour the document is expected to show for out-of-range edits.
                const std::size_t at = std::min(offset, text.size());
                text.replace(at, std::min(removed, text.size() - at), inserted);
                // Every edit must be accepted, even those whose offset or removal reaches past the
                // end.
                ASSERT_EQ(db2parse_document_edit(document.get(), offset, removed, inserted, std::strlen(inserted)), 0);
                expectFreshResult(document.get(), text, options, "after an edit at " + std::to_string(offset) + ": " + text);
            }
        }
    }
}

TEST(CApi, DocumentRandomEditsOfPublicScripts)
{
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const char* folder : {"quartz", "sqlfluff-db2", "db2-samples-clp"}) {
        const std::filesystem::path root = std::filesystem::path("/work/shared/corpus") / folder;
        if (!std::filesystem::exists(root))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file() && (entry.path().extension() == ".sql" || entry.path().extension() == ".db2"))
                files.push_back(entry.path());
        // Sorting fixes the order of the scripts, so a given seed replays the same edits on the
        // same files.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            scripts.emplace_back(file.filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    if (scripts.empty())
        GTEST_SKIP() << "no public scripts";
    const char* const pieces[] = {";", "'", "--", "/*", "*/", " BEGIN ", " END ", "@", "\n", "x", "(", "\r\n", "go\n", "\001"};
    // Another seed for a longer hunt: INCREMENTAL_TEST_SEED=n.
    const char* other = std::getenv("INCREMENTAL_TEST_SEED");
    // The base seed is 2026; a numeric INCREMENTAL_TEST_SEED is added to it, and an unset variable
    // adds 0.
    std::mt19937 random(2026 + (other ? static_cast<unsigned>(std::strtoul(other, nullptr, 10)) : 0u));
    for (const auto& [name, original] : scripts) {
        db2parse_options options = defaults();
        // Any name containing ".db2" counts, not only the extension.
        options.processor_script = name.find(".db2") != std::string::npos;
        options.batch_separator = random() % 3 == 0 ? "go" : nullptr;
        options.flags = random() % 2 ? DB2PARSE_WITH_TOKENS : 0;
        // Processor scripts are parsed whole on each edit: fewer of them.
        if (options.processor_script && random() % 4 != 0)
            continue;
        std::string text = original;
        Document document(db2parse_document_new(text.data(), text.size(), &options), db2parse_document_free);
        ASSERT_NE(document, nullptr);
        for (int i = 0; i < 6; ++i) {
            // The offset ranges over 0 to the size, so an edit at the very end is possible, and
            // the removal is capped at what remains, keeping `replace` in range.
            const std::size_t offset = random() % (text.size() + 1);
            const std::size_t removed = std::min<std::size_t>(random() % 12, text.size() - offset);
            std::string inserted;
            // Between zero and three pieces are drawn, so some edits only delete and some change
            // nothing.
            for (std::size_t n = random() % 4; n > 0; --n)
                inserted += pieces[random() % std::size(pieces)];
            text.replace(offset, removed, inserted);
            ASSERT_EQ(db2parse_document_edit(document.get(), offset, removed, inserted.data(), inserted.size()), 0);
            expectFreshResult(document.get(), text, options, name + ", edit " + std::to_string(i));
            // The first mismatch ends the test, rather than letting one divergence cascade through
            // every later script.
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }
}

TEST(CApi, DocumentWithEventsOrRefusedOptions)
{
    // Events come from a parse of the whole current text; refused options stay a
    // failure through every edit.
    db2parse_options options = defaults();
    options.flags = DB2PARSE_WITH_EVENTS | DB2PARSE_WITH_TOKENS;
    std::string text = "values 1;\nvalues 2;\n";
    Document events(db2parse_document_new(text.data(), text.size(), &options), db2parse_document_free);
    // Offset 9 falls just after "values 1;", so the text becomes "values 1;select\nvalues 2;\n".
    ASSERT_EQ(db2parse_document_edit(events.get(), 9, 0, "select", 6), 0);
    text.insert(9, "select");
    expectFreshResult(events.get(), text, options, "with events");

    std::string dialect = "9";
    options = defaults();
    options.dialect = dialect.c_str();
    Document refused(db2parse_document_new(text.data(), text.size(), &options), db2parse_document_free);
    // Changing the caller's string after `db2parse_document_new` must not reach the document,
    // which still reports dialect "9".
    dialect = "8";  // the document keeps its own copy
    // Removing one byte with a null insert of length 0 is accepted even while the options are
    // refused; the text shrinks by one byte, yet the failure stays.
    ASSERT_EQ(db2parse_document_edit(refused.get(), 0, 1, nullptr, 0), 0);
    Result result(db2parse_document_result(refused.get()), db2parse_free_result);
    ASSERT_NE(result->failure, nullptr);
    EXPECT_STREQ(result->failure, "unknown dialect \"9\"");
    EXPECT_EQ(db2parse_document_length(refused.get()), text.size() - 1);

    // A null document is refused with -1, and asking it for a result gives a result that holds a
    // failure, not a null pointer.
    EXPECT_EQ(db2parse_document_edit(nullptr, 0, 0, "x", 1), -1);
    Result none(db2parse_document_result(nullptr), db2parse_free_result);
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none->failure, nullptr);
    db2parse_document_free(nullptr);
}

// A result holds everything it reports: the caller's text may be changed and freed as
// soon as the call returns (the lexer's tokens only view that text while they parse).
TEST(CApi, ResultsOutliveTheTextTheyWereParsedFrom)
{
    // The script mixes a string, a comment, a CONNECT with a password, a hex constant, an invalid
    // '~' and an unclosed string, so tokens, errors and statements all depend on the text's bytes.
    const std::string script =
        "select a, 'a string of some length' from t -- note\n; connect to db user u using secret;\n"
        "values x'00ff' /* comment */; create table t (c int) ~ ;\nvalues 'unclosed";
    for (const bool processor : {false, true})
        for (const bool lexOnly : {false, true}) {
            SCOPED_TRACE(std::string(processor ? "processor" : "plain") + (lexOnly ? ", lexer" : ", parser"));
            db2parse_options options = defaults();
            options.processor_script = processor ? 1 : 0;
            options.flags = DB2PARSE_WITH_TOKENS | DB2PARSE_WITH_EVENTS;
            // The length always comes from `script`, because the heap copy has no terminating NUL.
            auto call = [&](const char* text) {
                return Result(lexOnly ? db2parse_lex(text, script.size(), &options)
                                      : db2parse_parse(text, script.size(), &options),
                              db2parse_free_result);
            };
            Result expected = call(script.c_str());
            // The copy is exactly the script's bytes, with no room for a terminator.
            auto text = std::make_unique<char[]>(script.size());
            std::memcpy(text.get(), script.data(), script.size());
            Result got = call(text.get());
            // Overwriting the buffer with '#' and then freeing it means any result that still
            // pointed into it would no longer describe the same as `expected`.
            std::memset(text.get(), '#', script.size());
            text.reset();
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(describe(*expected), describe(*got));
        }
}

}  // namespace
