// The processor-script parse.  The dialect's parser reads each stretch of SQL where it
// stands in the script: its lexer starts at the stretch's offset, line and column and
// hands a terminator other than ";" over as the SEMICOLON that ends the statement, so
// every token and error already refers to the script as written.  A gate between that
// parse and the hub keeps the processor's view of a statement: the first error of a
// statement is the only one it reports, as the server refuses the statement as a
// whole, and a ";" that would end a statement before its terminator is that error.

#include "ProcessorScript.hpp"

#include "ProcessorParse.hpp"

#include "Breakdown.hpp"
#include "CancelParsersException.hpp"
#include "ParserEventController.hpp"
#include "PositionCursor.hpp"
#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"

#include <cstring>
#include <vector>

namespace db2 {
namespace {

antlr::RefToken makeToken(int type, std::string_view text, Position position, std::size_t offset)
{
    auto* token = new ScriptToken(type, position.line, position.column, text);
    token->offset = offset;
    return antlr::RefToken(token);
}

// A call into the hub; a stop the host raises there is noted on its way out, since the
// parser that receives it ends quietly.
template <class F>
void noteStop(bool& stopped, F&& call)
{
    try {
        call();
    } catch (const CancelParsersException&) {
        stopped = true;
        throw;
    }
}

bool isStatementEnd(int type)
{
    return type == STATEMENT_PARSE_END_TOKEN_TYPE || type == BATCH_END_TOKEN_TYPE;
}

// Sits between the parse of one window and the hub.
class StatementGate : public ParserEventController {
public:
    StatementGate(ParserEventController& target, const Dialect& dialect) : target(target), dialect(dialect) {}

    // The next window ends its last statement at `end`.  With `ownTerminator` its
    // statement is one processor statement ended by a terminator other than ";", so a
    // statement that the parser ends earlier is refused.  Only the last window's end
    // of input and completion go through; every other one's are the window's own and
    // are dropped, with the empty statement its parse opened last.
    void begin(std::size_t windowEnd, bool ownTerminator, bool isLast)
    {
        end = windowEnd;
        singleStatement = ownTerminator;
        last = isLast;
        failed = false;
        open = false;
        lastToken = nullptr;
        completed = false;
    }
    void finish() { flush(); }
    // The host stopped the parse: the window's parser ends quietly, and the script
    // must end with it.
    bool cancelled() const { return stopped; }

    // Most tokens are a statement's words and the blanks between them: unless layout is
    // held back, they go straight through.  The rest take the out-of-line path, which
    // keeps this one small.  A host that stops the parse on the way through is noticed
    // at the window's end (endWindow), not here.
    void DeliverToken(antlr::RefToken& token) override
    {
        const int type = token->getType();
        if (type > antlr::Token::EOF_TYPE && !holding) {
            if (singleStatement && !isLayout(type))
                lastToken = token;
            target.DeliverToken(token);
            return;
        }
        deliverMarkOrHeld(token, type);
    }
    // Suggestions say what may follow where the parser stands, refused statement or not.
    // Suggestions and breakdown events are many: unless held, they go straight through.
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        if (!holding)
            target.DeliverSuggestion(text, first);
        else
            hold(text, first);
    }
    void Error(const std::string& text) override
    {
        if (admitError())
            pass(Event{Event::Message, nullptr, text});
    }
    void Error(int line, int column, const std::string& message) override
    {
        if (admitError())
            pass(Event{Event::PositionedError, nullptr, message, line, column});
    }
    // A character the lexer skips is reported wherever it stands: the report is all that
    // is left of it, and the parser goes on as if it were not there.
    void Error(int line, int column, const char& character) override
    {
        pass(Event{Event::InvalidCharacter, nullptr, std::string(1, character), line, column});
    }
    void ClearSuggestions() override
    {
        if (!holding)
            target.ClearSuggestions();
        else
            held.push_back(Event{Event::Clear});
    }
    void FireBreakdownEvent(long id) override
    {
        if (failed)
            return;
        if (!holding)
            target.FireBreakdownEvent(id);
        else
            held.push_back(Event{Event::Breakdown, nullptr, {}, 0, 0, id});
    }
    // The window's parse returned.  A parse ends with its completion token unless the
    // host stopped it: the parser ends quietly then, and the script must end with it.
    void endWindow()
    {
        if (!completed)
            stopped = true;
    }

private:
    [[gnu::noinline]] void hold(const std::string& text, bool first)
    {
        held.push_back(Event{first ? Event::FirstSuggestion : Event::Suggestion, nullptr, text});
    }

