/*
 * Turns DB2 script text into editor data: classified tokens, diagnostics, statements, folding
 * regions, outline symbols and keyword completions. analyze() runs one full parse into
 * AnalysisHub, which checks for cancellation, forwards each parser event to a statement splitter
 * and an outline builder, and collects tokens and errors; finish() then converts line and column
 * positions into byte ranges. IncrementalAnalysis keeps the same results per segment through Hub,
 * with offsets relative to each segment's start, so an edit replaces only the segments the script
 * reports as spliced. outline(), diagnostics() and semanticTokens() stitch the segments back
 * together and carry block, error and position state across segment boundaries. TokenEncoder emits
 * protocol semantic-token deltas counted in UTF-16 units, and complete() parses up to the word
 * being typed.
 */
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
#include <limits>
#include <cstring>
#include <tuple>

namespace db2lsp {

using db2tool::LspPosition;
using db2tool::TextIndex;
namespace {

// Copies only the processor-script flag, terminator and batch separator; the dialect is chosen
// separately by dialectOf.
db2::ScriptOptions scriptOptions(const Settings& settings)
{
    db2::ScriptOptions options;
    options.processorScript = settings.processorScript;
    options.terminator = settings.terminator;
    options.batchSeparator = settings.batchSeparator;
    return options;
}

// An unknown dialect name falls back to the default version's dialect, whose lookup result is
// dereferenced without a check, so that version has to be registered.
const db2::Dialect& dialectOf(const Settings& settings)
{
    const db2::Dialect* dialect = db2::findDialect(settings.dialect);
    return dialect ? *dialect : *db2::findDialect(db2::defaultDialectVersion);
}

// The comment types are dialect fields, so they are tested first; a type is a keyword only if it
// indexes the vocabulary and its name starts with a quote, and everything that falls through,
// including out-of-range types, counts as an operator.
TokenClass classify(const db2::Dialect& dialect, int type)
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

// The shown first line runs from the statement's start to its first line break or its end, capped
// at 80 bytes; for a statement at 100 whose first break is at 130 it is the text over [100, 130).
StatementInfo statementInfo(const std::string& text, const db2tool::Statement& s)
{
    StatementInfo info;
    info.start = s.startOffset;
    info.end = s.endOffset;
    info.kind = db2tool::statementName(s);
    info.errors = s.errors;
    std::size_t lineEnd = s.startOffset;
    while (lineEnd < s.endOffset && text[lineEnd] != '\r' && text[lineEnd] != '\n')
        ++lineEnd;
    info.firstLine =
        db2tool::shownText(text, s, s.startOffset, s.startOffset + std::min<std::size_t>(lineEnd - s.startOffset, 80));
    return info;
}

// The outline's errors are its statements' (the splitter knows which statement each
// error belongs to), and the folds come in order.
void finishOutline(Analysis& out)
{
    // Statements and symbols are both expected in start order: one forward pass pairs each
    // statement with the symbol that starts at the same offset, and symbols without such a
    // statement keep their own error counts.
    auto symbol = out.symbols.begin();
    for (const StatementInfo& s : out.statements) {
        while (symbol != out.symbols.end() && symbol->start < s.start)
            ++symbol;
        if (symbol != out.symbols.end() && symbol->start == s.start)
            symbol->errors = s.errors;
    }
    // At equal starts the longer region sorts first, so an enclosing fold precedes the folds
    // nested in it.
    std::sort(out.folds.begin(), out.folds.end(),
              [](const Region& a, const Region& b) { return a.start < b.start || (a.start == b.start && a.end > b.end); });
}

// Receives the events of one full parse: every handler first polls the cancel flag, then forwards
// the event to the splitter (and tokens and breakdowns to the outline) before recording tokens,
// folds and diagnostics into `out`.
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
        // A block's fold starts at the last non-comment token seen before the begin pseudo-token,
        // not at the pseudo-token itself.
        if (type == db2::BLOCK_BEGIN_TOKEN_TYPE) {
            openBlocks.push_back(lastTokenOffset);
            return;
        }
        // An end pairs with the innermost open block, and an end with no open block is dropped;
        // the fold stays pending until the next real token gives its end.
        if (type == db2::BLOCK_END_TOKEN_TYPE) {
            if (!openBlocks.empty()) {
                pendingBlockEnds.push_back(openBlocks.back());
                openBlocks.pop_back();
            }
            return;
        }
        // EOF and whitespace have already reached the splitter and outline but are not kept as
        // classified tokens.
        if (type <= antlr::Token::EOF_TYPE || type == dialect.wsType)
            return;
        const std::size_t length = text.size();
        if (length == 0)
            return;
        out.tokens.push_back(ClassifiedToken{offset, length, classify(dialect, type)});
        // Comments neither close pending folds nor become the start of a later block; e.g. a block
        // opened after a token at 10 whose end is followed by a token at 54 of length 1 folds over
        // [10, 55).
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
            // Invalid characters at 0-based columns 4, 5 and 6 of a line end as one diagnostic at
            // column 5 with length 3 and the message ending in "and 2 more in a row".
            out.diagnostics.back().message = "invalid character " + runFirst + " and " + std::to_string(run - 1) +
                                             " more in a row";
            return;
        }
        runFirst = db2tool::describeCharacter(character);
        // The column is shifted by one to match the other errors' columns, since this lexer counts
        // from 0.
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
    // Suggestions are of no use to a full analysis, but these calls still give the parse a point
    // to stop on cancellation.
    void DeliverSuggestion(const std::string&, bool) override { check(); }
    void ClearSuggestions() override { check(); }

