// An edited script parsed again from where the edit can change something must report
// what a parse of the whole new text reports: every token, position, pseudo token,
// error, breakdown event and suggestion.  Random edits of the public scripts (with a
// fixed seed) are checked in both modes, one edit after another on the same text.

#include "DocumentAnalysis.hpp"
#include "IncrementalScript.hpp"
#include "LanguageServer.hpp"
#include "ProcessorScript.hpp"
#include "ScriptToken.hpp"
#include "TextIndex.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

namespace {

struct Event {
    enum Kind { Token, Message, PositionedError, InvalidCharacter, Suggestion, FirstSuggestion, Clear, Breakdown };
    Kind kind;
    long type = 0;
    int line = 0;
    int column = 0;
    std::size_t offset = 0;
    std::string text;

    bool operator==(const Event& o) const
    {
        return kind == o.kind && type == o.type && line == o.line && column == o.column && offset == o.offset &&
               text == o.text;
    }

    std::string render() const
    {
        std::ostringstream out;
        // Long texts (a string or comment to the end of the script) by their length and ends.
        const std::string shown = text.size() <= 40 ? text : text.substr(0, 16) + "..." + text.substr(text.size() - 16);
        out << kind << ' ' << type << ' ' << line << ':' << column << " @" << offset << " '" << shown << "' "
            << text.size();
        return out.str();
    }
};

// Every event, kept per segment; an edit's splice is applied as a host would.
class SegmentRecorder : public db2::SegmentHub {
public:
    void DeliverToken(antlr::RefToken& token) override
    {
        add({Event::Token, token->getType(), token->getLine(), token->getColumn(), db2::tokenOffset(token),
             token->getText()});
    }
    void Error(const std::string& text) override { add({Event::Message, 0, 0, 0, 0, text}); }
    void Error(int line, int column, const std::string& message) override
    {
        add({Event::PositionedError, 0, line, column, 0, message});
    }
    void Error(int line, int column, const char& character) override
    {
        add({Event::InvalidCharacter, 0, line, column, 0, std::string(1, character)});
    }
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        add({first ? Event::FirstSuggestion : Event::Suggestion, 0, 0, 0, 0, text});
    }
    void ClearSuggestions() override { add({Event::Clear}); }
    void FireBreakdownEvent(long id) override { add({Event::Breakdown, id}); }
    void endSegment() override
    {
        fresh.push_back(std::move(open));
        open.clear();
    }

    // The parse's segments, or the edit's new ones spliced in.
    void take() { segments = std::move(fresh); fresh.clear(); }
    void splice(const db2::SegmentSplice& s)
    {
        for (std::size_t i = s.first + s.removed; i < segments.size(); ++i)
            for (Event& e : segments[i]) {
                if (e.kind == Event::Token) {
                    e.offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.offset) + s.offsetShift);
                    e.line += s.lineShift;
                } else if (e.kind == Event::PositionedError || e.kind == Event::InvalidCharacter) {
                    if (e.line > 0)
                        e.line += s.lineShift;
                }
            }
        ASSERT_EQ(fresh.size(), s.added);
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(s.first),
                       segments.begin() + static_cast<std::ptrdiff_t>(s.first + s.removed));
        segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(s.first), fresh.begin(), fresh.end());
        fresh.clear();
    }
    std::vector<Event> all() const
    {
        std::vector<Event> events;
        for (const auto& segment : segments)
            events.insert(events.end(), segment.begin(), segment.end());
        return events;
    }
    std::vector<Event> takeOpen() { return std::move(open); }

    std::vector<std::vector<Event>> segments;

private:
    void add(Event e) { open.push_back(std::move(e)); }
    std::vector<Event> open;
    std::vector<std::vector<Event>> fresh;
};

std::vector<Event> wholeParse(const db2::Dialect& dialect, const std::string& text, const db2::ScriptOptions& options)
{
    SegmentRecorder recorder;
    db2::parseScript(dialect, text, recorder, options);
    return recorder.takeOpen();
}

