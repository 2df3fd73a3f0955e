/*
 * Keeps a script's parse as a list of segment ends, one for each statement or processor-script
 * boundary, so that an edit reparses only from the last segment the edit cannot have affected.
 * parse runs the whole text and records the ends; edit changes the text, picks a resume point by
 * each end's readEnd, and reruns through run or runProcessor with resync on. Run sits between the
 * dialect's parser and the hub: it forwards events, drops lexer events the segment before already
 * delivered, and records each segment end. A run stops by throwing CancelParsersException at the
 * first end past the edit that matches an earlier end in the same state, after offsets are shifted
 * by the edit's size change. edit then splices the new ends in and shifts the rest; a cancel from
 * the hub clears ends, so the next edit parses the whole script.
 */
#include "IncrementalScript.hpp"

#include "CancelParsersException.hpp"
#include "LexerFrame.hpp"
#include "ParseProbe.hpp"
#include "PositionCursor.hpp"
#include "ProcessorParse.hpp"
#include "PseudoTokens.hpp"
#include "ScriptInput.hpp"
#include "ScriptToken.hpp"

#include <algorithm>
#include <deque>
#include <utility>

namespace db2 {
namespace {

// Thrown from the lexer callback to leave lexWindow at the first real token; it carries nothing.
struct TokenFound {};

// No token but blanks and comments from `at` to the end, as the lexer reads it.
bool onlyLayoutFrom(const Dialect& dialect, std::string_view text, std::size_t at, int line, int column,
                    const std::string& batchSeparator)
{
    TextWindow window;
    window.begin = at;
    window.end = window.terminatorEnd = text.size();
    window.line = line;
    window.column = column;
    // Lexer events of this scan go to a controller that is then dropped, so the hub never sees
    // them.
    ParserEventController quiet;
    try {
        // Every token goes through the callback; anything but EOF, whitespace or a comment throws,
        // so the scan stops at the first such token instead of lexing the rest.
        dialect.lexWindow(text, window, quiet, batchSeparator, [&](antlr::RefToken& token) {
            const int type = token->getType();
            if (type != antlr::Token::EOF_TYPE && type != dialect.wsType && type != dialect.slCommentType &&
                type != dialect.mlCommentType)
                throw TokenFound{};
        });
    } catch (const TokenFound&) {
        return false;
    }
    return true;
}

}  // namespace

// One parse from the end of a segment (or the start) on: it passes every event to the
// hub but those of the lexer that the segment before already holds, and notes where
// each segment ends.
class IncrementalScript::Run final : public ParseProbe, public ParserEventController {
public:
    // lastEnd starts at the resume offset, so a segment with no tokens ends where it began;
    // dropLeft is how many lexer events the segment before already passed on.
    Run(SegmentHub& hub, std::string_view text, const SegmentEnd& start, std::vector<SegmentEnd>& out)
        : hub(hub), text(text), out(out), lastEnd(start.resume), dropLeft(start.lexerAhead),
          cursor(text, start.resume, Position{start.line, start.column}), tap(*this)
    {
        afterSeparator = start.afterSeparator;
        offeredBefore = start.offeredBefore;
        // Routes lexer events through the tap, which filters them before they reach this Run.
        lexerHub = &tap;
    }

    // The earlier parse's segment ends that the new one may meet after the edit.
    void resyncWith(const std::vector<SegmentEnd>* earlier, std::size_t from, std::size_t editEnd,
                    std::ptrdiff_t shift)
    {
        old = earlier;
        oldFrom = from;
        this->editEnd = editEnd;
        this->shift = shift;
    }

    // Once set, every later event is swallowed, because the earlier parse's events from here on
    // still stand.
    bool resynced = false;
    std::size_t matched = 0;  // the earlier segment end it met
    // Set when the hub itself threw a cancel, as against the cancel that endSegment throws on a
    // match.
    bool hubStopped = false;

    // Only records the state; the segment ends in DeliverToken once the statement's end token has
    // reached the hub, so that token belongs to the ending segment.
    void statementEnding(bool fresh, bool separator, bool offered) override
    {
        ending = true;
        endingFresh = fresh;
        endingAfterSeparator = separator;
        endingOffered = offered;
    }