    // Positions and ranges, once the whole document has been seen.
    void finish(const std::string& text)
    {
        const TextIndex index(text);
        // The lower_bound below needs the tokens in offset order.
        std::sort(out.tokens.begin(), out.tokens.end(),
                  [](const ClassifiedToken& a, const ClassifiedToken& b) { return a.offset < b.offset; });
        // The summary is placed at the first dropped error, and its position is appended so that
        // positions stays index-for-index with diagnostics.
        if (leftOut > 0) {
            out.diagnostics.push_back(Diagnostic{0, 0, std::to_string(leftOut) +
                                                            (leftOut == 1 ? " more error" : " more errors") +
                                                            " not shown"});
            positions.push_back(firstLeftOut);
        }
        for (std::size_t i = 0; i < out.diagnostics.size(); ++i) {
            Diagnostic& d = out.diagnostics[i];
            // positions[i] belongs to diagnostics[i] because add() and the summary above push to
            // both together.
            d.start = index.offsetOfColumn(positions[i].line, positions[i].column);
            // A run of invalid characters covers exactly its bytes, clipped to the text's end.
            if (positions[i].length > 1) {
                d.end = std::min(d.start + positions[i].length, text.size());
                continue;
            }
            // The error covers the token it names, or one character.
            const auto token = std::lower_bound(
                out.tokens.begin(), out.tokens.end(), d.start,
                [](const ClassifiedToken& t, std::size_t offset) { return t.offset < offset; });
            // The lower_bound finds the first token at or after the start; it counts only when it
            // begins exactly there, otherwise the range is one byte.
            if (token != out.tokens.end() && token->offset == d.start)
                d.end = d.start + token->length;
            else
                d.end = std::min(d.start + 1, text.size());
            // Trailing line breaks are trimmed from ranges longer than one byte, so a token span
            // does not reach into the next line; a one-byte range on a break stays.
            while (d.end > d.start + 1 && (text[d.end - 1] == '\n' || text[d.end - 1] == '\r'))
                --d.end;
        }
        for (const db2tool::Statement& s : splitter.statements()) {
            out.statements.push_back(statementInfo(text, s));
            // Only statements spanning more than one line get a fold.
            if (s.lastLine > s.firstLine)
                out.folds.push_back(Region{s.startOffset, s.endOffset});
        }
        out.symbols = outline.finish(text);
        finishOutline(out);
    }

private:
    // Line and column as the parser reported them; length exceeds 1 only for a merged run of
    // invalid characters.
    struct Position {
        int line = 0;
        int column = 0;
        std::size_t length = 1;  // of a run of invalid characters
    };

    // Keeps a diagnostic, or counts it once the document has its fill.
    void add(const std::string& message, int line, int column)
    {
        // Any new error ends the current run of invalid characters; the character handler sets the
        // run again after calling this.
        run = 0;
        // Past kMaxDiagnostics errors are only counted, and the first of them keeps its position
        // for the summary entry.
        if (out.diagnostics.size() >= kMaxDiagnostics) {
            if (leftOut++ == 0)
                firstLeftOut = Position{line, column, 1};
            return;
        }
        out.diagnostics.push_back(Diagnostic{0, 0, message});
        positions.push_back(Position{line, column, 1});
    }

    // The relaxed load only polls the flag and orders no other memory; the exception unwinds out
    // of the parser's callback.
    void check()
    {
        if (cancel.load(std::memory_order_relaxed))
            throw CancelParsersException();
    }

