#pragma once
// A script parsed once and again after each edit, where the edit can change something.
//
// The parse is cut into segments: each ends with the end of a statement (its
// STATEMENT_PARSE_END or BATCH_END event) after which the parser goes on as a new parse of
// the rest of the script would, and the last ends with the parse.  After an edit the parse
// resumes at the end of the last segment whose events depend on no character the edit
// touched (the lexer's reads, look-ahead included, are counted), and runs until it ends a
// statement past the edit where the earlier parse ended one in the same state: same place
// in the unchanged text after the edit, same column, same separator before it, and the
// same events of its lexer already reported for the text after it.  From there on the
// earlier segments hold, moved by the edit's change of offsets and lines.
//
// The hub sees each parse's events, as a parse of the whole script reports them, and is
// told where each segment ends; what it keeps per segment it splices as edit() says.
// Events of the lexer reported ahead of a resumed parse's start belong to the segment
// before it, and are not reported again.
//
// A processor script is cut into segments between its pieces (ProcessorParse.hpp): after
// each command and each statement of its own terminator, and after each run of ";"
// statements, which the dialect's parser reads as one.  An edit parses again from the
// last such place before what the edit can change, until a place past the edit where
// the earlier parse stood with the same terminator in force, at the same column.  An
// edit that changes the terminator the script starts with ("auto": the one its lines
// show) parses it whole.

#include "Dialects.hpp"
#include "ParserEventController.hpp"
#include "ProcessorScript.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db2 {

class SegmentHub : public ParserEventController {
public:
    // The events since the last call (or the start of the parse) make one segment.
    virtual void endSegment() = 0;
};

// What an edit's parse replaced: the segments [first, first + removed) of the parse
// before by `added` segments, whose events the hub received.  The segments after them
// are those of the parse before, their offsets moved by offsetShift and their lines by
// lineShift (columns stay).
struct SegmentSplice {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t added = 0;
    std::ptrdiff_t offsetShift = 0;
    int lineShift = 0;
};

class IncrementalScript {
public:
    IncrementalScript(const Dialect& dialect, ScriptOptions options = {});

    // A parse of the whole text; every segment goes to the hub.
    void parse(std::string text, SegmentHub& hub);
    // Replaces `removed` bytes at `offset` with `inserted` and parses again what that can
    // change.  An offset or length past the text's end is taken at its end.
    SegmentSplice edit(std::size_t offset, std::size_t removed, std::string_view inserted, SegmentHub& hub);

    const std::string& text() const { return script; }
    std::size_t segmentCount() const { return ends.size(); }
    // Where segment i's text begins: its first token or the layout before it.
    std::size_t segmentStart(std::size_t i) const { return i == 0 ? 0 : ends[i - 1].resume; }

    // Where a segment ends, and how a parse resumes after it.
    struct SegmentEnd {
        std::size_t resume = 0;   // just after the last token the segment delivered
        std::size_t readEnd = 0;  // just past the last character its events (and those before) depend on
        int line = 1;             // of `resume`
        int column = 1;
        std::size_t lexerAhead = 0;  // events of the lexer it holds for the text after `resume`
        bool afterSeparator = false;
        bool offeredBefore = false;  // a recovery offered what may start the next statement
        bool resumable = false;  // false for the parse's end or a statement state that carries on
        std::string terminator;  // a processor script's, in force at `resume`
    };

    const SegmentEnd& segmentEnd(std::size_t i) const { return ends[i]; }

private:
    class Run;

    // Parses from after segment `from` (-1: the start), into `out`; with `resync`, stops at
    // the first end of a segment that one of ends[from + 1...] matches, whose index it
    // returns (or ends.size()).
    std::size_t run(std::ptrdiff_t from, SegmentHub& hub, std::vector<SegmentEnd>& out, bool resync,
                    std::size_t editEnd, std::ptrdiff_t shift);

    // The same for a processor script.
    std::size_t runProcessor(std::ptrdiff_t from, SegmentHub& hub, std::vector<SegmentEnd>& out, bool resync,
                             std::size_t editEnd, std::ptrdiff_t shift);

    const Dialect& dialect;
    ScriptOptions options;
    std::string script;
    std::string startTerminator;  // a processor script's
    std::vector<SegmentEnd> ends;
};

}  // namespace db2
