#pragma once
// Scripts written for the DB2 command line processor: statements ended by a
// terminator of one or two characters that a "--#SET TERMINATOR" line may change,
// mixed with processor commands that are no SQL (ECHO, EXPORT TO, UPDATE DB CFG, ...)
// and "!" shell lines.
//
// parseScript is the entry point for C++ callers.  In plain mode it runs the dialect's
// parse over the text unchanged.  In processor-script mode it cuts the text where the
// processor would, hands each run of SQL to the dialect's parser and reports each
// command as a statement of its own, with the breakdown id bd::ProcessorCommand and
// no error.  Every token, error and position the hub receives refers to the text as
// given.

#include "Dialects.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ParserEventController;

namespace db2 {

struct ScriptOptions {
    bool processorScript = false;
    // The terminator a processor script starts with: one or two characters, or "auto"
    // for the one the script's lines show (detectTerminator).
    std::string terminator = ";";
    // The batch separator of the dialect's lexer (GO lines), as for the plain parse.
    std::string batchSeparator;
};

// One piece of a processor script: the layout before a statement, the statement,
// and the terminator that ended it.
struct ScriptPiece {
    enum Kind {
        Sql,      // for the dialect's parser; may be empty (two terminators in a row)
        Command,  // a processor command
        Shell,    // a "!" line
        Layout,   // only whitespace and comments, at the end of the script
    };
    Kind kind = Sql;
    std::size_t begin = 0;          // where the layout before the statement starts
    std::size_t textBegin = 0;      // the statement's first character
    std::size_t end = 0;            // just after the statement, before its terminator
    std::size_t terminatorEnd = 0;  // just after the terminator; end when there is none
    int commandWords = 0;           // for a command: how many leading words named it
    bool holdsSemicolon = false;    // SQL with a ";" of its own (a body), not its terminator
};

// Cuts a script as the processor does, a piece at a time.  Each piece begins where the
// one before ended; the last ends at the end of the text.  The parse reads the pieces as
// it goes, so a script of many statements holds none of them at once.
class ScriptPieces {
public:
    ScriptPieces(std::string_view text, const Dialect& dialect, const std::string& terminator = ";");
    // The next piece; false when the text is used up.
    bool next(ScriptPiece& piece);
    // Where the next piece begins, and the terminator in force there.
    std::size_t position() const { return pos; }
    const std::string& currentTerminator() const { return terminator; }
    // Goes on from `at` with `value` in force, as an earlier cut stood there.
    void resumeAt(std::size_t at, const std::string& value)
    {
        pos = at;
        setTerminator(value);
    }

private:
    bool atTerminator(std::size_t pos) const;
    // A terminator at `pos` that ends the statement there.
    bool endsStatement(std::size_t pos) const;
    // Only blanks, or blanks and a "--" comment, up to the line end from `pos`.
    bool endsLine(std::size_t pos) const;
    // Inside a string that reaches the line end at `pos`: where the terminator stands
    // last on that line (after `from`), or npos.
    std::size_t terminatorEndingLine(std::size_t from, std::size_t pos) const;
    std::size_t lineEnd(std::size_t pos) const;
    std::size_t skipLayout(std::size_t pos);
    std::size_t lineComment(std::size_t pos);
    std::size_t blockComment(std::size_t pos) const;
    // A string or delimited name from its opening quote at `pos`: just after its closing
    // quote, or, with `stop` set, where a terminator ending one of its lines stands.
    std::size_t quoted(std::size_t pos, std::size_t& stop) const;
    void scanSql(ScriptPiece& piece);
    void scanCommand(ScriptPiece& piece);
    void endAt(ScriptPiece& piece, std::size_t pos) const;
    // The terminator, and the characters that may start something in SQL with it: most
    // characters start nothing, and the SQL scan passes them over.
    void setTerminator(std::string value);
    // The first position from `pos` whose character may start something.
    std::size_t skipToMark(std::size_t pos) const;

    std::string_view text;
    const Dialect& dialect;
    std::string terminator;
    bool semicolon = true;
    char marks[6];
    std::size_t pos = 0;
};

// All pieces of a script at once.
std::vector<ScriptPiece> splitProcessorScript(std::string_view text, const Dialect& dialect,
                                              const std::string& terminator = ";");

// How many leading words of `text` (from its start) name a processor command in this
// dialect, or 0 when it is SQL.
int matchProcessorCommand(std::string_view text, const Dialect& dialect);

// A terminator the processor accepts: one or two characters, none of them whitespace,
// a quote or a letter/digit.
bool isValidTerminator(const std::string& terminator);

// The terminator a script's statements end with when nobody says: ";" when a
// "--#SET TERMINATOR" line sets it (the script says it itself), otherwise the
// character other than ";" that ends most of the lines that end statements ("@" for
// SQL PL, "!" for some), or ";".
std::string detectTerminator(std::string_view text);

// Whether a line of the script sets its terminator ("--#SET TERMINATOR", first on its line
// but for blanks, in any letter case).
bool setsTerminator(std::string_view text);

// The line of `text` around [from, to): from just after the line end before `from` to
// the line end after `to`.
std::string_view lineAround(std::string_view text, std::size_t from, std::size_t to);

// Whether a script whose line `before` (whole, without its line end) became `after`
// shows the terminator it showed (detectTerminator): when neither line opens or closes
// a comment, sets a terminator or holds a line end, and both end the same way.
bool sameTerminatorVote(std::string_view before, std::string_view after);

// The terminator a parse starts with: `requested` when the processor takes it, the
// detected one for "auto", else ";".
std::string startingTerminator(std::string_view text, const std::string& requested);

// One parse of a script held in memory; every event goes to the hub.
void parseScript(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                 const ScriptOptions& options);

}  // namespace db2