    // The dialect, cancel flag and output are referenced, so they must outlive the hub.
    const db2::Dialect& dialect;
    const std::atomic<bool>& cancel;
    Analysis& out;
    db2tool::StatementSplitter splitter;
    OutlineBuilder outline;
    std::vector<Position> positions;
    // The number of errors not kept because the cap was reached.
    std::size_t leftOut = 0;
    Position firstLeftOut;
    // The run of invalid characters the last diagnostic reports.
    std::size_t run = 0;
    int runLine = 0;
    int runColumn = 0;
    std::string runFirst;
    // The offset of the last non-comment token; it starts at 0, so a block before any token folds
    // from the text's start.
    std::size_t lastTokenOffset = 0;
    // A stack of fold starts for blocks that have begun but not ended.
    std::vector<std::size_t> openBlocks;
    // Fold starts of ended blocks, waiting for the next non-comment token to give their end.
    std::vector<std::size_t> pendingBlockEnds;
};

// The letter case a word is written in: 1 upper, -1 lower, 0 without letters.  A word
// of both takes its first letter's.
int letterCase(const std::string& word)
{
    // Only ASCII letters count, and bytes at or above 0x80 are skipped; "sElect" gives -1 and
    // "123" gives 0.
    for (unsigned char c : word) {
        if (c >= 'A' && c <= 'Z')
            return 1;
        if (c >= 'a' && c <= 'z')
            return -1;
    }
    return 0;
}

// Records the parser's suggestions through SuggestionRecorder, polls the cancel flag on each
// token, and remembers whether the last keyword with letters was written in upper or lower case.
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
            // A keyword without letters leaves the remembered case as it was.
            if (const int found = letterCase(token->getText()))
                lastKeywordCase = found;
        }
    }

    // Stays 0 until a keyword containing a letter has been seen.
    int lastKeywordCase = 0;

private:
    const db2::Dialect& dialect;
    const std::atomic<bool>& cancel;
};

// ASCII letters, digits and underscore only, so the bytes of a multi-byte UTF-8 character end the
// word being completed.
bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The protocol's encoding of classified tokens that come in the order of the text: five
// numbers each, its line and start relative to the token before, its length, its class,
// no modifiers; a token over several lines is one entry per line.  One walk over the
// text finds every position: lines end at \n, \r\n or a lone \r, characters count UTF-16
// code units.
class TokenEncoder {
public:
    // The walk starts at `at`, which is at `line` and `character`.
    TokenEncoder(const std::string& text, std::size_t at, std::uint32_t line, std::uint32_t character)
        : text(text), at(at), line(line), character(character)
    {
    }

    // Parts before the walk position are clipped off, and each line's piece becomes its own entry;
    // a token over "ab\r\ncd" gives one entry for "ab" and one for "cd", while line breaks and
    // empty lines give none.
    void add(std::size_t offset, std::size_t length, TokenClass kind, std::vector<std::uint32_t>& data)
    {
        std::size_t start = std::max(offset, at);
        const std::size_t end = std::min(offset + length, text.size());
        while (start < end) {
            std::size_t lineEnd = start;
            while (lineEnd < end && text[lineEnd] != '\r' && text[lineEnd] != '\n')
                ++lineEnd;
            if (lineEnd > start) {
                walk(start);
                const std::uint32_t startLine = line;
                const std::uint32_t startCharacter = character;
                walk(lineEnd);
                // The character is relative only when the entry shares the previous entry's line:
                // after an entry at (2,4), a token at (2,10) of 3 units gives 0,6,3 and one at
                // (5,1) then gives 3,1.
                const std::uint32_t deltaLine = startLine - previousLine;
                data.push_back(deltaLine);
                data.push_back(deltaLine == 0 ? startCharacter - previousCharacter : startCharacter);
                // The length is the UTF-16 units the walk just crossed, not the byte count.
                data.push_back(character - startCharacter);
                data.push_back(static_cast<std::uint32_t>(kind));
                data.push_back(0);
                previousLine = startLine;
                previousCharacter = startCharacter;
            }
            start = lineEnd;
            while (start < end && (text[start] == '\r' || text[start] == '\n'))
                ++start;
        }
    }

    // Moves the position forward to `offset` and never backward; `at`, `line` and `character`
    // always describe the same place.
    void walk(std::size_t offset)
    {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        // XOR turns each byte equal to `byte` into zero, and the standard bit test then reports
        // whether any byte of the word is zero.
        const auto has = [](std::uint64_t word, unsigned char byte) {
            const std::uint64_t x = word ^ (ones * byte);
            return ((x - ones) & ~x & highs) != 0;
        };
        while (at < offset) {
            // Eight bytes of ASCII without a line end at once.
            if (offset - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, text.data() + at, 8);
                // Without a high bit every byte is ASCII and one UTF-16 unit, and without CR or LF
                // the line cannot change.
                if (!(word & highs) && !has(word, '\n') && !has(word, '\r')) {
                    character += 8;
                    at += 8;
                    continue;
                }
            }
            const auto byte = static_cast<unsigned char>(text[at]);
            // A CR followed by LF is not counted, since the LF ends the line, so \r\n counts as
            // one break.
            if (byte == '\n' || (byte == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
                ++line;
                character = 0;
            } else if ((byte & 0xC0) != 0x80) {
                character += byte >= 0xF0 ? 2 : 1;
            }
            ++at;
        }
    }

