#pragma once
// What a window's parse shows of itself while it runs, for a caller that resumes a
// parse where an earlier one ended a statement (IncrementalScript.hpp): how far its
// lexer has read, which events its lexer reports, and where the parser ends a statement
// in the state a new parse starts in.

class ParserEventController;

namespace db2 {

class LexerFrame;
class ScriptInput;

class ParseProbe {
public:
    virtual ~ParseProbe() = default;

    // The statement before the window was ended by a separator (";" or a batch
    // separator), as when the parse goes on after it.
    bool afterSeparator = false;
    // What may start a statement was offered before the window's start, by the recovery
    // that ended the statement before: the parse does not offer it first again.
    bool offeredBefore = false;
    // Where the lexer reports its own events (invalid characters, comments); null for
    // the hub.
    ParserEventController* lexerHub = nullptr;

    // Set by the window's parse before it starts.
    const ScriptInput* input = nullptr;
    const LexerFrame* lexer = nullptr;

    // The parser is about to report the end of a statement (STATEMENT_PARSE_END or
    // BATCH_END).  With `fresh` it goes on from there as a new parse of the rest would,
    // with `afterSeparator` and `offeredBefore` as above: nothing of the statement is
    // carried on.
    virtual void statementEnding(bool fresh, bool afterSeparator, bool offeredBefore) = 0;
};

}  // namespace db2
