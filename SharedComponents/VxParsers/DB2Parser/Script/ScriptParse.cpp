// The processor-script parse: each run of SQL goes to the dialect's parser as a piece
// of text of its own, and a hub in between moves everything that parse reports back
// onto the script: offsets by where the piece starts, lines by the line it starts on,
// columns of its first line by walking the script's own line (tabs stop every 8
// columns, so a piece starting mid-line after a tab must not be counted alone).

#include "ProcessorScript.hpp"

#include "Breakdown.hpp"
#include "CancelParsersException.hpp"
#include "ParserEventController.hpp"
#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>

namespace db2 {
namespace {

struct Position {
    int line = 1;
    int column = 1;
};

int nextTabStop(int column)
{
    return ((column - 1) / 8 + 1) * 8 + 1;
}

// Line and column of offsets met in increasing order, as the lexer counts them.
class PositionCursor {
public:
    explicit PositionCursor(std::string_view text) : text(text) {}

    Position at(std::size_t target)
    {
        for (; offset < target && offset < text.size(); ++offset) {
            const char c = text[offset];
            if (c == '\n' || (c == '\r' && (offset + 1 == text.size() || text[offset + 1] != '\n'))) {
                ++position.line;
                position.column = 1;
            } else if (c == '\t') {
                position.column = nextTabStop(position.column);
            } else {
                ++position.column;
            }
        }
        return position;
    }

private:
    std::string_view text;
    std::size_t offset = 0;
    Position position;
};

antlr::RefToken makeToken(int type, const std::string& text, Position position, std::size_t offset)
{
    auto* token = new ScriptToken;
    token->setType(type);
    token->setText(text);
    token->setLine(position.line);
    token->setColumn(position.column);
    token->offset = offset;
    return antlr::RefToken(token);
}

// Sits between the parse of one piece and the real hub.
class PieceHub : public ParserEventController {
public:
    PieceHub(ParserEventController& target, const Dialect& dialect, std::string_view script)
        : target(target), dialect(dialect), script(script)
    {
    }

    // The next piece covers [base, end) of the script, which starts at `start`.  The
    // last piece's end of input and completion go through; every other one's are the
    // piece's own and are dropped, with the empty statement its parse opened last.
    void begin(std::size_t pieceBase, std::size_t pieceEnd, Position start, bool isLast)
    {
        base = pieceBase;
        end = pieceEnd;
        baseLine = start.line;
        baseColumn = start.column;
        last = isLast;
        standIns.clear();
        resetWalk();
    }
    // The ";" at `offset` stands for `terminator`; added in the order of the script.
    void standIn(std::size_t offset, Position position, std::string terminator)
    {
        standIns.push_back(StandIn{offset, position, std::move(terminator)});
    }
    void finish() { flush(); }
    // The host stopped the parse: the parser of the piece ends quietly, and the script
    // must end with it.
    bool cancelled() const { return stopped; }

    void DeliverToken(antlr::RefToken& token) override
    {
        const int type = token->getType();
        if (!last && (type == antlr::Token::EOF_TYPE || type == PARSER_COMPLETED_TOKEN_TYPE)) {
            if (holding && !held.empty() && held.front().kind == Event::Token &&
                held.front().token->getType() == STATEMENT_START_TOKEN_TYPE)
                held.pop_front();
            flush();
            return;
        }
        antlr::RefToken moved = translate(token);
        if (type == STATEMENT_START_TOKEN_TYPE && !last) {
            flush();
            holding = true;
            held.push_back(Event{Event::Token, moved});
            return;
        }
        const bool hidden = type == dialect.wsType || type == dialect.slCommentType || type == dialect.mlCommentType;
        if (holding && hidden) {
            held.push_back(Event{Event::Token, moved});
            return;
        }
        flush();
        guard([&] { target.DeliverToken(moved); });
    }
    void Error(const std::string& text) override
    {
        if (holding)
            held.push_back(Event{Event::Message, nullptr, text});
        else
            guard([&] { target.Error(text); });
    }
    void Error(int line, int column, const std::string& message) override
    {
        const Position p = translateError(line, column);
        const StandIn* standIn = standInAt(p);
        const std::string text = standIn ? namingTerminator(message, standIn->text) : message;
        if (holding)
            held.push_back(Event{Event::PositionedError, nullptr, text, p.line, p.column});
        else
            guard([&] { target.Error(p.line, p.column, text); });
    }
    void Error(int line, int column, const char& character) override
    {
        // These columns count from 0.
        const Position p = translateError(line, column + 1);
        if (holding)
            held.push_back(Event{Event::InvalidCharacter, nullptr, std::string(1, character), p.line, p.column - 1});
        else
            guard([&] { target.Error(p.line, p.column - 1, character); });
    }
    void DeliverSuggestion(const std::string& text, bool first) override
    {
        if (holding)
            held.push_back(Event{first ? Event::FirstSuggestion : Event::Suggestion, nullptr, text});
        else
            guard([&] { target.DeliverSuggestion(text, first); });
    }
    void ClearSuggestions() override
    {
        if (holding)
            held.push_back(Event{Event::Clear});
        else
            guard([&] { target.ClearSuggestions(); });
    }
    void FireBreakdownEvent(long id) override
    {
        if (holding)
            held.push_back(Event{Event::Breakdown, nullptr, {}, 0, 0, id});
        else
            guard([&] { target.FireBreakdownEvent(id); });
    }

private:
    struct Event {
        enum Kind { Token, Message, PositionedError, InvalidCharacter, FirstSuggestion, Suggestion, Clear, Breakdown };
        Kind kind;
        antlr::RefToken token;
        std::string text;
        int line = 0;
        int column = 0;
        long id = 0;
    };

