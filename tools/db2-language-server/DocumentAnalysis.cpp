#include "DocumentAnalysis.hpp"

#include "CancelParsersException.hpp"
#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "IncrementalScript.hpp"
#include "ProcessorScript.hpp"
#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"
#include "StatementSplitter.hpp"
#include "TextIndex.hpp"

#include <algorithm>

namespace db2lsp {

using db2tool::LspPosition;
using db2tool::TextIndex;
namespace {

db2::ScriptOptions scriptOptions(const Settings& settings)
{
    db2::ScriptOptions options;
    options.processorScript = settings.processorScript;
    options.terminator = settings.terminator;
    options.batchSeparator = settings.batchSeparator;
    return options;
}

const db2::Dialect& dialectOf(const Settings& settings)
{
    const db2::Dialect* dialect = db2::findDialect(settings.dialect);
    return dialect ? *dialect : *db2::findDialect(db2::defaultDialectVersion);
}

class AnalysisHub : public ParserEventController {
public:
    AnalysisHub(const db2::Dialect& dialect, const std::atomic<bool>& cancel, Analysis& out)
        : dialect(dialect), cancel(cancel), out(out), splitter(dialect), outline(dialect)
    {
    }

    void DeliverToken(antlr::RefToken& token) override
    {
        check();
        splitter.DeliverToken(token);
        const int type = token->getType();
        const std::size_t offset = db2::tokenOffset(token);
        // The runtime hands out a copy of the text: take it once, and not for blanks.
        const std::string text = type == dialect.wsType ? std::string() : token->getText();
        outline.token(type, offset, text);
        if (type == db2::BLOCK_BEGIN_TOKEN_TYPE) {
            openBlocks.push_back(lastTokenOffset);
            return;
        }
        if (type == db2::BLOCK_END_TOKEN_TYPE) {
            if (!openBlocks.empty()) {
                pendingBlockEnds.push_back(openBlocks.back());
                openBlocks.pop_back();
            }
            return;
        }
        if (type <= antlr::Token::EOF_TYPE || type == dialect.wsType)
            return;
        const std::size_t length = text.size();
        if (length == 0)
            return;
        out.tokens.push_back(ClassifiedToken{offset, length, classify(type)});
        if (type != dialect.slCommentType && type != dialect.mlCommentType) {
            // A body ends with the first token after its block closes (END).
            for (std::size_t start : pendingBlockEnds)
                out.folds.push_back(Region{start, offset + length});
            pendingBlockEnds.clear();
            lastTokenOffset = offset;
        }
    }
    void Error(const std::string& text) override
    {
        check();
        splitter.Error(text);
        add(text, 0, 0);
    }
    void Error(int line, int column, const std::string& message) override
    {
        check();
        splitter.Error(line, column, message);
        add(message, line, column);
    }
    void Error(int line, int column, const char& character) override
    {
        check();
        splitter.Error(line, column, character);
        // The lexer reports the characters it skips one by one (its column counts from
        // 0): the next one on the same line continues a run, which is one diagnostic.
        if (run > 0 && line == runLine && column == runColumn + 1 && leftOut == 0) {
            ++run;
            runColumn = column;
            positions.back().length = run;
            out.diagnostics.back().message = "invalid character " + runFirst + " and " + std::to_string(run - 1) +
                                             " more in a row";
            return;
        }
        runFirst = db2tool::describeCharacter(character);
        add("invalid character " + runFirst, line, column + 1);
        run = 1;
        runLine = line;
        runColumn = column;
    }
    void FireBreakdownEvent(long id) override
    {
        check();
        splitter.FireBreakdownEvent(id);
        outline.breakdown(id);
    }
    void DeliverSuggestion(const std::string&, bool) override { check(); }
    void ClearSuggestions() override { check(); }