    [[gnu::noinline]] void deliverMarkOrHeld(antlr::RefToken& token, int type)
    {
        if (type == PARSER_COMPLETED_TOKEN_TYPE)
            completed = true;
        if (!last && (type == antlr::Token::EOF_TYPE || type == PARSER_COMPLETED_TOKEN_TYPE)) {
            if (!held.empty() && held.front().kind == Event::Token &&
                held.front().token->getType() == STATEMENT_START_TOKEN_TYPE) {
                held.erase(held.begin());
                open = false;
            }
            flush();
            return;
        }
        if (type == STATEMENT_START_TOKEN_TYPE) {
            // A statement that the parser starts again inside a refused one is part of it.
            if (failed && open)
                return;
            open = true;
            if (!last) {
                flush();
                holding = true;
                held.push_back(Event{Event::Token, token});
                return;
            }
        } else if (isStatementEnd(type) || type == PARSER_COMPLETED_TOKEN_TYPE) {
            if (type != PARSER_COMPLETED_TOKEN_TYPE && !atEnd()) {
                if (failed)
                    return;
                // A ";" ended the statement before its terminator: the processor hands
                // the server both halves as one statement, which it refuses there.
                refuseAtLastToken();
                return;
            }
            failed = false;
            open = false;
        } else if (type <= 0) {
            if (failed)
                return;
        } else if (!isLayout(type)) {
            // Only a statement of its own terminator is refused at its last token.
            if (singleStatement)
                lastToken = token;
        } else if (holding) {
            held.push_back(Event{Event::Token, token});
            return;
        }
        flush();
        noteStop(stopped, [&] { target.DeliverToken(token); });
    }

    struct Event {
        enum Kind { Token, Message, PositionedError, InvalidCharacter, FirstSuggestion, Suggestion, Clear, Breakdown };
        Kind kind;
        antlr::RefToken token;
        std::string text;
        int line = 0;
        int column = 0;
        long id = 0;
    };

    // A statement end the processor agrees with: a window of ";" statements ends them
    // where the parser does; a window of one statement only at its terminator (or at the
    // end of input after it).
    bool atEnd() const { return !singleStatement || (lastToken && tokenOffset(lastToken) >= end); }

    bool isLayout(int type) const
    {
        return type == dialect.wsType || type == dialect.slCommentType || type == dialect.mlCommentType;
    }

    // The first error of a statement is reported; the ones after it follow from the
    // parser's recovery inside the same statement.
    bool admitError()
    {
        if (failed)
            return false;
        failed = true;
        return true;
    }

    void refuseAtLastToken()
    {
        failed = true;
        const std::string text = lastToken ? lastToken->getText() : std::string(";");
        pass(Event{Event::PositionedError, nullptr, "unexpected token: " + text, lastToken ? lastToken->getLine() : 0,
                   lastToken ? lastToken->getColumn() : 0});
    }

    void pass(Event event)
    {
        if (holding) {
            held.push_back(std::move(event));
            return;
        }
        noteStop(stopped, [&] { send(event); });
    }

    void flush()
    {
        holding = false;
        if (!held.empty())
            flushHeld();
    }

    void flushHeld()
    {
        if (stopped) {
            held.clear();
            return;
        }
        std::vector<Event> events;
        events.swap(held);
        noteStop(stopped, [&] {
            for (Event& event : events)
                send(event);
        });
    }