std::vector<std::string> rendered(const std::vector<Event>& events)
{
    std::vector<std::string> lines;
    for (const Event& e : events)
        lines.push_back(e.render());
    return lines;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What edits insert: single characters and the pieces that change how the text around
// them is read (statement ends, quotes, comments, bodies, terminators).
const char* const kPieces[] = {";", "'", "\"", "--", "/*", "*/", " BEGIN ", " END ", "@", "\n", " ", "x", "1",
                               "select ", "(", ")", ",", "\t", "END;", "BEGIN ATOMIC ", "\r\n", "-", "*", "go\n"};

std::string randomInsertion(std::mt19937& random)
{
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 20)(random);
    std::string text;
    while (text.size() < length) {
        if (random() % 3 == 0)
            text += kPieces[random() % std::size(kPieces)];
        else
            text += static_cast<char>("abcdefghijklmnopqrstuvwxyz0123456789 ;'\"-/*@\n()"[random() % 47]);
    }
    return text.substr(0, length);
}

struct Corpus {
    std::vector<std::pair<std::string, std::string>> scripts;  // name, text
};

Corpus loadCorpus(const std::vector<std::string>& folders)
{
    Corpus corpus;
    const std::filesystem::path root = "/work/shared/corpus";
    for (const std::string& folder : folders) {
        if (!std::filesystem::exists(root / folder))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".sql" || entry.path().extension() == ".db2"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            corpus.scripts.emplace_back(file.filename().string(), readFile(file));
    }
    return corpus;
}

// A fixed seed, or another for a longer hunt: INCREMENTAL_TEST_SEED=n.
unsigned testSeed(unsigned seed)
{
    if (const char* other = std::getenv("INCREMENTAL_TEST_SEED"))
        seed += static_cast<unsigned>(std::strtoul(other, nullptr, 10));
    return seed;
}

// Edits each script `edits` times at random, comparing after each one.
void checkRandomEdits(const db2::Dialect& dialect, const db2::ScriptOptions& options, const Corpus& corpus,
                      int edits, unsigned seed)
{
    std::mt19937 random(testSeed(seed));
    std::size_t reparsed = 0;
    std::size_t total = 0;
    for (const auto& [name, original] : corpus.scripts) {
        db2::IncrementalScript script(dialect, options);
        SegmentRecorder recorder;
        script.parse(original, recorder);
        recorder.take();
        ASSERT_EQ(rendered(recorder.all()), rendered(wholeParse(dialect, original, options))) << name << ": the first parse";
        std::string text = original;
        for (int i = 0; i < edits; ++i) {
            std::string before;
            for (std::size_t k = 0; k < script.segmentCount() && k < 4; ++k)
                before += " [" + std::to_string(script.segmentEnd(k).resume) + " read " +
                          std::to_string(script.segmentEnd(k).readEnd) + "]";
            const std::size_t offset = text.empty() ? 0 : random() % (text.size() + 1);
            const int kind = static_cast<int>(random() % 3);  // insert, delete, replace
            const std::size_t removed =
                kind == 0 ? 0 : std::min<std::size_t>(1 + random() % 20, text.size() - offset);
            const std::string inserted = kind == 1 ? std::string() : randomInsertion(random);
            text.replace(offset, removed, inserted);
            const db2::SegmentSplice splice = script.edit(offset, removed, inserted, recorder);
            recorder.splice(splice);
            ASSERT_EQ(script.text(), text);
            ASSERT_EQ(script.segmentCount(), recorder.segments.size());
            const std::vector<Event> wholeEvents = wholeParse(dialect, text, options);
            const std::vector<Event> splicedEvents = recorder.all();
            if (splicedEvents != wholeEvents) {
                const std::vector<std::string> expected = rendered(wholeEvents);
                const std::vector<std::string> spliced = rendered(splicedEvents);
                std::size_t at = 0;
                while (at < spliced.size() && at < expected.size() && spliced[at] == expected[at])
                    ++at;
                std::string context;
                for (std::size_t k = at >= 12 ? at - 12 : 0; k < at + 4; ++k)
                    context += "\n  " + (k < spliced.size() ? spliced[k] : "-") + "   |   " +
                               (k < expected.size() ? expected[k] : "-");
                std::size_t segment = 0;
                for (std::size_t n = 0; segment < recorder.segments.size() && n + recorder.segments[segment].size() <= at;
                     ++segment)
                    n += recorder.segments[segment].size();
                if (const char* dump = std::getenv("INCREMENTAL_TEST_DUMP"))
                    std::ofstream(dump, std::ios::binary) << text;
                FAIL() << context << "\nin segment " << segment << "\n" << name << ", edit " << i << " at " << offset << " removing " << removed << " inserting '"
                       << inserted << "': event " << at << " of " << expected.size() << " is "
                       << (at < spliced.size() ? spliced[at] : "(none)") << ", a whole parse has "
                       << (at < expected.size() ? expected[at] : "(none)") << "; splice first " << splice.first
                       << " removed " << splice.removed << " added " << splice.added << "; ends before:" << before;
            }
            reparsed += splice.added;
            total += script.segmentCount();
        }
    }
    // Most edits reparse a few statements, not the whole script, processor scripts too.
    EXPECT_LT(reparsed * 3, total) << reparsed << " segments parsed again of " << total;
}