    // The text is referenced and must outlive the encoder.
    const std::string& text;
    std::size_t at;
    std::uint32_t line;
    std::uint32_t character;
    // The position of the last entry emitted, which the next entry's deltas are taken from; before
    // any entry it is (0,0).
    std::uint32_t previousLine = 0;
    std::uint32_t previousCharacter = 0;
};

}  // namespace

// Each segment's problems, tokens, statements, blocks and outline, as AnalysisHub keeps
// them for the whole document: the splitter and the outline start afresh with each
// segment (a segment ends where a statement does), and what AnalysisHub carries from one
// statement to the next is kept so that the segments after can take it on.  Positions
// are absolute while the parse runs and made relative to the segment's start once its
// place is known.
class IncrementalAnalysis::Hub : public db2::SegmentHub {
public:
    // The splitter and outliner are held through pointers because endSegment() replaces them with
    // fresh ones for each segment.
    Hub(const db2::Dialect& dialect, const db2::IncrementalScript& script)
        : dialect(dialect), script(script), splitter(std::make_unique<db2tool::StatementSplitter>(dialect)),
          outliner(std::make_unique<OutlineBuilder>(dialect))
    {
    }

    void DeliverToken(antlr::RefToken& token) override
    {
        splitter->DeliverToken(token);
        const int type = token->getType();
        const std::size_t offset = db2::tokenOffset(token);
        std::string copied;
        // `copied` holds the text when tokenText has to copy it, so the view stays valid until
        // this handler returns.
        const std::string_view text = type == dialect.wsType ? std::string_view() : db2::tokenText(token, copied);
        outliner->token(type, offset, text);
        // A begin is local when this segment has already seen a token; otherwise its fold start is
        // the last token of earlier segments, which outline() supplies.
        if (type == db2::BLOCK_BEGIN_TOKEN_TYPE) {
            BlockEvent event;
            event.local = lastToken >= 0;
            event.offset = static_cast<std::uint32_t>(lastToken >= 0 ? lastToken : 0);
            // blockOffsets gets one entry for every block event, so index b matches open.blocks[b]
            // in take().
            blockOffsets.push_back(lastToken >= 0 ? static_cast<std::size_t>(lastToken) : 0);
            open.blocks.push_back(event);
            return;
        }
        if (type == db2::BLOCK_END_TOKEN_TYPE) {
            BlockEvent event;
            event.kind = BlockEvent::End;
            open.blocks.push_back(event);
            // An end has no offset of its own; the 0 only keeps blockOffsets aligned with the
            // events.
            blockOffsets.push_back(0);
            resolves = true;
            return;
        }
        if (type <= antlr::Token::EOF_TYPE || type == dialect.wsType)
            return;
        const std::size_t length = text.size();
        if (length == 0)
            return;
        open.tokens.push_back(static_cast<std::uint32_t>(offset));
        open.tokens.push_back(static_cast<std::uint32_t>(length));
        open.classes.push_back(classify(dialect, type));
        offsets.push_back(offset);
        // Comments are kept as tokens but, as in AnalysisHub, neither end pending folds nor count
        // as the last token.
        if (type == dialect.slCommentType || type == dialect.mlCommentType)
            return;
        // The first token of a segment, and the first after a block's end, may end a
        // block's fold.
        if (resolves) {
            BlockEvent event;
            event.kind = BlockEvent::Token;
            open.blocks.push_back(event);
            blockOffsets.push_back(offset);
            // blockEnds gets one entry per Token event, read in order by take().
            blockEnds.push_back(offset + length);
            resolves = false;
        }
        lastToken = static_cast<std::int64_t>(offset);
    }
    void Error(const std::string& text) override
    {
        splitter->Error(text);
        add(text, 0, 0);
    }
    void Error(int line, int column, const std::string& message) override
    {
        splitter->Error(line, column, message);
        add(message, line, column);
    }
    void Error(int line, int column, const char& character) override
    {
        splitter->Error(line, column, character);
        // A run of invalid characters on one line is one problem, as in AnalysisHub.
        if (!open.problems.empty()) {
            Problem& last = open.problems.back();
            if (last.run > 0 && last.line == line && column == last.column - 1 + static_cast<int>(last.run)) {
                ++last.run;
                return;
            }
        }
        // Only the character's description is stored; diagnostics() adds the message text and
        // applies the limit across all segments.
        add(db2tool::describeCharacter(character), line, column + 1);
        open.problems.back().run = 1;
    }
    void FireBreakdownEvent(long id) override
    {
        splitter->FireBreakdownEvent(id);
        outliner->breakdown(id);
    }
    // Closes the current segment: its statements, the splitter's count of errors not yet tied to a
    // statement, its symbols and its last token go into `done` with the absolute offsets kept
    // beside it. Everything is then reset, and `resolves` is set so that the next segment's first
    // real token can end blocks closed earlier.
    void endSegment() override
    {
        const std::string& text = script.text();
        for (const db2tool::Statement& s : splitter->statements()) {
            open.statements.push_back(statementInfo(text, s));
            open.multiLine.push_back(s.lastLine > s.firstLine);
        }
        open.pendingErrors = splitter->pendingErrorCount();
        open.symbols = outliner->finish(text);
        open.lastToken = lastToken;
        done.push_back(std::move(open));
        Offsets kept;
        kept.tokens = std::move(offsets);
        kept.blocks = std::move(blockOffsets);
        kept.blockEnds = std::move(blockEnds);
        doneOffsets.push_back(std::move(kept));
        open = Segment{};
        offsets.clear();
        blockOffsets.clear();
        blockEnds.clear();
        splitter = std::make_unique<db2tool::StatementSplitter>(dialect);
        outliner = std::make_unique<OutlineBuilder>(dialect);
        lastToken = -1;
        resolves = true;
    }