    void send(Event& event)
    {
        switch (event.kind) {
        case Event::Token: target.DeliverToken(event.token); break;
        case Event::Message: target.Error(event.text); break;
        case Event::PositionedError: target.Error(event.line, event.column, event.text); break;
        case Event::InvalidCharacter: target.Error(event.line, event.column, event.text[0]); break;
        case Event::FirstSuggestion: target.DeliverSuggestion(event.text, true); break;
        case Event::Suggestion: target.DeliverSuggestion(event.text, false); break;
        case Event::Clear: target.ClearSuggestions(); break;
        case Event::Breakdown: target.FireBreakdownEvent(event.id); break;
        }
    }

    ParserEventController& target;
    const Dialect& dialect;
    std::size_t end = 0;
    bool singleStatement = false;
    bool last = false;
    bool failed = false;
    bool open = false;
    bool holding = false;
    bool stopped = false;
    bool completed = false;
    antlr::RefToken lastToken;
    std::vector<Event> held;
};

class SuggestionsOnly : public ParserEventController {
public:
    explicit SuggestionsOnly(ParserEventController& target) : target(target) {}
    void DeliverToken(antlr::RefToken&) override {}
    void Error(const std::string&) override {}
    void Error(int, int, const std::string&) override {}
    void Error(int, int, const char&) override {}
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        noteStop(stopped, [&] { target.DeliverSuggestion(text, first); });
    }
    void ClearSuggestions() override
    {
        noteStop(stopped, [&] { target.ClearSuggestions(); });
    }
    void FireBreakdownEvent(long) override {}
    // The host stopped the parse from a suggestion; the parser ended quietly.
    bool stopped = false;

private:
    ParserEventController& target;
};

class ScriptParse {
public:
    ScriptParse(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                const ScriptOptions& options, std::size_t offset = 0, Position position = {},
                ProcessorBoundaries* boundaries = nullptr)
        : dialect(dialect), text(text), hub(hub), options(options), cursor(text, offset, position), gate(hub, dialect),
          boundaries(boundaries)
    {
    }

    // `piece` is the script's first (or the first after where the parse resumes); the
    // rest come from `pieces` as the parse goes.
    void run(ScriptPiece piece, ScriptPieces& pieces)
    {
        bool more = true;
        while (more && !gate.cancelled()) {
            if (piece.kind == ScriptPiece::Command || piece.kind == ScriptPiece::Shell) {
                lex(piece.begin, piece.textBegin);
                command(piece);
                if (!reached(pieces, readAfter(piece)))
                    return;
                more = pieces.next(piece);
            } else if (piece.kind == ScriptPiece::Layout) {
                lex(piece.begin, piece.end);
                more = pieces.next(piece);
            } else if (isSemicolon(piece)) {
                // A run of ";" statements is one parse, as in a plain script: the parser
                // knows ";" itself, so a body holding ";" between BEGIN and END stays
                // whole.  The layout closing the script goes with it.
                const std::size_t begin = piece.begin;
                std::size_t end = piece.terminatorEnd;
                // Where the piece after the run begins: the cut stood there before it.
                std::size_t after = pieces.position();
                std::string terminator;
                if (boundaries)
                    terminator = pieces.currentTerminator();
                while ((more = pieces.next(piece)) && piece.kind == ScriptPiece::Sql && isSemicolon(piece)) {
                    end = piece.terminatorEnd;
                    after = pieces.position();
                    if (boundaries)
                        terminator = pieces.currentTerminator();
                }
                if (more && piece.kind == ScriptPiece::Layout) {
                    end = piece.end;
                    more = false;
                }
                if (parseWindow(begin, end, end, false))
                    return;
                // The run ended where the piece after it began, which was cut to know it.
                if (more && !reached(after, terminator, readAfter(piece)))
                    return;
            } else {
                // A statement of its own terminator is one parse, whatever ";" it holds.
                if (parseWindow(piece.begin, piece.end, piece.terminatorEnd, true))
                    return;
                if (!reached(pieces, readAfter(piece)))
                    return;
                more = pieces.next(piece);
            }
        }
        if (!gate.cancelled())
            finishAfterTerminator();
    }

