#pragma once
// The dialects, each reachable by its version name, with one parse and one lexer
// run per dialect.

#include "Vocabulary.hpp"

#include <antlr/Token.hpp>

#include <cstddef>
#include <functional>
#include <istream>
#include <iterator>
#include <string>
#include <string_view>

class ParserEventController;

namespace db2 {

class ParseProbe;

using TokenSink = std::function<void(antlr::RefToken&)>;

// A stretch of a script that the lexer reads where it stands: from `begin` up to `end`,
// the first character at `line` and `column` (tabs stop every 8 columns of the script's
// own line).  When `terminatorEnd` lies beyond `end`, the characters in between end the
// last statement as a SEMICOLON would: they come out as one SEMICOLON token with their
// own text.
struct TextWindow {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t terminatorEnd = 0;
    int line = 1;
    int column = 1;
    // Told where the window's parse stands while it runs (ParseProbe.hpp), or null.
    ParseProbe* probe = nullptr;
    // Where the script's own tokens go, when not to the hub with the rest: a stage in
    // front of the hub that watches only statement marks, errors and suggestions.
    ParserEventController* wordTarget = nullptr;
};

struct Dialect {
    const char* version;  // "6", "7.1", "7.2", "8" or "11.5"
    const Vocabulary& vocabulary;
    int wsType;
    int slCommentType;
    int mlCommentType;
    // One parse of a script; every event goes to the hub.  The lexer reads the text
    // where it is, which must stay in place until the parse returns.
    void (*parseText)(std::string_view text, ParserEventController& hub, const std::string& batchSeparator);
    // The lexer alone: every token up to and including the first end-of-input token
    // goes to the sink, the lexer's own reports to the hub.
    void (*lexText)(std::string_view text, ParserEventController& hub, const std::string& batchSeparator,
                    const TokenSink& sink);
    // The same two over a window of a script held in memory: tokens carry the script's
    // own offsets, lines and columns.
    void (*parseWindowText)(std::string_view script, const TextWindow& window, ParserEventController& hub,
                            const std::string& batchSeparator);
    void (*lexWindowText)(std::string_view script, const TextWindow& window, ParserEventController& hub,
                          const std::string& batchSeparator, const TokenSink& sink);

    void parse(std::string_view text, ParserEventController& hub, const std::string& batchSeparator) const
    {
        parseText(text, hub, batchSeparator);
    }
    void lex(std::string_view text, ParserEventController& hub, const std::string& batchSeparator,
             const TokenSink& sink) const
    {
        lexText(text, hub, batchSeparator, sink);
    }
    void parseWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                     const std::string& batchSeparator) const
    {
        parseWindowText(script, window, hub, batchSeparator);
    }
    void lexWindow(std::string_view script, const TextWindow& window, ParserEventController& hub,
                   const std::string& batchSeparator, const TokenSink& sink) const
    {
        lexWindowText(script, window, hub, batchSeparator, sink);
    }
    // The same on a stream, read to its end first.
    void parse(std::istream& input, ParserEventController& hub, const std::string& batchSeparator) const
    {
        parseText(readAll(input), hub, batchSeparator);
    }
    void lex(std::istream& input, ParserEventController& hub, const std::string& batchSeparator,
             const TokenSink& sink) const
    {
        lexText(readAll(input), hub, batchSeparator, sink);
    }

    static std::string readAll(std::istream& input)
    {
        return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }
};

extern const Dialect db26Dialect;
extern const Dialect db271Dialect;
extern const Dialect db272Dialect;
extern const Dialect db28Dialect;
extern const Dialect db2115Dialect;

// The dialect the tools and the libraries' entry points take when none is named.
inline constexpr const char* defaultDialectVersion = "11.5";

// The dialect of a version name, or null.
const Dialect* findDialect(const std::string& version);
// The index-th dialect, oldest first, or null past the last.
const Dialect* dialectAt(std::size_t index);

}  // namespace db2