    // The segments received, placed: segment i starts at `start(i)` on `line(i)` and
    // ends at `start(i + 1)`, or the text's end after the last.
    template <class Start, class Line>
    std::vector<Segment> take(Start start, Line line)
    {
        const std::string& text = script.text();
        for (std::size_t i = 0; i < done.size(); ++i) {
            const std::size_t from = start(i);
            const int firstLine = line(i);
            Segment& segment = done[i];
            const Offsets& absolute = doneOffsets[i];
            // Offsets are taken to lie at or after the segment's start, so the difference fits 32
            // bits.
            const auto relative = [from](std::size_t offset) { return static_cast<std::uint32_t>(offset - from); };
            std::vector<std::uint32_t>& tokens = segment.tokens;
            // Tokens are stored as offset and length pairs, so only the even slots are rewritten.
            for (std::size_t t = 0; t < tokens.size(); t += 2)
                tokens[t] = relative(absolute.tokens[t / 2]);
            // When the parser delivered tokens out of order, they are stably sorted with their
            // classes, as the binary searches in forEachToken() and diagnostics() need.
            if (!std::is_sorted(absolute.tokens.begin(), absolute.tokens.end())) {
                std::vector<std::tuple<std::uint32_t, std::uint32_t, TokenClass>> sorted;
                for (std::size_t t = 0; t < tokens.size(); t += 2)
                    sorted.emplace_back(tokens[t], tokens[t + 1], segment.classes[t / 2]);
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
                for (std::size_t t = 0; t < sorted.size(); ++t) {
                    tokens[t * 2] = std::get<0>(sorted[t]);
                    tokens[t * 2 + 1] = std::get<1>(sorted[t]);
                    segment.classes[t] = std::get<2>(sorted[t]);
                }
            }
            for (Problem& problem : segment.problems)
                if (problem.positioned)
                    problem.line -= firstLine;
            // `ends` walks blockEnds, which holds one entry per Token event in event order.
            std::size_t ends = 0;
            for (std::size_t b = 0; b < segment.blocks.size(); ++b) {
                BlockEvent& event = segment.blocks[b];
                if (event.kind == BlockEvent::Token) {
                    event.offset = relative(absolute.blocks[b]);
                    event.end = relative(absolute.blockEnds[ends++]);
                } else if (event.kind == BlockEvent::Begin && event.local) {
                    event.offset = relative(absolute.blocks[b]);
                }
            }
            // A lastToken of -1 means the segment has no token and stays so.
            if (segment.lastToken >= 0)
                segment.lastToken -= static_cast<std::int64_t>(from);
            for (StatementInfo& statement : segment.statements) {
                statement.start -= from;
                statement.end -= from;
            }
            for (Symbol& symbol : segment.symbols)
                move(symbol, -static_cast<std::ptrdiff_t>(from));
            // Its semantic tokens, from line 0, character 0 at its start.
            TokenEncoder encoder(text, from, 0, 0);
            for (std::size_t t = 0; t < tokens.size(); t += 2)
                encoder.add(from + tokens[t], tokens[t + 1], segment.classes[t / 2], segment.encoded);
            // The walk goes on to the segment's end, or the text's end, without moving backward,
            // so `line` and `character` give the segment's extent: its line breaks and the UTF-16
            // units after the last one.
            encoder.walk(std::max(encoder.at, std::min(start(i + 1), text.size())));
            // The last entry's position relative to the segment's start, which semanticTokens()
            // uses to continue deltas into the next segment.
            segment.lastLine = encoder.previousLine;
            segment.lastCharacter = encoder.previousCharacter;
            segment.breaks = encoder.line;
            segment.tailUnits = encoder.character;
        }
        // The received segments are moved out to the caller.
        doneOffsets.clear();
        return std::move(done);
    }

