#include "DocumentAnalysis.hpp"

#include "CancelParsersException.hpp"
#include "Dialects.hpp"
#include "EventWriter.hpp"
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