TEST(IncrementalScript, RandomEditsOfPlainScriptsMatchWholeParses)
{
    const Corpus corpus = loadCorpus({"quartz", "db2-samples-repl", "sqlfluff-db2"});
    if (corpus.scripts.empty())
        GTEST_SKIP() << "no public scripts";
    // The dialects the public scripts are written for most, edited most.
    for (const auto& [version, edits] : {std::pair<const char*, int>{"8", 3}, {"11.5", 3}, {"6", 1}, {"7.1", 1}, {"7.2", 1}}) {
        SCOPED_TRACE(version);
        checkRandomEdits(*db2::findDialect(version), db2::ScriptOptions{}, corpus, edits, 2026);
    }
}

TEST(IncrementalScript, RandomEditsWithBatchSeparator)
{
    Corpus corpus = loadCorpus({"quartz", "sqlfluff-db2"});
    if (corpus.scripts.empty())
        GTEST_SKIP() << "no public scripts";
    db2::ScriptOptions options;
    options.batchSeparator = "go";
    checkRandomEdits(db2::db28Dialect, options, corpus, 6, 7);
}

TEST(IncrementalScript, RandomEditsOfProcessorScriptsMatchWholeParses)
{
    const Corpus corpus = loadCorpus({"db2-samples-clp"});
    if (corpus.scripts.empty())
        GTEST_SKIP() << "no public scripts";
    db2::ScriptOptions options;
    options.processorScript = true;
    options.terminator = "auto";
    checkRandomEdits(db2::db2115Dialect, options, corpus, 2, 11);
}

// The language server's diagnostics, kept edit by edit, are those of an analysis of
// the whole text: messages, ranges, runs of invalid characters, the limit.
TEST(IncrementalScript, LanguageServerDiagnosticsMatchWholeAnalyses)
{
    Corpus corpus = loadCorpus({"quartz", "db2-samples-clp"});
    if (corpus.scripts.empty())
        GTEST_SKIP() << "no public scripts";
    // Many errors in one script: over the limit, and invalid characters in runs.
    std::string noisy;
    for (int i = 0; i < 700; ++i)
        noisy += "select ## from t where;\nvalues $$$ 1;\n";
    corpus.scripts.emplace_back("noisy", noisy);
    std::mt19937 random(99);
    for (const bool processor : {false, true}) {
        db2lsp::Settings settings;
        settings.dialect = "11.5";
        settings.processorScript = processor;
        for (const auto& [name, original] : corpus.scripts) {
            if (processor != (name.find(".db2") != std::string::npos))
                continue;
            db2lsp::IncrementalAnalysis diagnostics(original, settings);
            std::string text = original;
            for (int i = 0; i < 4; ++i) {
                const std::size_t offset = random() % (text.size() + 1);
                const std::size_t removed = std::min<std::size_t>(random() % 4, text.size() - offset);
                const std::string inserted = randomInsertion(random);
                text.replace(offset, removed, inserted);
                diagnostics.edit(offset, removed, inserted);
                std::atomic<bool> cancel{false};
                db2lsp::Analysis whole;
                ASSERT_TRUE(db2lsp::analyze(text, settings, cancel, whole));
                const std::vector<db2lsp::Diagnostic> kept = diagnostics.diagnostics();
                ASSERT_EQ(kept.size(), whole.diagnostics.size()) << name << ", edit " << i;
                for (std::size_t d = 0; d < kept.size(); ++d) {
                    EXPECT_EQ(kept[d].message, whole.diagnostics[d].message) << name << ", edit " << i << ", " << d;
                    EXPECT_EQ(kept[d].start, whole.diagnostics[d].start) << name << ", edit " << i << ", " << d;
                    EXPECT_EQ(kept[d].end, whole.diagnostics[d].end) << name << ", edit " << i << ", " << d;
                }
            }
        }
    }
}