    // Positions and ranges, once the whole document has been seen.
    void finish(const std::string& text)
    {
        const TextIndex index(text);
        std::sort(out.tokens.begin(), out.tokens.end(),
                  [](const ClassifiedToken& a, const ClassifiedToken& b) { return a.offset < b.offset; });
        if (leftOut > 0) {
            out.diagnostics.push_back(Diagnostic{0, 0, std::to_string(leftOut) +
                                                            (leftOut == 1 ? " more error" : " more errors") +
                                                            " not shown"});
            positions.push_back(firstLeftOut);
        }
        for (std::size_t i = 0; i < out.diagnostics.size(); ++i) {
            Diagnostic& d = out.diagnostics[i];
            d.start = index.offsetOfColumn(positions[i].line, positions[i].column);
            if (positions[i].length > 1) {
                d.end = std::min(d.start + positions[i].length, text.size());
                continue;
            }
            // The error covers the token it names, or one character.
            const auto token = std::lower_bound(
                out.tokens.begin(), out.tokens.end(), d.start,
                [](const ClassifiedToken& t, std::size_t offset) { return t.offset < offset; });
            if (token != out.tokens.end() && token->offset == d.start)
                d.end = d.start + token->length;
            else
                d.end = std::min(d.start + 1, text.size());
            while (d.end > d.start + 1 && (text[d.end - 1] == '\n' || text[d.end - 1] == '\r'))
                --d.end;
        }
        for (const db2tool::Statement& s : splitter.statements()) {
            StatementInfo info;
            info.start = s.startOffset;
            info.end = s.endOffset;
            info.kind = db2tool::statementName(s);
            info.errors = s.errors;
            std::size_t lineEnd = s.startOffset;
            while (lineEnd < s.endOffset && text[lineEnd] != '\r' && text[lineEnd] != '\n')
                ++lineEnd;
            info.firstLine = db2tool::shownText(
                text, s, s.startOffset, s.startOffset + std::min<std::size_t>(lineEnd - s.startOffset, 80));
            out.statements.push_back(info);
            if (s.lastLine > s.firstLine)
                out.folds.push_back(Region{s.startOffset, s.endOffset});
        }
        out.symbols = outline.finish(text);
        // The splitter knows which statement each error belongs to.
        auto symbol = out.symbols.begin();
        for (const StatementInfo& s : out.statements) {
            while (symbol != out.symbols.end() && symbol->start < s.start)
                ++symbol;
            if (symbol != out.symbols.end() && symbol->start == s.start)
                symbol->errors = s.errors;
        }
        std::sort(out.folds.begin(), out.folds.end(),
                  [](const Region& a, const Region& b) { return a.start < b.start || (a.start == b.start && a.end > b.end); });
    }

private:
    struct Position {
        int line = 0;
        int column = 0;
        std::size_t length = 1;  // of a run of invalid characters
    };

    // Keeps a diagnostic, or counts it once the document has its fill.
    void add(const std::string& message, int line, int column)
    {
        run = 0;
        if (out.diagnostics.size() >= kMaxDiagnostics) {
            if (leftOut++ == 0)
                firstLeftOut = Position{line, column, 1};
            return;
        }
        out.diagnostics.push_back(Diagnostic{0, 0, message});
        positions.push_back(Position{line, column, 1});
    }

    void check()
    {
        if (cancel.load(std::memory_order_relaxed))
            throw CancelParsersException();
    }

    TokenClass classify(int type) const
    {
        namespace tok = db2::tok;
        if (type == dialect.slCommentType || type == dialect.mlCommentType)
            return TokenClass::Comment;
        if (type == tok::ID || type == tok::DELIM_ID || type == tok::HYPHEN_ID || type == tok::SYS_ID)
            return TokenClass::Identifier;
        if (type == tok::LITERAL || type == tok::GRAPHICSTRING || type == tok::HEXADECIMAL)
            return TokenClass::String;
        if (type == tok::INTEGER || type == tok::DECIMAL || type == tok::FLOAT || type == tok::NUMBER)
            return TokenClass::Number;
        // Keywords keep their quotes in the names table.
        if (type >= 0 && type < dialect.vocabulary.numTokens && dialect.vocabulary.tokenNames[type][0] == '"')
            return TokenClass::Keyword;
        return TokenClass::Operator;
    }

    const db2::Dialect& dialect;
    const std::atomic<bool>& cancel;
    Analysis& out;
    db2tool::StatementSplitter splitter;
    OutlineBuilder outline;
    std::vector<Position> positions;
    std::size_t leftOut = 0;
    Position firstLeftOut;
    // The run of invalid characters the last diagnostic reports.
    std::size_t run = 0;
    int runLine = 0;
    int runColumn = 0;
    std::string runFirst;
    std::size_t lastTokenOffset = 0;
    std::vector<std::size_t> openBlocks;
    std::vector<std::size_t> pendingBlockEnds;
};

// The letter case a word is written in: 1 upper, -1 lower, 0 without letters.  A word
// of both takes its first letter's.
int letterCase(const std::string& word)
{
    for (unsigned char c : word) {
        if (c >= 'A' && c <= 'Z')
            return 1;
        if (c >= 'a' && c <= 'z')
            return -1;
    }
    return 0;
}

class CompletionHub : public db2tool::SuggestionRecorder {
public:
    CompletionHub(const db2::Dialect& dialect, const std::atomic<bool>& cancel)
        : SuggestionRecorder(dialect), dialect(dialect), cancel(cancel)
    {
    }
    void DeliverToken(antlr::RefToken& token) override
    {
        if (cancel.load(std::memory_order_relaxed))
            throw CancelParsersException();
        SuggestionRecorder::DeliverToken(token);
        const int type = token->getType();
        // Keywords keep their quotes in the names table.
        if (type > antlr::Token::EOF_TYPE && type < dialect.vocabulary.numTokens &&
            dialect.vocabulary.tokenNames[type][0] == '"') {
            if (const int found = letterCase(token->getText()))
                lastKeywordCase = found;
        }
    }

