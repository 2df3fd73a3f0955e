// Cutting a processor script into pieces.  The processor reads its input line by line
// and takes a terminator only where it ends a line: the last character of the line but
// for blanks and a "--" comment.  So "@" inside an XQuery step or "!=" in a condition
// ends nothing.  A ";" terminator also ends a statement inside a line, where the SQL
// parser would end one anyway.  Strings, delimited names and comments hide a
// terminator, but a string never runs on past a line that the terminator ends: an
// unpaired quote spoils its own statement only.  A command's text has no comments, and
// a quote in it only counts when it closes on the same line (ECHO don't;).  "!" commands
// end at the terminator, as other commands do.

#include "ProcessorScript.hpp"
#include "ProcessorText.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db2 {

using namespace processor;

namespace {

// Two characters as written at `pos`: the comment marks.
bool atPair(std::string_view text, std::size_t pos, char first, char second)
{
    return pos + 1 < text.size() && text[pos] == first && text[pos + 1] == second;
}

// The position of the first of the marks at or after `pos`, or the text's size: sixteen
// characters at a time where the processor compares them at once.
template <std::size_t N>
std::size_t findAny(std::string_view text, std::size_t pos, const char (&marks)[N])
{
#if defined(__SSE2__)
    __m128i wanted[N];
    for (std::size_t i = 0; i < N; ++i)
        wanted[i] = _mm_set1_epi8(marks[i]);
    while (pos + 16 <= text.size()) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        __m128i found = _mm_cmpeq_epi8(chunk, wanted[0]);
        for (std::size_t i = 1; i < N; ++i)
            found = _mm_or_si128(found, _mm_cmpeq_epi8(chunk, wanted[i]));
        if (const int hits = _mm_movemask_epi8(found))
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
        pos += 16;
    }
#endif
    for (; pos < text.size(); ++pos)
        for (const char mark : marks)
            if (text[pos] == mark)
                return pos;
    return text.size();
}

// Only blanks and tabs stand before `pos` on its line.
bool firstOnLine(std::string_view text, std::size_t pos)
{
    while (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t'))
        --pos;
    return pos == 0 || isLineEnd(text[pos - 1]);
}

// "--#SET TERMINATOR" at `pos`, words in any letter case with blanks between them:
// where the value may start after it, or npos.
std::size_t terminatorLineAt(std::string_view text, std::size_t pos)
{
    const auto wordAt = [&](std::size_t p, std::string_view word) {
        if (p + word.size() > text.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (upper(text[p + i]) != word[i])
                return false;
        return true;
    };
    if (!wordAt(pos, "--#SET"))
        return std::string_view::npos;
    std::size_t p = pos + 6;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    if (p == pos + 6 || !wordAt(p, "TERMINATOR"))
        return std::string_view::npos;
    return p + 10;
}

const char kLineEnds[] = {'\n', '\r'};

}  // namespace

ScriptPieces::ScriptPieces(std::string_view text, const Dialect& dialect, const std::string& terminator)
    : text(text), dialect(dialect)
{
    setTerminator(startingTerminator(text, terminator));
}

// A terminator has no letters: it is matched as written.
bool ScriptPieces::atTerminator(std::size_t pos) const
{
    return text[pos] == terminator[0] &&
           (terminator.size() == 1 || (pos + 1 < text.size() && text[pos + 1] == terminator[1]));
}

bool ScriptPieces::endsStatement(std::size_t pos) const
{
    return atTerminator(pos) && (semicolon || endsLine(pos + terminator.size()));
}

bool ScriptPieces::endsLine(std::size_t pos) const
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\f'))
        ++pos;
    return pos == text.size() || isLineEnd(text[pos]) || atPair(text, pos, '-', '-');
}

std::size_t ScriptPieces::terminatorEndingLine(std::size_t from, std::size_t pos) const
{
    while (pos > from && (text[pos - 1] == ' ' || text[pos - 1] == '\t' || text[pos - 1] == '\f'))
        --pos;
    if (pos - from < terminator.size() || !atTerminator(pos - terminator.size()))
        return std::string_view::npos;
    return pos - terminator.size();
}

std::size_t ScriptPieces::lineEnd(std::size_t pos) const
{
    while (pos < text.size() && !isLineEnd(text[pos]))
        ++pos;
    return pos;
}

void ScriptPieces::setTerminator(std::string value)
{
    terminator = std::move(value);
    semicolon = terminator == ";";
    const char each[] = {'-', '/', '\'', '"', ';', terminator[0]};
    std::copy(std::begin(each), std::end(each), std::begin(marks));
}

