// Cutting a processor script into pieces.  The processor takes its terminator
// anywhere outside strings, delimited names and comments; a command's text has no
// comments, and a quote in it only counts when it closes on the same line (ECHO
// don't;).  A "!" line runs to its line end.

#include "ProcessorScript.hpp"

namespace db2 {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

class Scanner {
public:
    Scanner(std::string_view text, const Dialect& dialect, std::string terminator)
        : text(text), dialect(dialect), terminator(std::move(terminator))
    {
    }

    std::vector<ScriptPiece> run();

private:
    bool at(std::size_t pos, std::string_view word) const
    {
        if (pos + word.size() > text.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (upper(text[pos + i]) != upper(word[i]))
                return false;
        return true;
    }
    bool atTerminator(std::size_t pos) const { return at(pos, terminator); }
    std::size_t lineEnd(std::size_t pos) const
    {
        while (pos < text.size() && !isLineEnd(text[pos]))
            ++pos;
        return pos;
    }
    std::size_t skipLayout(std::size_t pos);
    std::size_t lineComment(std::size_t pos);
    std::size_t blockComment(std::size_t pos) const;
    std::size_t quoted(std::size_t pos) const;
    void scanSql(ScriptPiece& piece);
    void scanCommand(ScriptPiece& piece);
    void scanShell(ScriptPiece& piece);

    std::string_view text;
    const Dialect& dialect;
    std::string terminator;
};

// A line comment; "--#SET TERMINATOR X" standing first on its line sets the terminator
// for what follows it.
std::size_t Scanner::lineComment(std::size_t pos)
{
    const std::size_t end = lineEnd(pos);
    std::size_t before = pos;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
        --before;
    if ((before == 0 || isLineEnd(text[before - 1])) && at(pos, "--#SET")) {
        std::size_t p = pos + 6;
        const std::size_t blanks = p;
        while (p < end && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        if (p > blanks && at(p, "TERMINATOR")) {
            p += 10;
            const std::size_t valueBlanks = p;
            while (p < end && (text[p] == ' ' || text[p] == '\t'))
                ++p;
            std::size_t valueEnd = p;
            while (valueEnd < end && !isBlank(text[valueEnd]))
                ++valueEnd;
            const std::string value(text.substr(p, valueEnd - p));
            if (p > valueBlanks && isValidTerminator(value))
                terminator = value;
        }
    }
    return end;
}

std::size_t Scanner::blockComment(std::size_t pos) const
{
    const std::size_t close = text.find("*/", pos + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
}

// A string or delimited name: up to its closing quote, a doubled quote standing for
// one; an unclosed one runs to the end, as the processor reads on for it.
std::size_t Scanner::quoted(std::size_t pos) const
{
    const char quote = text[pos];
    for (std::size_t p = pos + 1; p < text.size(); ++p) {
        if (text[p] != quote)
            continue;
        if (p + 1 < text.size() && text[p + 1] == quote) {
            ++p;
            continue;
        }
        return p + 1;
    }
    return text.size();
}

std::size_t Scanner::skipLayout(std::size_t pos)
{
    while (pos < text.size()) {
        if (isBlank(text[pos]))
            ++pos;
        else if (at(pos, "--"))
            pos = lineComment(pos);
        else if (at(pos, "/*"))
            pos = blockComment(pos);
        else
            break;
    }
    return pos;
}

void Scanner::scanSql(ScriptPiece& piece)
{
    std::size_t pos = piece.textBegin;
    while (pos < text.size()) {
        if (at(pos, "--")) {
            pos = lineComment(pos);
        } else if (at(pos, "/*")) {
            pos = blockComment(pos);
        } else if (text[pos] == '\'' || text[pos] == '"') {
            pos = quoted(pos);
        } else if (atTerminator(pos)) {
            piece.end = pos;
            piece.terminatorEnd = pos + terminator.size();
            return;
        } else {
            piece.holdsSemicolon = piece.holdsSemicolon || text[pos] == ';';
            ++pos;
        }
    }
    piece.end = piece.terminatorEnd = text.size();
}

void Scanner::scanCommand(ScriptPiece& piece)
{
    std::size_t pos = piece.textBegin;
    while (pos < text.size()) {
        if (text[pos] == '\'' || text[pos] == '"') {
            const std::size_t close = text.find(text[pos], pos + 1);
            const std::size_t end = lineEnd(pos);
            pos = (close != std::string_view::npos && close < end) ? close + 1 : pos + 1;
        } else if (atTerminator(pos)) {
            piece.end = pos;
            piece.terminatorEnd = pos + terminator.size();
            return;
        } else {
            ++pos;
        }
    }
    piece.end = piece.terminatorEnd = text.size();
}

// A shell line ends at its line end; a terminator standing last on it is taken off.
void Scanner::scanShell(ScriptPiece& piece)
{
    std::size_t end = lineEnd(piece.textBegin);
    while (end > piece.textBegin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    piece.end = piece.terminatorEnd = end;
    if (end - piece.textBegin > terminator.size() && atTerminator(end - terminator.size()))
        piece.end = end - terminator.size();
}

std::vector<ScriptPiece> Scanner::run()
{
    std::vector<ScriptPiece> pieces;
    std::size_t pos = 0;
    for (;;) {
        ScriptPiece piece;
        piece.begin = pos;
        pos = skipLayout(pos);
        if (pos == text.size()) {
            if (piece.begin < pos) {
                piece.kind = ScriptPiece::Layout;
                piece.textBegin = piece.end = piece.terminatorEnd = pos;
                pieces.push_back(piece);
            }
            return pieces;
        }
        piece.textBegin = pos;
        if (atTerminator(pos)) {
            piece.kind = ScriptPiece::Sql;
            piece.end = pos;
            piece.terminatorEnd = pos + terminator.size();
        } else if (text[pos] == '!') {
            piece.kind = ScriptPiece::Shell;
            scanShell(piece);
        } else if ((piece.commandWords = matchProcessorCommand(text.substr(pos), dialect)) > 0) {
            piece.kind = ScriptPiece::Command;
            scanCommand(piece);
        } else {
            piece.kind = ScriptPiece::Sql;
            scanSql(piece);
        }
        pieces.push_back(piece);
        pos = piece.terminatorEnd;
    }
}

}  // namespace

bool isValidTerminator(const std::string& terminator)
{
    if (terminator.empty() || terminator.size() > 2)
        return false;
    for (char c : terminator) {
        const bool wordChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (wordChar || isBlank(c) || c == '\'' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

std::vector<ScriptPiece> splitProcessorScript(std::string_view text, const Dialect& dialect,
                                              const std::string& terminator)
{
    return Scanner(text, dialect, isValidTerminator(terminator) ? terminator : ";").run();
}

}  // namespace db2