// Small scripts where the state a statement leaves decides what follows.
TEST(IncrementalScript, EditsAtStatementBoundaries)
{
    struct Case {
        const char* script;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
    };
    const Case cases[] = {
        {"select 1 from t;\n-- note\nvalues 2;\nselect from;\n", 15, 1, ""},         // a ";" goes
        {"select 1 from t;\nvalues 2;\nvalues 3;\n", 17, 0, "/*"},                  // a comment opens
        {"select 1 from t;\nvalues 2;\n/* x */ values 3;\n", 27, 2, ""},            // and closes
        {"values 'a;\nvalues 2;\nvalues 3;\n", 8, 0, "'"},                          // a string closes
        {"create procedure p() begin values 1; values 2; end;\nvalues 3;\n", 27, 5, ""},  // a body opens
        {"values 1;\ngo\nvalues 2;\ngo\nvalues 3;\n", 10, 2, ""},                   // a separator goes
        {"values 1;\n\tvalues 2;\nvalues 3;\n", 10, 1, "  "},                         // a tab's column
        {"values 1;values 2;values 3;", 27, 0, "values 4;"},                         // at the end
        {"values 1;values 2;values 3;", 0, 9, ""},                                   // at the start
        {"values 1 ; $ values 2 ; values 3 ;", 11, 1, "#"},                          // invalid characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        db2::ScriptOptions options;
        options.batchSeparator = "go";
        db2::IncrementalScript script(db2::db28Dialect, options);
        SegmentRecorder recorder;
        script.parse(c.script, recorder);
        recorder.take();
        recorder.splice(script.edit(c.offset, c.removed, c.inserted, recorder));
        EXPECT_EQ(rendered(recorder.all()), rendered(wholeParse(db2::db28Dialect, script.text(), options)));
    }
}

// Processor scripts resume between their pieces: where the terminator changes, after
// commands, "!" lines and runs of ";" statements; an edit that changes the terminator in
// force after it parses on until the earlier parse's terminator is met again.
TEST(IncrementalScript, ProcessorScriptEditsAtPieceBoundaries)
{
    struct Case {
        const char* script;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
        const char* terminator;
    };
    const char* const script =
        "values 1;\nvalues 2;\n--#SET TERMINATOR @\ncreate procedure p() begin values 1; end@\n"
        "ECHO hello@\n!ls -l@\nvalues 3@\n--#SET TERMINATOR ;\nvalues 4;\nvalues 5;\n";
    const Case cases[] = {
        {script, 10, 10, "", ";"},                        // a ";" statement goes
        {script, 38, 1, "!", ";"},                        // the terminator line sets another
        {script, 20, 0, "--#SET TERMINATOR !\n", ";"},   // a terminator line comes
        {script, 77, 3, "", ";"},                         // a body's end goes
        {script, 82, 0, "UPDATE DB CFG USING X 1@\n", ";"},  // a command comes
        {script, 100, 1, "", ";"},                        // a shell line ends later
        {script, 110, 0, ";", ";"},                       // a ";" before the "@"
        {script, 152, 0, "values 6", ";"},                // at the end, no terminator
        {"values 1@\nvalues 2@\nvalues 3@\n", 10, 8, "", "@"},
        {"values 1@ values 2@\nvalues 3@\n", 9, 0, "\n", "@"},
        {"values 1@\n-- x\nvalues 2@\n", 10, 4, "/* y */", "auto"},
        {"values 1@\nvalues 2!\nvalues 3!\n", 18, 1, "@", "auto"},    // the terminator shown changes
        {"values 1!\nvalues 2@\nvalues 3@\n", 8, 1, "@", "auto"},     // a vote more, the same one shown
        {"values 1@\nvalues 2@\nvalues 3@\n", 18, 1, ";", "auto"},    // a vote less, the same one shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " at " + std::to_string(c.offset));
        db2::ScriptOptions options;
        options.processorScript = true;
        options.terminator = c.terminator;
        db2::IncrementalScript incremental(db2::db2115Dialect, options);
        SegmentRecorder recorder;
        incremental.parse(c.script, recorder);
        recorder.take();
        EXPECT_GT(incremental.segmentCount(), 2u);
        recorder.splice(incremental.edit(c.offset, c.removed, c.inserted, recorder));
        EXPECT_EQ(rendered(recorder.all()), rendered(wholeParse(db2::db2115Dialect, incremental.text(), options)));
    }
}