    // The parser names the token it found; at the stand-in that is the terminator.
    static std::string namingTerminator(const std::string& message, const std::string& terminator)
    {
        static const std::string unexpected = "unexpected token: ;";
        if (message == unexpected)
            return "unexpected token: " + terminator;
        std::string text = message;
        const std::size_t found = text.rfind("found ';'");
        if (found != std::string::npos && found + 9 == text.size())
            text.replace(found + 7, 1, terminator);
        return text;
    }

    struct StandIn {
        std::size_t offset;
        Position position;
        std::string text;
    };
    const StandIn* standInAt(std::size_t offset) const
    {
        const auto found = std::lower_bound(standIns.begin(), standIns.end(), offset,
                                            [](const StandIn& s, std::size_t o) { return s.offset < o; });
        return found != standIns.end() && found->offset == offset ? &*found : nullptr;
    }
    const StandIn* standInAt(Position p) const
    {
        const auto found = std::lower_bound(standIns.begin(), standIns.end(), p, [](const StandIn& s, Position q) {
            return s.position.line < q.line || (s.position.line == q.line && s.position.column < q.column);
        });
        return found != standIns.end() && found->position.line == p.line && found->position.column == p.column
                   ? &*found
                   : nullptr;
    }

    template <class F>
    void guard(F&& call)
    {
        try {
            call();
        } catch (const CancelParsersException&) {
            stopped = true;
            throw;
        }
    }

    void flush()
    {
        if (stopped)
            held.clear();
        guard([this] { flushHeld(); });
    }