    void DeliverToken(antlr::RefToken& token) override
    {
        if (resynced)
            return;
        const int type = token->getType();
        // Only real token types move lastEnd; the length comes from the exact script token's
        // in-place text when there is one, and max keeps lastEnd from moving back.
        if (type > antlr::Token::EOF_TYPE) {
            const ScriptToken* exact = exactScriptToken(token);
            const std::size_t length = exact ? exact->textInPlace().size() : token->getText().size();
            lastEnd = std::max(lastEnd, tokenOffset(token) + length);
        }
        pass([&] { hub.DeliverToken(token); });
        // An end token without a statementEnding call first ends no segment.
        if (ending && (type == STATEMENT_PARSE_END_TOKEN_TYPE || type == BATCH_END_TOKEN_TYPE)) {
            ending = false;
            endSegment();
        }
    }
    void Error(const std::string& message) override
    {
        if (!resynced)
            pass([&] { hub.Error(message); });
    }
    void Error(int l, int c, const std::string& message) override
    {
        if (!resynced)
            pass([&] { hub.Error(l, c, message); });
    }
    void Error(int l, int c, const char& character) override
    {
        if (!resynced)
            pass([&] { hub.Error(l, c, character); });
    }
    void DeliverSuggestion(const std::string& suggestion, bool first) override
    {
        if (!resynced)
            pass([&] { hub.DeliverSuggestion(suggestion, first); });
    }
    void ClearSuggestions() override
    {
        if (!resynced)
            pass([&] { hub.ClearSuggestions(); });
    }
    void FireBreakdownEvent(long id) override
    {
        if (!resynced)
            pass([&] { hub.FireBreakdownEvent(id); });
    }

    // The parse ran to its end: the last segment ends with it.
    void finish()
    {
        // readEnd is one past the text's size, so edit's upper_bound never picks this last end as
        // a resume point: for a 10-character text, offset 10 is still below 11.
        SegmentEnd end;
        end.resume = text.size();
        end.readEnd = text.size() + 1;
        const auto [l, c] = positionAt(end.resume);
        end.line = l;
        end.column = c;
        out.push_back(end);
        pass([&] { hub.endSegment(); });
    }

private:
    // What the lexer reports: the events ahead of the parse's start that the segment
    // before holds are dropped; the others are noted by where their token starts.
    class LexerTap final : public ParserEventController {
    public:
        explicit LexerTap(Run& run) : run(run) {}
        void DeliverToken(antlr::RefToken& token) override { run.DeliverToken(token); }
        void Error(const std::string& message) override
        {
            if (run.admitLexerEvent())
                run.Error(message);
        }
        void Error(int l, int c, const std::string& message) override
        {
            if (run.admitLexerEvent())
                run.Error(l, c, message);
        }
        void Error(int l, int c, const char& character) override
        {
            if (run.admitLexerEvent())
                run.Error(l, c, character);
        }
        void DeliverSuggestion(const std::string& suggestion, bool first) override
        {
            run.DeliverSuggestion(suggestion, first);
        }
        void ClearSuggestions() override { run.ClearSuggestions(); }
        void FireBreakdownEvent(long id) override
        {
            if (run.admitLexerEvent())
                run.FireBreakdownEvent(id);
        }

    private:
        Run& run;
    };

    // Records where every lexer event's token starts, dropped or not; the first dropLeft events
    // are dropped because a resumed lexer reads them again and the segment before already reported
    // them.
    bool admitLexerEvent()
    {
        if (resynced)
            return false;
        ahead.push_back(lexer->tokenStartOffset());
        if (dropLeft == 0)
            return true;
        --dropLeft;
        return false;
    }

    // A hub cancel is recorded before it is rethrown, so run can tell it from its own resync
    // cancel.
    template <class F>
    void pass(F&& call)
    {
        try {
            call();
        } catch (const CancelParsersException&) {
            hubStopped = true;
            throw;
        }
    }