// The outline, folds, statements and classified tokens kept edit by edit are those of an
// analysis of the whole text.
void expectSameAnalysis(const db2lsp::IncrementalAnalysis& kept, const std::string& what)
{
    std::atomic<bool> cancel{false};
    db2lsp::Analysis whole;
    ASSERT_TRUE(db2lsp::analyze(kept.text(), kept.settings(), cancel, whole));
    db2lsp::Analysis outline;
    kept.outline(outline);
    ASSERT_EQ(outline.statements.size(), whole.statements.size()) << what;
    for (std::size_t i = 0; i < whole.statements.size(); ++i) {
        const db2lsp::StatementInfo& a = outline.statements[i];
        const db2lsp::StatementInfo& b = whole.statements[i];
        EXPECT_EQ(std::tie(a.start, a.end, a.kind, a.firstLine, a.errors), std::tie(b.start, b.end, b.kind, b.firstLine, b.errors))
            << what << ", statement " << i << " '" << b.firstLine << "'";
    }
    ASSERT_EQ(outline.folds.size(), whole.folds.size()) << what;
    for (std::size_t i = 0; i < whole.folds.size(); ++i)
        EXPECT_EQ(std::tie(outline.folds[i].start, outline.folds[i].end), std::tie(whole.folds[i].start, whole.folds[i].end))
            << what << ", fold " << i;
    const std::function<void(const std::vector<db2lsp::Symbol>&, const std::vector<db2lsp::Symbol>&, const std::string&)>
        sameSymbols = [&](const auto& a, const auto& b, const std::string& where) {
            ASSERT_EQ(a.size(), b.size()) << where;
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(std::tie(a[i].name, a[i].detail, a[i].kind, a[i].start, a[i].end, a[i].nameStart, a[i].nameEnd, a[i].errors),
                          std::tie(b[i].name, b[i].detail, b[i].kind, b[i].start, b[i].end, b[i].nameStart, b[i].nameEnd, b[i].errors))
                    << where << ", symbol " << i << " '" << b[i].name << "'";
                sameSymbols(a[i].children, b[i].children, where + ", in symbol " + std::to_string(i));
            }
        };
    sameSymbols(outline.symbols, whole.symbols, what);
    const std::vector<db2lsp::ClassifiedToken> tokens = kept.tokens();
    ASSERT_EQ(tokens.size(), whole.tokens.size()) << what;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        ASSERT_EQ(std::tie(tokens[i].offset, tokens[i].length, tokens[i].kind),
                  std::tie(whole.tokens[i].offset, whole.tokens[i].length, whole.tokens[i].kind))
            << what << ", token " << i;
    // The whole set put together from the statements' own, and encoded in one walk.
    const db2tool::TextIndex index(kept.text());
    EXPECT_EQ(kept.semanticTokens(), kept.semanticTokens(index, 0, kept.text().size())) << what;
}