    // Moves a symbol and its children by `shift` bytes.
    static void move(Symbol& symbol, std::ptrdiff_t shift)
    {
        symbol.start += shift;
        symbol.end += shift;
        symbol.nameStart += shift;
        symbol.nameEnd += shift;
        for (Symbol& child : symbol.children)
            move(child, shift);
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

    // A segment's offsets in full, until its start is known.
    struct Offsets {
        std::vector<std::size_t> tokens;
        std::vector<std::size_t> blocks;     // per block event
        std::vector<std::size_t> blockEnds;  // per Token event
    };

    const db2::Dialect& dialect;
    const db2::IncrementalScript& script;
    std::unique_ptr<db2tool::StatementSplitter> splitter;
    std::unique_ptr<OutlineBuilder> outliner;
    // The segment being filled until endSegment() closes it.
    Segment open;
    std::vector<std::size_t> offsets;
    std::vector<std::size_t> blockOffsets;
    std::vector<std::size_t> blockEnds;
    // -1 means no non-comment token yet in this segment, so a block beginning now is not local.
    std::int64_t lastToken = -1;
    bool resolves = true;  // the next token that is no comment ends the folds of blocks ended before it
    // `done` and `doneOffsets` grow together, one element per closed segment.
    std::vector<Segment> done;
    std::vector<Offsets> doneOffsets;
};

IncrementalAnalysis::IncrementalAnalysis(std::string text, const Settings& settings) : kept(settings)
{
    const db2::Dialect& dialect = dialectOf(settings);
    script = std::make_unique<db2::IncrementalScript>(dialect, scriptOptions(settings));
    Hub hub(dialect, *script);
    script->parse(std::move(text), hub);
    segments = hub.take([&](std::size_t i) { return script->segmentStart(i); },
                        [&](std::size_t i) { return i == 0 ? 1 : script->segmentEnd(i - 1).line; });
}

IncrementalAnalysis::~IncrementalAnalysis() = default;

const std::string& IncrementalAnalysis::text() const { return script->text(); }

void IncrementalAnalysis::edit(std::size_t offset, std::size_t removed, std::string_view inserted)
{
    Hub hub(dialectOf(kept), *script);
    // The splice names the first segment replaced, how many were removed and how many were added,
    // and the fresh segments are placed from that index on.
    const db2::SegmentSplice splice = script->edit(offset, removed, inserted, hub);
    std::vector<Segment> fresh = hub.take(
        [&](std::size_t i) { return script->segmentStart(splice.first + i); },
        [&](std::size_t i) { return splice.first + i == 0 ? 1 : script->segmentEnd(splice.first + i - 1).line; });
    // The semantic tokens before the segments replaced stay, and so do those after them
    // but the first, which is placed after the token before it.
    unchangedHead = std::min(unchangedHead, entriesBefore(splice.first));
    const auto at = segments.begin() + static_cast<std::ptrdiff_t>(splice.first);
    segments.erase(at, at + static_cast<std::ptrdiff_t>(splice.removed));
    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(splice.first), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    const std::size_t total = semanticTokenCount();
    const std::size_t through = entriesBefore(splice.first + splice.added);
    // With 100 entries in all and 60 through the new segments, 39 at the end stay unchanged; the
    // first one after the change is excluded because its deltas follow the entry before it.
    unchangedTail = std::min(unchangedTail, total > through ? total - through - 1 : 0);
}

// Rebuilds a full Analysis from the segments in document order by replaying their block events,
// carrying open blocks, pending ends, the last token and unassigned errors across segment
// boundaries.
void IncrementalAnalysis::outline(Analysis& out) const
{
    // What AnalysisHub carries from statement to statement: the blocks open, the block
    // ends waiting for the next token, the last token, the errors waiting for a statement.
    std::vector<std::size_t> openBlocks;
    std::vector<std::size_t> pendingBlockEnds;
    std::size_t lastToken = 0;
    int pendingErrors = 0;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& segment = segments[k];
        const std::size_t from = script->segmentStart(k);
        for (const BlockEvent& event : segment.blocks) {
            switch (event.kind) {
            case BlockEvent::Begin:
                // A non-local begin can only come before the segment's first token, so `lastToken`
                // here still holds the previous segments' value.
                openBlocks.push_back(event.local ? from + event.offset : lastToken);
                break;
            case BlockEvent::End:
                if (!openBlocks.empty()) {
                    pendingBlockEnds.push_back(openBlocks.back());
                    openBlocks.pop_back();
                }
                break;
            case BlockEvent::Token:
                for (std::size_t start : pendingBlockEnds)
                    out.folds.push_back(Region{start, from + event.end});
                pendingBlockEnds.clear();
                break;
            }
        }
        // Only updated after the events, so begins in later segments that are not local see this
        // segment's last token.
        if (segment.lastToken >= 0)
            lastToken = from + static_cast<std::size_t>(segment.lastToken);
        for (std::size_t i = 0; i < segment.statements.size(); ++i) {
            StatementInfo statement = segment.statements[i];
            statement.start += from;
            statement.end += from;
            // Errors not tied to a statement carry on, across segments without statements too, and
            // go to the first statement of the next segment that has one.
            if (i == 0) {
                statement.errors += pendingErrors;
                pendingErrors = 0;
            }
            if (segment.multiLine[i])
                out.folds.push_back(Region{statement.start, statement.end});
            out.statements.push_back(std::move(statement));
        }
        pendingErrors += segment.pendingErrors;
        for (const Symbol& symbol : segment.symbols) {
            out.symbols.push_back(symbol);
            Hub::move(out.symbols.back(), static_cast<std::ptrdiff_t>(from));
        }
    }
    // Folds arrive segment by segment, with statement and block folds mixed, so the sort in
    // finishOutline() is still needed.
    finishOutline(out);
}