    void endSegment()
    {
        SegmentEnd end;
        end.resume = lastEnd;
        // How far the input was read when this statement ended; an edit before that offset may
        // change this segment's events.
        end.readEnd = input->readEnd();
        const auto [l, c] = positionAt(end.resume);
        end.line = l;
        end.column = c;
        // Events whose token starts before the resume offset belong to this segment; those at or
        // after it are what a parse resumed here will meet again and must drop. Offsets 40 and 52
        // with resume 45 leave lexerAhead 1.
        while (!ahead.empty() && ahead.front() < end.resume)
            ahead.pop_front();
        end.lexerAhead = ahead.size();
        end.afterSeparator = endingAfterSeparator;
        end.offeredBefore = endingOffered;
        end.resumable = endingFresh;
        out.push_back(end);
        pass([&] { hub.endSegment(); });
        // Stops only at a fresh end at or past the edit's end in the new text; the throw unwinds
        // the dialect parse, and run swallows it because resynced is set.
        if (old && end.resumable && end.resume >= editEnd && meets(end)) {
            resynced = true;
            throw CancelParsersException();
        }
    }

    // An end of the earlier parse after the edit in the same state.
    bool meets(const SegmentEnd& end)
    {
        const std::size_t oldResume = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end.resume) - shift);
        auto found = std::lower_bound(old->begin() + static_cast<std::ptrdiff_t>(oldFrom), old->end(), oldResume,
                                      [](const SegmentEnd& e, std::size_t offset) { return e.resume < offset; });
        for (; found != old->end() && found->resume == oldResume; ++found) {
            if (found->resumable && found->column == end.column && found->afterSeparator == end.afterSeparator &&
                found->offeredBefore == end.offeredBefore &&
                found->lexerAhead == end.lexerAhead) {
                matched = static_cast<std::size_t>(found - old->begin());
                return true;
            }
        }
        return false;
    }

    std::pair<int, int> positionAt(std::size_t target)
    {
        const Position p = cursor.at(target);
        return {p.line, p.column};
    }

    SegmentHub& hub;
    std::string_view text;
    std::vector<SegmentEnd>& out;
    std::size_t lastEnd;
    std::size_t dropLeft;
    std::deque<std::size_t> ahead;
    bool ending = false;
    bool endingFresh = false;
    bool endingAfterSeparator = false;
    bool endingOffered = false;
    PositionCursor cursor;
    const std::vector<SegmentEnd>* old = nullptr;
    std::size_t oldFrom = 0;
    std::size_t editEnd = 0;
    std::ptrdiff_t shift = 0;
    LexerTap tap;
};

IncrementalScript::IncrementalScript(const Dialect& dialect, ScriptOptions options)
    : dialect(dialect), options(std::move(options))
{
}

// from -1 starts at the script's start with a default SegmentEnd; ends stays empty until the run
// returns, so a throw leaves it empty and the next edit parses the whole script.
void IncrementalScript::parse(std::string text, SegmentHub& hub)
{
    script = std::move(text);
    ends.clear();
    std::vector<SegmentEnd> out;
    if (options.processorScript) {
        startTerminator = startingTerminator(script, options.terminator);
        runProcessor(-1, hub, out, false, 0, 0);
    } else {
        run(-1, hub, out, false, 0, 0);
    }
    ends = std::move(out);
}

namespace {

// A processor script's parse from a place between pieces: notes each place it passes as
// a segment's end, and stops at the first past the edit where the earlier parse stood
// in the same state.
class ProcessorRun final : public ProcessorBoundaries {
public:
    ProcessorRun(SegmentHub& hub, std::vector<IncrementalScript::SegmentEnd>& out) : hub(hub), out(out) {}

    void resyncWith(const std::vector<IncrementalScript::SegmentEnd>* earlier, std::size_t from, std::size_t editEnd,
                    std::ptrdiff_t shift)
    {
        old = earlier;
        oldFrom = from;
        this->editEnd = editEnd;
        this->shift = shift;
    }