    void flushHeld()
    {
        holding = false;
        while (!held.empty()) {
            Event event = std::move(held.front());
            held.pop_front();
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
    }

    antlr::RefToken translate(const antlr::RefToken& token)
    {
        const auto* scriptToken = dynamic_cast<const ScriptToken*>(token.get());
        Position p;
        std::size_t offset = base;
        if (scriptToken) {
            offset = base + scriptToken->offset;
            if (token->getLine() == 1)
                p = Position{baseLine, columnAtOffset(offset)};
            else
                p = Position{baseLine + token->getLine() - 1, token->getColumn()};
        } else {
            p = translateError(token->getLine(), token->getColumn());
        }
        return makeToken(token->getType(), textAsWritten(token->getText(), offset), p, offset);
    }

    // A token's text with each terminator that a ";" stood in for written back.  Most
    // often the token is that ";", but a batch separator ";" on a line of its own takes
    // the line end before it too.
    std::string textAsWritten(const std::string& text, std::size_t offset) const
    {
        auto found = std::lower_bound(standIns.begin(), standIns.end(), offset,
                                      [](const StandIn& s, std::size_t o) { return s.offset < o; });
        if (found == standIns.end() || found->offset >= offset + text.size())
            return text;
        std::string written;
        std::size_t from = 0;
        for (; found != standIns.end() && found->offset < offset + text.size(); ++found) {
            const std::size_t at = found->offset - offset;
            if (text[at] != ';')
                continue;
            written += text.substr(from, at - from) + found->text;
            from = at + 1;
        }
        return written + text.substr(from);
    }

    Position translateError(int line, int column)
    {
        if (line != 1)
            return Position{line > 1 ? baseLine + line - 1 : line, column};
        return Position{baseLine, columnOfPieceColumn(column)};
    }

    // Columns of the piece's first line: the piece counts from 1 at `base`, the script
    // from `baseColumn`; a tab advances each to its own next stop.
    void resetWalk()
    {
        walkOffset = base;
        walkColumn = baseColumn;
        walkPieceColumn = 1;
    }
    void step()
    {
        if (script[walkOffset] == '\t') {
            walkColumn = nextTabStop(walkColumn);
            walkPieceColumn = nextTabStop(walkPieceColumn);
        } else {
            ++walkColumn;
            ++walkPieceColumn;
        }
        ++walkOffset;
    }
    int columnAtOffset(std::size_t offset)
    {
        if (offset < walkOffset)
            resetWalk();
        while (walkOffset < offset && walkOffset < end)
            step();
        return walkColumn + static_cast<int>(offset - walkOffset);
    }
    int columnOfPieceColumn(int column)
    {
        if (column < walkPieceColumn)
            resetWalk();
        while (walkPieceColumn < column && walkOffset < end)
            step();
        return walkColumn + (column > walkPieceColumn ? column - walkPieceColumn : 0);
    }

    ParserEventController& target;
    const Dialect& dialect;
    std::string_view script;
    std::size_t base = 0;
    std::size_t end = 0;
    int baseLine = 1;
    int baseColumn = 1;
    bool last = false;
    std::vector<StandIn> standIns;
    bool holding = false;
    bool stopped = false;
    std::deque<Event> held;
    std::size_t walkOffset = 0;
    int walkColumn = 1;
    int walkPieceColumn = 1;
};

class SuggestionsOnly : public ParserEventController {
public:
    explicit SuggestionsOnly(ParserEventController& target) : target(target) {}
    void DeliverToken(antlr::RefToken&) override {}
    void Error(const std::string&) override {}
    void Error(int, int, const std::string&) override {}
    void Error(int, int, const char&) override {}
    void DeliverSuggestion(const std::string& text, bool first) override { target.DeliverSuggestion(text, first); }
    void ClearSuggestions() override { target.ClearSuggestions(); }
    void FireBreakdownEvent(long) override {}

private:
    ParserEventController& target;
};

class ScriptParse {
public:
    ScriptParse(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                const ScriptOptions& options)
        : dialect(dialect), text(text), hub(hub), options(options), cursor(text), pieceHub(hub, dialect, text)
    {
    }

    void run()
    {
        const std::vector<ScriptPiece> pieces = splitProcessorScript(text, dialect, options.terminator);
        std::size_t i = 0;
        while (i < pieces.size() && !pieceHub.cancelled()) {
            const ScriptPiece& piece = pieces[i];
            if (piece.kind == ScriptPiece::Command || piece.kind == ScriptPiece::Shell) {
                lex(piece.begin, piece.textBegin);
                command(piece);
                ++i;
            } else if (joinable(piece)) {
                // A run of SQL is one parse: the parser knows ";" itself, so a body
                // holding ";" between BEGIN and END stays whole, and another terminator
                // of one character reaches it as ";" standing in its place (same
                // offsets, lines and columns) when the statement has no ";" of its own.
                // The layout closing the script goes with it, as in a plain parse.
                std::size_t j = i;
                while (j < pieces.size() && joinable(pieces[j]))
                    ++j;
                if (j + 1 == pieces.size() && pieces[j].kind == ScriptPiece::Layout)
                    ++j;
                const bool last = j == pieces.size();
                parseRun(pieces, i, j, last);
                if (last)
                    return;
                i = j;
            } else if (piece.kind == ScriptPiece::Sql) {
                if (piece.textBegin < piece.end) {
                    parseTerminated(piece);
                } else {
                    lex(piece.begin, piece.end);
                    terminator(piece);
                }
                ++i;
            } else {
                lex(piece.begin, piece.end);
                ++i;
            }
        }
        if (!pieceHub.cancelled())
            finishAfterTerminator();
    }

private:
    // Ended by ";" or by the end of the script.
    bool isSemicolon(const ScriptPiece& piece) const
    {
        return piece.terminatorEnd == piece.end || text.substr(piece.end, piece.terminatorEnd - piece.end) == ";";
    }

