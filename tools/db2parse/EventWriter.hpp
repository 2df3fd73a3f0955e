#pragma once
// Hubs of the command-line tool: each turns the events of a parse into one kind of
// output.

#include "Dialects.hpp"
#include "JsonLine.hpp"
#include "ParserEventController.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace db2tool {

enum class Format { Text, Json };

// Every event, in the order the hub receives it, one per line.  JSON lines are
// written in blocks: all of them are out once the end of the script was delivered,
// on flush() and when the writer goes.
class EventWriter : public ParserEventController {
public:
    EventWriter(std::ostream& out, Format format, const db2::Dialect& dialect);

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;
    void DeliverSuggestion(const std::string& text, bool first) override;
    void ClearSuggestions() override;
    void FireBreakdownEvent(long id) override;

    int errorCount() const { return errors; }
    void flush() { json.flush(); }

private:
    std::string tokenName(int type) const;
    // A token line's members up to the text's value, {"event":"token","type":...,
    // "name":...,"text":, kept per type in a block of fixed size, copied whole.
    struct TokenHead {
        static constexpr std::size_t kRoom = 96;
        char bytes[kRoom] = {};
        std::size_t size = 0;  // 0 until made
    };
    // The head of a type's lines: kept, or null with the head in `otherHead` (a type
    // outside the vocabulary, a head longer than a block).
    const TokenHead* tokenHead(int type)
    {
        const auto at = static_cast<std::size_t>(type - kLowestKeptType);
        if (at < heads.size() && heads[at].size != 0)
            return &heads[at];
        return makeTokenHead(type);
    }
    const TokenHead* makeTokenHead(int type);
    // The lowest pseudo token type, with room to spare: heads are kept from it on.
    static constexpr int kLowestKeptType = -128;

    std::ostream& out;
    Format format;
    const db2::Dialect& dialect;
    int errors = 0;
    JsonLines json;
    // The heads of the types met so far, from the lowest pseudo token type on.
    std::vector<TokenHead> heads;
    std::string otherHead;
};

// Errors as a compiler reports them, FILE:LINE:COLUMN: error: MESSAGE, with columns
// counted from 1 whatever reported them, one error a line: a message that quotes
// several lines of the script has its line breaks escaped.  In JSON each error is an
// object on a line of its own: {"event":"error","file":...,"line":...,"column":...,
// "message":...}.  A run of invalid characters (one after the other on a line) is one
// error; after `maxErrors` of them (0: no limit) the rest are counted, and finish()
// says how many were left out.
class ErrorPrinter : public ParserEventController {
public:
    ErrorPrinter(std::ostream& out, std::string fileName, Format format = Format::Text, int maxErrors = 0);

    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;
    // Writes what is still held back; call once the parse has ended.
    void finish();

    // Errors reported, a run of invalid characters counting once.
    int errorCount() const { return errors; }

private:
    void print(int line, int column, const std::string& message);
    void flushRun();

    std::ostream& out;
    std::string fileName;
    Format format;
    int maxErrors;
    int errors = 0;
    int leftOut = 0;
    // The run of invalid characters not yet written.
    long long runLength = 0;
    int runLine = 0;
    int runColumn = 0;  // of its last character, from 0
    char runFirst = 0;
    JsonLines json;
};

// The suggestion group offered last after the script's last token: what may follow
// the end of the script.
class SuggestionRecorder : public ParserEventController {
public:
    explicit SuggestionRecorder(const db2::Dialect& dialect);

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;
    void DeliverSuggestion(const std::string& text, bool first) override;
    void ClearSuggestions() override;

    const std::vector<std::string>& current() const { return suggestions; }
    int errorCount() const { return errors; }

private:
    const db2::Dialect& dialect;
    std::vector<std::string> suggestions;
    int errors = 0;
};

// Renders a character of the script for a message: printable ASCII as itself, any
// other byte as a hexadecimal escape.
std::string describeCharacter(char c);

// A text for a line of its own: line breaks as \n and \r, other control characters
// but the tab as \xNN; everything else unchanged.
std::string oneLine(const std::string& text);

}  // namespace db2tool