    // Each boundary is recorded as a resumable end; returning false stops the parse once a
    // matching earlier end is found past the edit.
    bool reached(const ProcessorBoundary& boundary) override
    {
        IncrementalScript::SegmentEnd end;
        end.resume = boundary.offset;
        end.readEnd = boundary.readEnd;
        end.line = boundary.position.line;
        end.column = boundary.position.column;
        end.terminator = boundary.terminator;
        end.resumable = true;
        out.push_back(end);
        hub.endSegment();
        if (old && end.resume >= editEnd && meets(end)) {
            resynced = true;
            return false;
        }
        return true;
    }

    bool resynced = false;
    std::size_t matched = 0;

private:
    bool meets(const IncrementalScript::SegmentEnd& end)
    {
        const std::size_t oldResume = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end.resume) - shift);
        auto found = std::lower_bound(old->begin() + static_cast<std::ptrdiff_t>(oldFrom), old->end(), oldResume,
                                      [](const IncrementalScript::SegmentEnd& e, std::size_t offset) {
                                          return e.resume < offset;
                                      });
        for (; found != old->end() && found->resume == oldResume; ++found) {
            // Processor ends match on column and terminator only, as no lexer state carries across
            // a boundary.
            if (found->resumable && found->column == end.column && found->terminator == end.terminator) {
                matched = static_cast<std::size_t>(found - old->begin());
                return true;
            }
        }
        return false;
    }

    SegmentHub& hub;
    std::vector<IncrementalScript::SegmentEnd>& out;
    const std::vector<IncrementalScript::SegmentEnd>* old = nullptr;
    std::size_t oldFrom = 0;
    std::size_t editEnd = 0;
    std::ptrdiff_t shift = 0;
};

}  // namespace

// from is the index of the end to resume after, or -1 for the start; the old ends after it are the
// resync candidates. Returns the matched old index, or ends.size() when the parse ran to the end.
std::size_t IncrementalScript::runProcessor(std::ptrdiff_t from, SegmentHub& hub, std::vector<SegmentEnd>& out,
                                            bool resync, std::size_t editEnd, std::ptrdiff_t shift)
{
    ProcessorRun parse(hub, out);
    if (resync)
        parse.resyncWith(&ends, static_cast<std::size_t>(from + 1), editEnd, shift);
    ProcessorBoundary start;
    if (from >= 0) {
        const SegmentEnd& end = ends[static_cast<std::size_t>(from)];
        start.offset = end.resume;
        start.position = Position{end.line, end.column};
        start.terminator = end.terminator;
    }
    try {
        // A null start parses from the script's start.
        parseProcessorScript(dialect, script, hub, options, startTerminator, from >= 0 ? &start : nullptr, parse);
    } catch (const CancelParsersException&) {
        // The host stopped the parse: the next edit parses the script whole.
        out.clear();
        ends.clear();
        throw;
    }
    if (parse.resynced)
        return parse.matched;
    // The final end, with readEnd past the text, as in Run::finish.
    SegmentEnd end;
    end.resume = script.size();
    end.readEnd = script.size() + 1;
    end.terminator = startTerminator;
    out.push_back(end);
    hub.endSegment();
    return ends.size();
}

std::size_t IncrementalScript::run(std::ptrdiff_t from, SegmentHub& hub, std::vector<SegmentEnd>& out, bool resync,
                                   std::size_t editEnd, std::ptrdiff_t shift)
{
    // A default SegmentEnd starts at offset 0 with nothing to drop.
    const SegmentEnd start = from >= 0 ? ends[static_cast<std::size_t>(from)] : SegmentEnd{};
    Run parse(hub, script, start, out);
    if (resync)
        parse.resyncWith(&ends, static_cast<std::size_t>(from + 1), editEnd, shift);
    TextWindow window;
    window.begin = start.resume;
    window.end = window.terminatorEnd = script.size();
    window.line = start.line;
    window.column = start.column;
    window.probe = &parse;
    try {
        dialect.parseWindow(script, window, parse, options.batchSeparator);
    } catch (const CancelParsersException&) {
        if (!parse.resynced)
            throw;
    }
    // Clearing ends makes edit parse the whole script next time, since an empty list always takes
    // that path.
    if (parse.hubStopped) {
        // The host stopped the parse: what it holds is incomplete, and so is what is
        // known here.  The next edit parses the script whole.
        out.clear();
        ends.clear();
        throw CancelParsersException();
    }
    if (parse.resynced)
        return parse.matched;
    parse.finish();
    return ends.size();
}

