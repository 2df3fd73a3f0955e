#pragma once
// A processor script's parse that may start where an earlier parse of it stood between
// two of its statements, and that reports each such place as it passes it: what an
// incremental parse (IncrementalScript) needs to parse again only what an edit changes.

#include "PositionCursor.hpp"
#include "ProcessorScript.hpp"

#include <cstddef>
#include <string>
#include <string_view>

class ParserEventController;

namespace db2 {

// A place between two pieces where the parse holds nothing of what came before but the
// terminator in force: the parse may go on from it as from the script's start.
struct ProcessorBoundary {
    std::size_t offset = 0;  // where the next piece begins
    Position position;       // of `offset`
    std::string terminator;  // the terminator in force there
    std::size_t readEnd = 0;  // just past the last character the parse read before it
};

class ProcessorBoundaries {
public:
    virtual ~ProcessorBoundaries() = default;
    // The parse passed a boundary, every event before it delivered.  False stops the
    // parse there.
    virtual bool reached(const ProcessorBoundary& boundary) = 0;
};

// parseScript's processor-script parse, from `from` (or the start when null) to the end
// of the text or until `boundaries` stops it.  `terminator` is the one the script
// starts with (startingTerminator).
void parseProcessorScript(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                          const ScriptOptions& options, const std::string& terminator, const ProcessorBoundary* from,
                          ProcessorBoundaries& boundaries);

}  // namespace db2