    bool joinable(const ScriptPiece& piece) const
    {
        return piece.kind == ScriptPiece::Sql &&
               (isSemicolon(piece) || (piece.terminatorEnd - piece.end == 1 && !piece.holdsSemicolon));
    }

    // Pieces [first, end) (and a closing layout piece) as one parse.
    void parseRun(const std::vector<ScriptPiece>& pieces, std::size_t first, std::size_t end, bool last)
    {
        const std::size_t from = pieces[first].begin;
        const std::size_t to = pieces[end - 1].terminatorEnd;
        pieceHub.begin(from, to, cursor.at(from), last);
        std::string run(text.substr(from, to - from));
        for (std::size_t k = first; k < end; ++k) {
            const ScriptPiece& piece = pieces[k];
            if (piece.kind != ScriptPiece::Sql || isSemicolon(piece))
                continue;
            run[piece.end - from] = ';';
            pieceHub.standIn(piece.end, cursor.at(piece.end), std::string(text.substr(piece.end, 1)));
        }
        dialect.parse(run, pieceHub, options.batchSeparator);
        pieceHub.finish();
    }

    // A statement ended by another terminator reaches the parser ended by ";" in its
    // place, so that it ends there as in a plain script (not at an end of input
    // halfway through the script); the separator token and errors naming it show the
    // terminator as written.
    void parseTerminated(const ScriptPiece& piece)
    {
        pieceHub.begin(piece.begin, piece.end, cursor.at(piece.begin), false);
        pieceHub.standIn(piece.end, cursor.at(piece.end), std::string(text.substr(piece.end, piece.terminatorEnd - piece.end)));
        std::string statement(text.substr(piece.begin, piece.end - piece.begin));
        statement += ';';
        dialect.parse(statement, pieceHub, options.batchSeparator);
        pieceHub.finish();
    }

    // Layout between pieces: whitespace and comments, as the lexer makes them.
    void lex(std::size_t from, std::size_t to)
    {
        if (from == to)
            return;
        pieceHub.begin(from, to, cursor.at(from), false);
        dialect.lex(text.substr(from, to - from), pieceHub, options.batchSeparator, [this](antlr::RefToken& token) {
            if (token->getType() != antlr::Token::EOF_TYPE)
                pieceHub.DeliverToken(token);
        });
        pieceHub.finish();
    }

    // The script ended with a terminator or a command.  An empty parse would report the
    // missing statement as an error, so only its suggestions are taken: what may start
    // the next statement.
    void finishAfterTerminator()
    {
        SuggestionsOnly suggestions(hub);
        dialect.parse(std::string_view(), suggestions, options.batchSeparator);
        deliver(antlr::Token::EOF_TYPE, "", text.size());
        deliver(PARSER_COMPLETED_TOKEN_TYPE, namedPseudoTokens() ? pseudoTokenName(PARSER_COMPLETED_TOKEN_TYPE) : "",
                text.size());
    }

    // Version 6 leaves its pseudo tokens unnamed.
    bool namedPseudoTokens() const { return std::strcmp(dialect.version, "6") != 0; }

    void deliver(int type, const std::string& tokenText, std::size_t offset)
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
            deliver(type, std::string(text.substr(pos, next - pos)), pos);
            pos = next;
        }
        terminator(piece);
        deliver(STATEMENT_PARSE_END_TOKEN_TYPE, namedPseudoTokens() ? pseudoTokenName(STATEMENT_PARSE_END_TOKEN_TYPE) : "",
                piece.terminatorEnd);
    }

    // The terminator ends the statement as a semicolon does.
    void terminator(const ScriptPiece& piece)
    {
        if (piece.terminatorEnd > piece.end)
            deliver(tok::SEMICOLON, std::string(text.substr(piece.end, piece.terminatorEnd - piece.end)), piece.end);
    }

    const Dialect& dialect;
    std::string_view text;
    ParserEventController& hub;
    const ScriptOptions& options;
    PositionCursor cursor;
    PieceHub pieceHub;
};

}  // namespace

void parseScript(const Dialect& dialect, std::string_view text, ParserEventController& hub,
                 const ScriptOptions& options)
{
    if (!options.processorScript) {
        dialect.parse(text, hub, options.batchSeparator);
        return;
    }
    try {
        ScriptParse(dialect, text, hub, options).run();
    } catch (const CancelParsersException&) {
        // Stopped by the host, as a plain parse stops.
    }
}

}  // namespace db2