SegmentSplice IncrementalScript::edit(std::size_t offset, std::size_t removed, std::string_view inserted,
                                      SegmentHub& hub)
{
    // Offset and removed are clamped to the text, so an out-of-range edit touches only its end.
    offset = std::min(offset, script.size());
    removed = std::min(removed, script.size() - offset);
    // The terminator a processor script's lines show is looked for again (the whole
    // text) only after an edit that may change it.
    const bool shown = options.processorScript && options.terminator == "auto";
    // The edited line is taken before the replace so that it can be compared with the same line
    // after it.
    const std::string lineBefore(shown ? lineAround(script, offset, offset + removed) : std::string_view());
    script.replace(offset, removed, inserted.data(), inserted.size());
    SegmentSplice splice;
    // Outside a processor script the start never changes; in one, either the edited line casts the
    // same terminator vote, or the whole text is checked again and must give the same starting
    // terminator.
    const bool sameStart =
        !options.processorScript ||
        (shown && sameTerminatorVote(lineBefore, lineAround(script, offset, offset + inserted.size()))) ||
        startingTerminator(script, options.terminator) == startTerminator;
    if (!sameStart || ends.empty()) {
        const std::size_t had = ends.size();
        parse(std::move(script), hub);
        splice.removed = had;
        splice.added = ends.size();
        return splice;
    }
    // The last segment whose events depend on nothing the edit touched, and that a
    // parse may resume after.
    std::ptrdiff_t from = static_cast<std::ptrdiff_t>(
                              std::upper_bound(ends.begin(), ends.end(), offset,
                                               [](std::size_t o, const SegmentEnd& e) { return o < e.readEnd; }) -
                              ends.begin()) -
                          1;
    // Nor where only blanks and comments follow: a parse of those alone reports the
    // missing statement, the whole parse does not.
    auto resumable = [&](const SegmentEnd& end) {
        return end.resumable && (options.processorScript || !onlyLayoutFrom(dialect, script, end.resume, end.line,
                                                                              end.column, options.batchSeparator));
    };
    // Walks back past ends a parse may not resume after; it may reach -1, the script's start.
    while (from >= 0 && !resumable(ends[static_cast<std::size_t>(from)]))
        --from;
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(inserted.size()) - static_cast<std::ptrdiff_t>(removed);
    std::vector<SegmentEnd> out;
    // The edit's end is measured in the new text, where the resumed parse reads.
    const std::size_t matched = options.processorScript
                                    ? runProcessor(from, hub, out, true, offset + inserted.size(), shift)
                                    : run(from, hub, out, true, offset + inserted.size(), shift);
    splice.first = static_cast<std::size_t>(from + 1);
    splice.added = out.size();
    splice.offsetShift = shift;
    // A match means the old ends from first through matched are replaced (first 2 and matched 5
    // remove 4), and the later ones are shifted by the offset change and by the line difference
    // between the new last end and the matched one.
    if (matched < ends.size()) {
        splice.removed = matched + 1 - splice.first;
        splice.lineShift = out.back().line - ends[matched].line;
        for (std::size_t i = matched + 1; i < ends.size(); ++i) {
            SegmentEnd& end = ends[i];
            end.resume = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end.resume) + shift);
            end.readEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end.readEnd) + shift);
            end.line += splice.lineShift;
        }
    } else {
        // With no match, the parse ran to the end, and it replaces every old end after from.
        splice.removed = ends.size() - splice.first;
    }
    ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(splice.first),
               ends.begin() + static_cast<std::ptrdiff_t>(splice.first + splice.removed));
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(splice.first), out.begin(), out.end());
    // A segment's events depend on what the segments before it read as well: a parse
    // resumed later reads only from its own start.
    for (std::size_t i = std::max<std::size_t>(splice.first, 1); i < ends.size(); ++i)
        ends[i].readEnd = std::max(ends[i].readEnd, ends[i - 1].readEnd);
    return splice;
}

}  // namespace db2