// Statements are mostly words and blanks, passed over at once.
std::size_t ScriptPieces::skipToMark(std::size_t pos) const
{
    return findAny(text, pos, marks);
}

// A line comment; "--#SET TERMINATOR X" standing first on its line sets the terminator
// for what follows it.
std::size_t ScriptPieces::lineComment(std::size_t pos)
{
    const std::size_t end = lineEnd(pos);
    if (firstOnLine(text, pos)) {
        std::size_t p = terminatorLineAt(text, pos);
        if (p != std::string_view::npos && p <= end) {
            const std::size_t valueBlanks = p;
            while (p < end && (text[p] == ' ' || text[p] == '\t'))
                ++p;
            std::size_t valueEnd = p;
            while (valueEnd < end && !isBlank(text[valueEnd]))
                ++valueEnd;
            const std::string value(text.substr(p, valueEnd - p));
            if (p > valueBlanks && isValidTerminator(value))
                setTerminator(value);
        }
    }
    return end;
}

std::size_t ScriptPieces::blockComment(std::size_t pos) const
{
    const std::size_t close = text.find("*/", pos + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
}

// A doubled quote stands for one.  An unclosed one ends where the text ends.
std::size_t ScriptPieces::quoted(std::size_t pos, std::size_t& stop) const
{
    const char quote = text[pos];
    stop = std::string_view::npos;
    for (std::size_t p = pos + 1; p < text.size(); ++p) {
        if (isLineEnd(text[p])) {
            stop = terminatorEndingLine(pos + 1, p);
            if (stop != std::string_view::npos)
                return stop;
            continue;
        }
        if (text[p] != quote)
            continue;
        if (p + 1 < text.size() && text[p + 1] == quote) {
            ++p;
            continue;
        }
        return p + 1;
    }
    stop = terminatorEndingLine(pos + 1, text.size());
    return stop != std::string_view::npos ? stop : text.size();
}

std::size_t ScriptPieces::skipLayout(std::size_t pos)
{
    while (pos < text.size()) {
        if (isBlank(text[pos]))
            ++pos;
        else if (atPair(text, pos, '-', '-'))
            pos = lineComment(pos);
        else if (atPair(text, pos, '/', '*'))
            pos = blockComment(pos);
        else
            break;
    }
    return pos;
}

void ScriptPieces::endAt(ScriptPiece& piece, std::size_t pos) const
{
    piece.end = pos;
    piece.terminatorEnd = pos + terminator.size();
}

void ScriptPieces::scanSql(ScriptPiece& piece)
{
    std::size_t pos = piece.textBegin;
    for (;;) {
        pos = skipToMark(pos);
        if (pos == text.size())
            break;
        if (text[pos] == ';' && terminator[0] != ';') {
            piece.holdsSemicolon = true;
            ++pos;
            continue;
        }
        if (atPair(text, pos, '-', '-')) {
            pos = lineComment(pos);
        } else if (atPair(text, pos, '/', '*')) {
            pos = blockComment(pos);
        } else if (text[pos] == '\'' || text[pos] == '"') {
            std::size_t stop;
            pos = quoted(pos, stop);
            if (stop != std::string_view::npos)
                return endAt(piece, stop);
        } else if (endsStatement(pos)) {
            return endAt(piece, pos);
        } else {
            piece.holdsSemicolon = piece.holdsSemicolon || text[pos] == ';';
            ++pos;
        }
    }
    piece.end = piece.terminatorEnd = text.size();
}

// Commands and "!" commands: a quote counts only when it closes on its own line.
void ScriptPieces::scanCommand(ScriptPiece& piece)
{
    std::size_t pos = piece.textBegin;
    while (pos < text.size()) {
        if (text[pos] == '\'' || text[pos] == '"') {
            const std::size_t close = text.find(text[pos], pos + 1);
            const std::size_t end = lineEnd(pos);
            pos = (close != std::string_view::npos && close < end) ? close + 1 : pos + 1;
        } else if (endsStatement(pos)) {
            return endAt(piece, pos);
        } else {
            ++pos;
        }
    }
    piece.end = piece.terminatorEnd = text.size();
}

bool ScriptPieces::next(ScriptPiece& piece)
{
    piece = ScriptPiece();
    piece.begin = pos;
    pos = skipLayout(pos);
    if (pos == text.size()) {
        if (piece.begin == pos)
            return false;
        piece.kind = ScriptPiece::Layout;
        piece.textBegin = piece.end = piece.terminatorEnd = pos;
        return true;
    }
    piece.textBegin = pos;
    if (endsStatement(pos)) {
        piece.kind = ScriptPiece::Sql;
        endAt(piece, pos);
    } else if (text[pos] == '!') {
        piece.kind = ScriptPiece::Shell;
        scanCommand(piece);
    } else if ((piece.commandWords = matchProcessorCommand(text.substr(pos), dialect)) > 0) {
        piece.kind = ScriptPiece::Command;
        scanCommand(piece);
    } else {
        piece.kind = ScriptPiece::Sql;
        scanSql(piece);
    }
    pos = piece.terminatorEnd;
    return true;
}

bool isValidTerminator(const std::string& terminator)
{
    if (terminator.empty() || terminator.size() > 2)
        return false;
    for (char c : terminator) {
        if (isWordChar(c) || isBlank(c) || c == '\'' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

std::string detectTerminator(std::string_view text)
{
    static const char candidates[] = "@!#$%&^~";
    std::size_t counts[sizeof candidates] = {};
    bool lineStart = true;
    bool shellLine = false;
    char lastSeen = 0;
    // Most characters only matter as the last one seen before a line end, and the first
    // of a line (a "!" line votes for nothing): runs of them are passed over at once.
    static const char marks[] = {'\n', '\r', '-', '/', '\'', '"'};
    std::size_t pos = 0;
    for (;;) {
        const std::size_t next = findAny(text, pos, marks);
        std::size_t first = pos;
        while (first < next && isBlank(text[first]))
            ++first;
        if (first < next) {
            if (lineStart)
                shellLine = text[first] == '!';
            lineStart = false;
            std::size_t last = next;
            while (isBlank(text[last - 1]))
                --last;
            lastSeen = text[last - 1];
        }
        pos = next;
        const char c = pos < text.size() ? text[pos] : '\n';
        if (isLineEnd(c)) {
            const char* found = lastSeen ? std::strchr(candidates, lastSeen) : nullptr;
            if (found && !shellLine)
                ++counts[found - candidates];
            lineStart = true;
            shellLine = false;
            lastSeen = 0;
            if (pos == text.size())
                break;
            ++pos;
            continue;
        }
        if (lineStart && terminatorLineAt(text, pos) != std::string_view::npos)
            return ";";
        if (lineStart)
            shellLine = false;
        lineStart = false;
        if (c == '-' && pos + 1 < text.size() && text[pos + 1] == '-') {
            pos = findAny(text, pos, kLineEnds);
        } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
            const std::size_t close = text.find("*/", pos + 2);
            pos = close == std::string_view::npos ? text.size() : close + 2;
            lastSeen = 0;
        } else if (c == '\'' || c == '"') {
            // Only a quote closed on its own line hides what it holds.
            const std::size_t lineStop = findAny(text, pos + 1, kLineEnds);
            const std::size_t close = text.substr(0, lineStop).find(c, pos + 1);
            pos = close != std::string_view::npos ? close + 1 : pos + 1;
            lastSeen = c;
        } else {
            lastSeen = c;
            ++pos;
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i + 1 < sizeof candidates; ++i)
        if (counts[i] > counts[best])
            best = i;
    return counts[best] > 0 ? std::string(1, candidates[best]) : std::string(";");
}

bool setsTerminator(std::string_view text)
{
    for (std::size_t at = text.find("--#"); at != std::string_view::npos; at = text.find("--#", at + 3)) {
        if (firstOnLine(text, at) && terminatorLineAt(text, at) != std::string_view::npos)
            return true;
    }
    return false;
}

std::string_view lineAround(std::string_view text, std::size_t from, std::size_t to)
{
    while (from > 0 && !isLineEnd(text[from - 1]))
        --from;
    while (to < text.size() && !isLineEnd(text[to]))
        ++to;
    return text.substr(from, to - from);
}

// A line's vote is its own: quotes and "--" comments end with it, and a block comment
// crossing it is left as it was.
bool sameTerminatorVote(std::string_view before, std::string_view after)
{
    for (const std::string_view line : {before, after})
        if (line.find("/*") != std::string_view::npos || line.find("*/") != std::string_view::npos ||
            setsTerminator(line) || line.find_first_of("\r\n") != std::string_view::npos)
            return false;
    return detectTerminator(before) == detectTerminator(after);
}

std::string startingTerminator(std::string_view text, const std::string& requested)
{
    if (requested == "auto")
        return detectTerminator(text);
    return isValidTerminator(requested) ? requested : std::string(";");
}

std::vector<ScriptPiece> splitProcessorScript(std::string_view text, const Dialect& dialect,
                                              const std::string& terminator)
{
    std::vector<ScriptPiece> pieces;
    ScriptPieces scanner(text, dialect, terminator);
    for (ScriptPiece piece; scanner.next(piece);)
        pieces.push_back(piece);
    return pieces;
}

}  // namespace db2