    // The parse resumed where the script's last piece ended.
    void finishAtEnd() { finishAfterTerminator(); }

private:
    // Just past what cutting `piece` read: a terminator ends a statement only when
    // nothing but blanks or a comment follows it on its line.
    std::size_t readAfter(const ScriptPiece& piece) const
    {
        std::size_t at = piece.terminatorEnd;
        while (at < text.size() && text[at] != '\n' && text[at] != '\r')
            ++at;
        return std::min(at + 2, text.size() + 1);
    }

    bool reached(const ScriptPieces& pieces, std::size_t readEnd)
    {
        return reached(pieces.position(), pieces.currentTerminator(), readEnd);
    }
    bool reached(std::size_t offset, const std::string& terminator, std::size_t readEnd)
    {
        if (!boundaries || gate.cancelled())
            return !gate.cancelled();
        ProcessorBoundary boundary;
        boundary.offset = offset;
        boundary.position = cursor.at(offset);
        boundary.terminator = terminator;
        boundary.readEnd = readEnd;
        return boundaries->reached(boundary);
    }

    // Ended by ";" or by the end of the script.
    bool isSemicolon(const ScriptPiece& piece) const
    {
        return piece.terminatorEnd == piece.end || text.substr(piece.end, piece.terminatorEnd - piece.end) == ";";
    }

    // One parse of [begin, end); what lies between `end` and `terminatorEnd` ends its
    // last statement.  Returns whether that parse ended the script.
    bool parseWindow(std::size_t begin, std::size_t end, std::size_t terminatorEnd, bool ownTerminator)
    {
        const bool last = terminatorEnd == text.size();
        TextWindow window;
        window.begin = begin;
        window.end = end;
        window.terminatorEnd = terminatorEnd;
        const Position start = cursor.at(begin);
        window.line = start.line;
        window.column = start.column;
        // The last run of ";" statements holds nothing back and ends no statement early:
        // its words need not pass the gate.
        if (last && !ownTerminator)
            window.wordTarget = &hub;
        gate.begin(end, ownTerminator, last);
        dialect.parseWindow(text, window, gate, options.batchSeparator);
        gate.endWindow();
        gate.finish();
        return last || gate.cancelled();
    }

    // Layout between pieces: whitespace and comments, as the lexer makes them.
    void lex(std::size_t from, std::size_t to)
    {
        if (from == to)
            return;
        TextWindow window;
        window.begin = from;
        window.end = window.terminatorEnd = to;
        const Position start = cursor.at(from);
        window.line = start.line;
        window.column = start.column;
        dialect.lexWindow(text, window, hub, options.batchSeparator, [this](antlr::RefToken& token) {
            if (token->getType() != antlr::Token::EOF_TYPE)
                hub.DeliverToken(token);
        });
    }

    // The script ended with a terminator or a command.  An empty parse would report the
    // missing statement as an error, so only its suggestions are taken: what may start
    // the next statement.
    void finishAfterTerminator()
    {
        SuggestionsOnly suggestions(hub);
        dialect.parse(std::string_view(), suggestions, options.batchSeparator);
        if (suggestions.stopped)
            return;
        deliver(antlr::Token::EOF_TYPE, "", text.size());
        deliver(PARSER_COMPLETED_TOKEN_TYPE, namedPseudoTokens() ? pseudoTokenName(PARSER_COMPLETED_TOKEN_TYPE) : "",
                text.size());
    }

    // Version 6 leaves its pseudo tokens unnamed.
    bool namedPseudoTokens() const { return std::strcmp(dialect.version, "6") != 0; }