// Finds the last segment whose start is at or before `offset`: for starts 0, 40 and 90 and offset
// 50 the search ends with 1; with no segments it returns 0.
std::size_t IncrementalAnalysis::segmentAt(std::size_t offset) const
{
    std::size_t lo = 0;
    std::size_t hi = segments.size();
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (script->segmentStart(mid) <= offset)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Visits, in order and with absolute offsets, the tokens that end after `from` and start before
// `to`.
template <class Visit>
void IncrementalAnalysis::forEachToken(std::size_t from, std::size_t to, Visit visit) const
{
    // From the segment that holds `from`: no token of a segment reaches into the next.
    for (std::size_t k = segmentAt(from); k < segments.size(); ++k) {
        const std::size_t start = script->segmentStart(k);
        // Segments only follow one another, so the first one that starts at or after `to` ends the
        // visit.
        if (start >= to)
            return;
        const std::vector<std::uint32_t>& tokens = segments[k].tokens;
        std::size_t a = 0;
        std::size_t b = tokens.size() / 2;
        // The first token that ends after `from`.
        while (a < b) {
            const std::size_t mid = (a + b) / 2;
            // Because a segment's tokens are sorted and do not overlap, their ends rise with their
            // starts, which this binary search relies on.
            if (start + tokens[mid * 2] + tokens[mid * 2 + 1] <= from)
                a = mid + 1;
            else
                b = mid;
        }
        for (std::size_t t = a; t < tokens.size() / 2; ++t) {
            const std::size_t offset = start + tokens[t * 2];
            if (offset >= to)
                return;
            visit(ClassifiedToken{offset, tokens[t * 2 + 1], segments[k].classes[t]});
        }
    }
}

std::vector<ClassifiedToken> IncrementalAnalysis::tokens() const
{
    std::vector<ClassifiedToken> out;
    // An end one past the text's size lets every token through.
    forEachToken(0, script->text().size() + 1, [&](const ClassifiedToken& token) { out.push_back(token); });
    return out;
}

std::vector<std::uint32_t> IncrementalAnalysis::semanticTokens(const TextIndex& index, std::size_t from,
                                                                std::size_t to) const
{
    std::vector<std::uint32_t> data;
    std::unique_ptr<TokenEncoder> encoder;
    // The encoder is made at the first token, whose position comes from the index, and starts its
    // deltas at (0,0), so the first entry holds that token's line and character.
    forEachToken(from, to, [&](const ClassifiedToken& token) {
        if (!encoder) {
            const LspPosition p = index.position(token.offset);
            encoder = std::make_unique<TokenEncoder>(script->text(), token.offset, static_cast<std::uint32_t>(p.line),
                                                     static_cast<std::uint32_t>(p.character));
        }
        encoder->add(token.offset, token.length, token.kind, data);
    });
    return data;
}

std::vector<std::uint32_t> IncrementalAnalysis::semanticTokens() const
{
    // Reuses each segment's stored encoding instead of walking the text again.
    return semanticTokens(0, std::numeric_limits<std::size_t>::max());
}

std::size_t IncrementalAnalysis::semanticTokenCount() const
{
    std::size_t numbers = 0;
    for (const Segment& segment : segments)
        numbers += segment.encoded.size();
    // Each entry takes five numbers.
    return numbers / 5;
}

// Entries before segment `k`.
std::size_t IncrementalAnalysis::entriesBefore(std::size_t k) const
{
    std::size_t numbers = 0;
    // `k` past the last segment counts every entry.
    for (std::size_t i = 0; i < k && i < segments.size(); ++i)
        numbers += segments[i].encoded.size();
    return numbers / 5;
}

// Returns the document-wide entries with index in [first, last), joining the per-segment
// encodings.
std::vector<std::uint32_t> IncrementalAnalysis::semanticTokens(std::size_t first, std::size_t last) const
{
    std::vector<std::uint32_t> data;
    if (last == std::numeric_limits<std::size_t>::max())
        data.reserve(semanticTokenCount() * 5);
    // Each segment's tokens are encoded as if its text began at line 0, character 0: the
    // first entry is placed by where the segment starts, the others stay.
    std::uint32_t line = 0;  // where the segment starts
    std::uint32_t character = 0;
    std::uint32_t previousLine = 0;  // of the last entry
    std::uint32_t previousCharacter = 0;
    std::size_t entry = 0;  // the segment's first
    for (const Segment& segment : segments) {
        if (entry >= last)
            break;
        const std::vector<std::uint32_t>& encoded = segment.encoded;
        const std::size_t entries = encoded.size() / 5;
        // A segment contributes only if it has entries and some of them reach `first`.
        if (entries > 0 && entry + entries > first) {
            if (entry >= first) {
                // A segment starting at (7,12) whose first entry is encoded 0,3 places it at
                // (7,15); after a previous entry at (7,2) this gives 0,13.
                const std::uint32_t firstLine = line + encoded[0];
                const std::uint32_t firstCharacter = encoded[0] == 0 ? character + encoded[1] : encoded[1];
                const std::uint32_t deltaLine = firstLine - previousLine;
                data.push_back(deltaLine);
                data.push_back(deltaLine == 0 ? firstCharacter - previousCharacter : firstCharacter);
            }
            // When the range starts inside a segment, the copied entries keep their deltas to the
            // entries before them.
            const std::size_t from = std::max(first, entry) - entry;
            const std::size_t to = std::min(last, entry + entries) - entry;
            // From the segment's first entry only the length, class and modifiers are copied,
            // since its two deltas were just written.
            data.insert(data.end(), encoded.begin() + static_cast<std::ptrdiff_t>(from == 0 ? 2 : from * 5),
                        encoded.begin() + static_cast<std::ptrdiff_t>(to * 5));
        }
        if (entries > 0) {
            // The last entry's place in document coordinates, which the next segment's first entry
            // is measured from.
            previousLine = line + segment.lastLine;
            previousCharacter = segment.lastLine == 0 ? character + segment.lastCharacter : segment.lastCharacter;
        }
        // A segment starting at (7,12) with no breaks and 5 tail units ends at (7,17); with breaks
        // the character restarts at its tail units.
        character = segment.breaks == 0 ? character + segment.tailUnits : segment.tailUnits;
        line += segment.breaks;
        entry += entries;
    }
    return data;
}

void IncrementalAnalysis::markTokensSent()
{
    // Setting both to the maximum lets the min() in edit() track only the changes made since this
    // call.
    unchangedHead = unchangedTail = std::numeric_limits<std::size_t>::max();
}

std::vector<Diagnostic> IncrementalAnalysis::diagnostics() const
{
    // Builds a fresh TextIndex on every call; the other overload lets a caller reuse one.
    return diagnostics(TextIndex(script->text()));
}

std::vector<Diagnostic> IncrementalAnalysis::diagnostics(const TextIndex& index) const
{
    const std::string& text = script->text();
    // The length of the token that starts at `offset`, or 0.
    const auto tokenAt = [&](std::size_t offset) -> std::size_t {
        for (std::size_t k = segmentAt(offset); k < segments.size() && script->segmentStart(k) <= offset; ++k) {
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
    // Places a diagnostic the way AnalysisHub::finish() does: a run covers its bytes, otherwise
    // the token starting there or one byte, with trailing line breaks trimmed.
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
            // The cap counts across all segments in order; past it each character of a run counts,
            // as AnalysisHub counts each dropped character separately.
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
            // Run 0 marks an ordinary error whose message is kept as it is; otherwise the message
            // is only the character's description.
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
        // The summary goes at the first dropped problem's line and column.
        place(d, firstLine, firstColumn, 1);
        out.push_back(std::move(d));
    }
    return out;
}

// Returns false when the flag is set once the parse returns; finish() then does not run, so `out`
// keeps only what was collected, without ranges.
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
    // The cursor is clamped to the text, then moved back over the word being typed, so that
    // "SELECT * FR" with the cursor at 11 parses "SELECT * " and replaces from 9.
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
    // A typed part without letters takes the case of the last keyword parsed, and with neither the
    // completions come in lower case.
    out.upperCase = (typed ? typed : hub.lastKeywordCase) > 0;
    return true;
}

}  // namespace db2lsp