// Scripts where what one statement leaves reaches into the next: errors that belong to
// the next statement with a token, blocks that never close, a body's end that waits for
// the next token, bodies with statements of their own.
const char* const kCarryScripts[] = {
    "values 1;\n;\n$ ;\nvalues 2;\nselect from;\n",
    "create procedure p() begin values 1; if x then values 2; end if; end;\nvalues 3;\n",
    "create procedure p() begin values 1;\ncreate table t (a int);\nvalues 3;\nend\nvalues 4;\n",
    "create trigger t after insert on s for each row begin atomic values 1; end\nvalues 2;\n",
    "create procedure q() language sql begin declare c int; set c = 1; end\ncreate view v as select 1 from t;\n",
    "select * from t where a = 'x';\n\n-- c\n/* d\n */ values 1; values 2 ;\n",
    "values 1;\n\001;\nvalues 2;\n\002\003 ;\n;\nvalues 3;\n",
};

TEST(IncrementalScript, LanguageServerAnalysisMatchesWholeAnalyses)
{
    db2lsp::Settings settings;
    settings.dialect = "11.5";
    // A table: each script, each edit, one after another on the same text.
    struct Case {
        std::size_t script;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
    };
    const Case cases[] = {
        {0, 10, 1, ""},  {0, 0, 0, "$"},   {1, 21, 5, ""},      {1, 0, 0, "end;\n"}, {2, 60, 0, "end;\n"},
        {2, 10, 3, ""},  {3, 55, 5, ""},   {3, 0, 0, "begin "}, {4, 90, 2, ";"},      {4, 40, 0, "begin "},
        {5, 32, 0, "*/"}, {5, 20, 0, "'"}, {5, 35, 4, ""},      {6, 19, 0, "x"},      {6, 0, 0, "values 0;\n"},
        {6, 34, 2, ""},
    };
    std::vector<std::unique_ptr<db2lsp::IncrementalAnalysis>> kept;
    for (const char* script : kCarryScripts) {
        kept.push_back(std::make_unique<db2lsp::IncrementalAnalysis>(script, settings));
        expectSameAnalysis(*kept.back(), script);
    }
    for (const Case& c : cases) {
        db2lsp::IncrementalAnalysis& analysis = *kept[c.script];
        analysis.edit(c.offset, c.removed, c.inserted);
        expectSameAnalysis(analysis, "after an edit at " + std::to_string(c.offset) + ": " + analysis.text());
    }
    // Random edits of the carrying scripts and the public ones, in both modes.
    Corpus corpus = loadCorpus({"quartz", "sqlfluff-db2", "db2-samples-clp"});
    for (const char* script : kCarryScripts)
        corpus.scripts.emplace_back("carry", script);
    std::mt19937 random(testSeed(26));
    for (const auto& [name, original] : corpus.scripts) {
        settings.processorScript = name.find(".db2") != std::string::npos;
        db2lsp::IncrementalAnalysis analysis(original, settings);
        std::string text = original;
        for (int i = 0; i < (settings.processorScript ? 1 : 6); ++i) {
            const std::size_t offset = random() % (text.size() + 1);
            const std::size_t removed = std::min<std::size_t>(random() % 6, text.size() - offset);
            const std::string inserted = randomInsertion(random);
            text.replace(offset, removed, inserted);
            analysis.edit(offset, removed, inserted);
            ASSERT_EQ(analysis.text(), text);
            expectSameAnalysis(analysis, name + ", edit " + std::to_string(i));
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// A language server driven in-process: what it writes, and the result of each request.
class Client {
public:
    Client() : server([this](const std::string& body) { put(body); }) { request("initialize", {{"capabilities", nlohmann::json::object()}}); }

    nlohmann::json request(const std::string& method, nlohmann::json params)
    {
        const int id = ++lastId;
        server.handle(nlohmann::json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}}.dump());
        server.waitUntilIdle();
        std::lock_guard<std::mutex> lock(mutex);
        for (const nlohmann::json& message : messages)
            if (message.contains("id") && message["id"] == id)
                return message.contains("result") ? message["result"] : message;
        return "no reply";
    }
    void notify(const std::string& method, nlohmann::json params)
    {
        server.handle(nlohmann::json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}.dump());
    }
    void open(const std::string& uri, const std::string& text)
    {
        notify("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", text}}}});
    }
    // The diagnostics published last for the document.
    nlohmann::json diagnostics()
    {
        server.waitUntilIdle();
        std::lock_guard<std::mutex> lock(mutex);
        for (auto message = messages.rbegin(); message != messages.rend(); ++message)
            if (message->value("method", "") == "textDocument/publishDiagnostics")
                return (*message)["params"]["diagnostics"];
        return "none";
    }