    int lastKeywordCase = 0;

private:
    const db2::Dialect& dialect;
    const std::atomic<bool>& cancel;
};

bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Each segment's problems and tokens, as AnalysisHub keeps them for the whole document;
// positions are absolute while the parse runs and made relative to the segment's start
// once its place is known.
class IncrementalDiagnostics::Hub : public db2::SegmentHub {
public:
    explicit Hub(const db2::Dialect& dialect) : dialect(dialect) {}

    void DeliverToken(antlr::RefToken& token) override
    {
        const int type = token->getType();
        if (type <= antlr::Token::EOF_TYPE || type == dialect.wsType)
            return;
        const db2::ScriptToken* exact = db2::exactScriptToken(token);
        const std::size_t length = exact ? exact->textInPlace().size() : token->getText().size();
        if (length == 0)
            return;
        open.tokens.push_back(static_cast<std::uint32_t>(db2::tokenOffset(token)));
        open.tokens.push_back(static_cast<std::uint32_t>(length));
        offsets.push_back(db2::tokenOffset(token));
    }
    void Error(const std::string& text) override { add(text, 0, 0); }
    void Error(int line, int column, const std::string& message) override { add(message, line, column); }
    void Error(int line, int column, const char& character) override
    {
        // A run of invalid characters on one line is one problem, as in AnalysisHub.
        if (!open.problems.empty()) {
            Problem& last = open.problems.back();
            if (last.run > 0 && last.line == line && column == last.column - 1 + static_cast<int>(last.run)) {
                ++last.run;
                return;
            }
        }
        add(db2tool::describeCharacter(character), line, column + 1);
        open.problems.back().run = 1;
    }
    void endSegment() override
    {
        done.push_back(std::move(open));
        doneOffsets.push_back(std::move(offsets));
        open = Segment{};
        offsets.clear();
    }

    // The segments received, placed: segment i starts at `start(i)` on `line(i)`.
    template <class Start, class Line>
    std::vector<Segment> take(Start start, Line line)
    {
        for (std::size_t i = 0; i < done.size(); ++i) {
            const std::size_t from = start(i);
            const int firstLine = line(i);
            std::vector<std::uint32_t>& tokens = done[i].tokens;
            for (std::size_t t = 0; t < tokens.size(); t += 2)
                tokens[t] = static_cast<std::uint32_t>(doneOffsets[i][t / 2] - from);
            if (!std::is_sorted(doneOffsets[i].begin(), doneOffsets[i].end())) {
                std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
                for (std::size_t t = 0; t < tokens.size(); t += 2)
                    pairs.emplace_back(tokens[t], tokens[t + 1]);
                std::sort(pairs.begin(), pairs.end());
                for (std::size_t t = 0; t < pairs.size(); ++t) {
                    tokens[t * 2] = pairs[t].first;
                    tokens[t * 2 + 1] = pairs[t].second;
                }
            }
            for (Problem& problem : done[i].problems)
                if (problem.positioned)
                    problem.line -= firstLine;
        }
        doneOffsets.clear();
        return std::move(done);
    }

private:
    void add(const std::string& message, int line, int column)
    {
        Problem problem;
        problem.message = message;
        problem.line = line;
        problem.column = column;
        problem.positioned = line >= 1;
        open.problems.push_back(std::move(problem));
    }