    void deliver(int type, std::string_view tokenText, std::size_t offset)
    {
        antlr::RefToken token = makeToken(type, tokenText, cursor.at(offset), offset);
        hub.DeliverToken(token);
    }

    // A command is a statement of its own: its words, blanks between them and quoted
    // texts as one token each, nothing of it an error.
    void command(const ScriptPiece& piece)
    {
        deliver(STATEMENT_START_TOKEN_TYPE, "", piece.textBegin);
        hub.FireBreakdownEvent(bd::ProcessorCommand);
        std::size_t pos = piece.textBegin;
        while (pos < piece.end) {
            const char c = text[pos];
            std::size_t next = pos + 1;
            int type = tok::ID;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                while (next < piece.end && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' ||
                                            text[next] == '\n' || text[next] == '\f'))
                    ++next;
                type = dialect.wsType;
            } else if (c == '\'' || c == '"') {
                const std::size_t close = text.find(c, pos + 1);
                std::size_t lineEnd = pos;
                while (lineEnd < piece.end && text[lineEnd] != '\n' && text[lineEnd] != '\r')
                    ++lineEnd;
                if (close != std::string_view::npos && close < lineEnd) {
                    next = close + 1;
                    type = c == '\'' ? tok::LITERAL : tok::DELIM_ID;
                }
            } else {
                while (next < piece.end && text[next] != ' ' && text[next] != '\t' && text[next] != '\r' &&
                       text[next] != '\n' && text[next] != '\f' && text[next] != '\'' && text[next] != '"')
                    ++next;
            }
            deliver(type, text.substr(pos, next - pos), pos);
            pos = next;
        }
        if (piece.terminatorEnd > piece.end)
            deliver(tok::SEMICOLON, text.substr(piece.end, piece.terminatorEnd - piece.end), piece.end);
        deliver(STATEMENT_PARSE_END_TOKEN_TYPE, namedPseudoTokens() ? pseudoTokenName(STATEMENT_PARSE_END_TOKEN_TYPE) : "",
                piece.terminatorEnd);
    }

    const Dialect& dialect;
    std::string_view text;
    ParserEventController& hub;
    const ScriptOptions& options;
    PositionCursor cursor;
    StatementGate gate;
    ProcessorBoundaries* boundaries;
};

}  // namespace

void parseScript(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                 const ScriptOptions& options)
{
    if (!options.processorScript) {
        dialect.parse(text, hub, options.batchSeparator);
        return;
    }
    ScriptPieces pieces(text, dialect, startingTerminator(text, options.terminator));
    // A script without a statement is one error in every mode: the parser's own.  Layout
    // only ever comes last, so the first piece tells.
    ScriptPiece first;
    if (!pieces.next(first) || first.kind == ScriptPiece::Layout) {
        dialect.parse(text, hub, options.batchSeparator);
        return;
    }
    try {
        ScriptParse(dialect, text, hub, options).run(first, pieces);
    } catch (const CancelParsersException&) {
        // Stopped by the host, as a plain parse stops.
    }
}

void parseProcessorScript(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                          const ScriptOptions& options, const std::string& terminator, const ProcessorBoundary* from,
                          ProcessorBoundaries& boundaries)
{
    ScriptPieces pieces(text, dialect, terminator);
    if (from)
        pieces.resumeAt(from->offset, from->terminator);
    ScriptPiece first;
    if (!from && (!pieces.next(first) || first.kind == ScriptPiece::Layout)) {
        dialect.parse(text, hub, options.batchSeparator);
        return;
    }
    ScriptParse parse(dialect, text, hub, options, from ? from->offset : 0, from ? from->position : Position{},
                      &boundaries);
    if (from && !pieces.next(first)) {
        // Nothing after the place resumed from: the script ended with a terminator.
        parse.finishAtEnd();
        return;
    }
    parse.run(first, pieces);
}

}  // namespace db2