private:
    void put(const std::string& body)
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(nlohmann::json::parse(body));
    }

    std::mutex mutex;
    std::vector<nlohmann::json> messages;
    db2lsp::LanguageServer server;
    int lastId = 0;
};

// The editor's position of `offset`: its line and UTF-16 units into it.
nlohmann::json positionOf(const std::string& text, std::size_t offset)
{
    int line = 0;
    int character = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
            character = 0;
        } else if ((byte & 0xC0) != 0x80 && byte != '\r') {
            character += byte >= 0xF0 ? 2 : 1;
        }
    }
    return {{"line", line}, {"character", character}};
}

// An offset the editor can name: not inside a character's bytes or between \r and \n.
std::size_t nameable(const std::string& text, std::size_t offset)
{
    while (offset > 0 && offset < text.size() &&
           ((static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80 || (text[offset - 1] == '\r' && text[offset] == '\n')))
        --offset;
    return offset;
}

// Semantic tokens as a delta's edits leave them.
std::vector<std::uint32_t> applyDelta(std::vector<std::uint32_t> data, const nlohmann::json& delta)
{
    for (const nlohmann::json& edit : delta.at("edits")) {
        const auto start = data.begin() + edit.at("start").get<std::ptrdiff_t>();
        data.erase(start, start + edit.at("deleteCount").get<std::ptrdiff_t>());
        const std::vector<std::uint32_t> inserted = edit.value("data", std::vector<std::uint32_t>());
        data.insert(data.begin() + edit.at("start").get<std::ptrdiff_t>(), inserted.begin(), inserted.end());
    }
    return data;
}

// An edit of the text as the editor sends it: a range of the text before it replaced.
struct Change {
    std::size_t offset;
    std::size_t removed;
    std::string inserted;
};
// The changes of one didChange, and whether the answers are compared after it.
struct Step {
    std::vector<Change> changes;
    bool compare = true;
};

// Opens `original` in a server, sends the steps and after each one compares every
// answer with that of a new server opened on the text the steps left: diagnostics,
// outline, folds, hovers, semantic tokens in full, of ranges, and by delta from the set
// sent before.  Returns how many steps were compared.
int checkAnswers(const std::string& name, const std::string& original, const std::vector<Step>& steps,
                 std::mt19937& random)
{
    const std::string uri = "file:///" + name;
    const nlohmann::json document{{"uri", uri}};
    Client edited;
    edited.open(uri, original);
    std::string text = original;
    nlohmann::json full = edited.request("textDocument/semanticTokens/full", {{"textDocument", document}});
    std::vector<std::uint32_t> data = full.at("data").get<std::vector<std::uint32_t>>();
    std::string resultId = full.at("resultId");
    int version = 1;
    int compared = 0;
    for (const Step& step : steps) {
        nlohmann::json changes = nlohmann::json::array();
        for (const Change& change : step.changes) {
            const std::size_t offset = nameable(text, std::min(change.offset, text.size()));
            const std::size_t end = std::max(offset, nameable(text, std::min(text.size(), offset + change.removed)));
            changes.push_back({{"range", {{"start", positionOf(text, offset)}, {"end", positionOf(text, end)}}},
                               {"text", change.inserted}});
            text.replace(offset, end - offset, change.inserted);
        }
        edited.notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", ++version}}}, {"contentChanges", changes}});
        if (!step.compare)
            continue;
        Client fresh;
        fresh.open(uri, text);
        const std::string what = name + ", step " + std::to_string(version - 1) + ": " + changes.dump();
        const nlohmann::json delta = edited.request("textDocument/semanticTokens/full/delta",
                                                    {{"textDocument", document}, {"previousResultId", resultId}});
        const nlohmann::json expected = fresh.request("textDocument/semanticTokens/full", {{"textDocument", document}});
        EXPECT_TRUE(delta.contains("edits")) << what << ": " << delta.dump();
        if (!delta.contains("edits"))
            return compared;
        data = applyDelta(data, delta);
        resultId = delta.at("resultId");
        EXPECT_EQ(nlohmann::json(data), expected.at("data")) << what;
        EXPECT_EQ(edited.diagnostics(), fresh.diagnostics()) << what;
        for (const char* method : {"textDocument/documentSymbol", "textDocument/foldingRange"})
            EXPECT_EQ(edited.request(method, {{"textDocument", document}}), fresh.request(method, {{"textDocument", document}}))
                << what << ", " << method;
        for (int k = 0; k < 3; ++k) {
            const std::size_t from = nameable(text, random() % (text.size() + 1));
            const std::size_t to = nameable(text, std::min(text.size(), from + random() % 400));
            const nlohmann::json params{{"textDocument", document},
                                        {"range", {{"start", positionOf(text, from)}, {"end", positionOf(text, std::max(from, to))}}}};
            EXPECT_EQ(edited.request("textDocument/semanticTokens/range", params),
                      fresh.request("textDocument/semanticTokens/range", params))
                << what << ", range from " << from;
            const nlohmann::json hover{{"textDocument", document}, {"position", positionOf(text, from)}};
            EXPECT_EQ(edited.request("textDocument/hover", hover), fresh.request("textDocument/hover", hover))
                << what << ", hover at " << from;
        }
        if (::testing::Test::HasFailure())
            return compared;
        ++compared;
    }
    return compared;
}

// After each edit (incremental sync), every answer of the server equals that of a new
// server opened on the text the edits left.  A table first: edits that move what
// follows them on their line by UTF-16 units but not by bytes, that join and split
// lines, that reach over statements and bodies; then random edits of the public scripts.
TEST(IncrementalScript, LanguageServerAnswersMatchAFreshServer)
{
    std::mt19937 random(testSeed(2612));
    const std::pair<const char*, std::vector<Step>> table[] = {
        {"values 'é'; values 2; -- x\nvalues 3;\n", {{{{8, 2, "ab"}}}, {{{8, 2, "𝄞"}}}, {{{11, 1, "\n"}}}}},
        {"values 1;\r\nvalues 2;\rvalues 3;\n", {{{{9, 2, ""}}}, {{{9, 0, "\r\n"}}}, {{{0, 0, "€"}, {20, 1, ""}}}}},
        {"create procedure p() begin values 1; end;\nvalues 2;\n",
         {{{{27, 10, ""}}}, {{{27, 0, "values 1; "}}, false}, {{{0, 0, "-- c\n"}}}}},
        {kCarryScripts[6], {{{{10, 1, ""}}}, {{{10, 0, "\001"}}}}},
    };
    int checked = 0;
    for (const auto& [script, steps] : table)
        checked += checkAnswers("table.sql", script, steps, random);
    EXPECT_EQ(checked, 10);

    Corpus corpus = loadCorpus({"quartz", "db2-samples-clp"});
    for (const char* script : kCarryScripts)
        corpus.scripts.emplace_back("carry.sql", script);
    corpus.scripts.emplace_back("unicode.sql", "values 'é€𝄞';\r\nvalues 1; -- 𝄞 x\r\nselect é from t;\rvalues 2;\n");
    for (const auto& [name, original] : corpus.scripts) {
        // Both modes, a few scripts of each.
        if (name.find(".db2") != std::string::npos && random() % 4 != 0)
            continue;
        // One edit, or two (each a change of its own, or both in one) before the answers.
        std::vector<Step> steps;
        std::size_t size = original.size();
        for (int i = 0; i < 5; ++i) {
            const int edits = 1 + static_cast<int>(random() % 3 == 0);
            const bool together = random() % 2 == 0;
            for (int k = 0; k < edits; ++k) {
                Change change{random() % (size + 1), random() % 8, randomInsertion(random)};
                size = size + change.inserted.size();  // enough to draw offsets from; nameable() keeps them in the text
                if (together && k > 0)
                    steps.back().changes.push_back(std::move(change));
                else
                    steps.push_back(Step{{std::move(change)}, k + 1 == edits});
            }
            steps.back().compare = true;
        }
        checked += checkAnswers(name, original, steps, random);
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