    const db2::Dialect& dialect;
    Segment open;
    std::vector<std::size_t> offsets;  // the open segment's token offsets, in full
    std::vector<Segment> done;
    std::vector<std::vector<std::size_t>> doneOffsets;
};

IncrementalDiagnostics::IncrementalDiagnostics(std::string text, const Settings& settings) : kept(settings)
{
    const db2::Dialect& dialect = dialectOf(settings);
    script = std::make_unique<db2::IncrementalScript>(dialect, scriptOptions(settings));
    Hub hub(dialect);
    script->parse(std::move(text), hub);
    segments = hub.take([&](std::size_t i) { return script->segmentStart(i); },
                        [&](std::size_t i) { return i == 0 ? 1 : script->segmentEnd(i - 1).line; });
}

IncrementalDiagnostics::~IncrementalDiagnostics() = default;

const std::string& IncrementalDiagnostics::text() const { return script->text(); }

void IncrementalDiagnostics::edit(std::size_t offset, std::size_t removed, std::string_view inserted)
{
    Hub hub(dialectOf(kept));
    const db2::SegmentSplice splice = script->edit(offset, removed, inserted, hub);
    std::vector<Segment> fresh = hub.take(
        [&](std::size_t i) { return script->segmentStart(splice.first + i); },
        [&](std::size_t i) { return splice.first + i == 0 ? 1 : script->segmentEnd(splice.first + i - 1).line; });
    const auto at = segments.begin() + static_cast<std::ptrdiff_t>(splice.first);
    segments.erase(at, at + static_cast<std::ptrdiff_t>(splice.removed));
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(splice.first), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
}

std::vector<Diagnostic> IncrementalDiagnostics::diagnostics() const
{
    return diagnostics(TextIndex(script->text()));
}

std::vector<Diagnostic> IncrementalDiagnostics::diagnostics(const TextIndex& index) const
{
    const std::string& text = script->text();
    // The length of the token that starts at `offset`, or 0.
    const auto tokenAt = [&](std::size_t offset) -> std::size_t {
        std::size_t lo = 0;
        std::size_t hi = segments.size();
        while (hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            if (script->segmentStart(mid) <= offset)
                lo = mid;
            else
                hi = mid;
        }
        for (std::size_t k = lo; k < segments.size() && script->segmentStart(k) <= offset; ++k) {
            const std::size_t from = script->segmentStart(k);
            const std::vector<std::uint32_t>& tokens = segments[k].tokens;
            std::size_t a = 0;
            std::size_t b = tokens.size() / 2;
            while (a < b) {
                const std::size_t mid = (a + b) / 2;
                if (from + tokens[mid * 2] < offset)
                    a = mid + 1;
                else
                    b = mid;
            }
            if (a < tokens.size() / 2 && from + tokens[a * 2] == offset)
                return tokens[a * 2 + 1];
        }
        return 0;
    };
    const auto place = [&](Diagnostic& d, int line, int column, std::size_t run) {
        d.start = index.offsetOfColumn(line, column);
        if (run > 1) {
            d.end = std::min(d.start + run, text.size());
            return;
        }
        const std::size_t length = tokenAt(d.start);
        d.end = length ? d.start + length : std::min(d.start + 1, text.size());
        while (d.end > d.start + 1 && (text[d.end - 1] == '\n' || text[d.end - 1] == '\r'))
            --d.end;
    };
    std::vector<Diagnostic> out;
    std::size_t leftOut = 0;
    int firstLine = 0;
    int firstColumn = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (segments[k].problems.empty())
            continue;
        const int startLine = k == 0 ? 1 : script->segmentEnd(k - 1).line;
        for (const Problem& problem : segments[k].problems) {
            const int line = problem.positioned ? startLine + problem.line : problem.line;
            if (out.size() >= kMaxDiagnostics) {
                // Past the limit a run counts character by character.
                if (leftOut == 0) {
                    firstLine = line;
                    firstColumn = problem.column;
                }
                leftOut += std::max<std::size_t>(problem.run, 1);
                continue;
            }
            Diagnostic d;
            if (problem.run == 0)
                d.message = problem.message;
            else if (problem.run == 1)
                d.message = "invalid character " + problem.message;
            else
                d.message = "invalid character " + problem.message + " and " + std::to_string(problem.run - 1) +
                            " more in a row";
            place(d, line, problem.column, problem.run);
            out.push_back(std::move(d));
        }
    }
    if (leftOut > 0) {
        Diagnostic d;
        d.message = std::to_string(leftOut) + (leftOut == 1 ? " more error" : " more errors") + " not shown";
        place(d, firstLine, firstColumn, 1);
        out.push_back(std::move(d));
    }
    return out;
}

bool analyze(const std::string& text, const Settings& settings, const std::atomic<bool>& cancel, Analysis& out)
{
    const db2::Dialect& dialect = dialectOf(settings);
    AnalysisHub hub(dialect, cancel, out);
    db2::parseScript(dialect, text, hub, scriptOptions(settings));
    if (cancel.load())
        return false;
    hub.finish(text);
    return true;
}

bool complete(const std::string& text, std::size_t offset, const Settings& settings, const std::atomic<bool>& cancel,
              Completion& out)
{
    offset = std::min(offset, text.size());
    std::size_t start = offset;
    while (start > 0 && isWordByte(text[start - 1]))
        --start;
    out.replaceFrom = start;
    const db2::Dialect& dialect = dialectOf(settings);
    CompletionHub hub(dialect, cancel);
    db2::parseScript(dialect, std::string_view(text).substr(0, start), hub, scriptOptions(settings));
    if (cancel.load())
        return false;
    out.suggestions = hub.current();
    const int typed = letterCase(text.substr(start, offset - start));
    out.upperCase = (typed ? typed : hub.lastKeywordCase) > 0;
    return true;
}

}  // namespace db2lsp
