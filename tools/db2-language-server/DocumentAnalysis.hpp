#pragma once
// What the language server knows of a document after one parse: its syntax errors,
// statements, foldable regions and classified tokens, all by byte offset.

#include "Dialects.hpp"
#include "Outline.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db2 {
class IncrementalScript;
}
namespace db2tool {
class TextIndex;
}

namespace db2lsp {

struct Settings {
    std::string dialect = db2::defaultDialectVersion;
    std::string batchSeparator;
    bool processorScript = false;
    // One or two characters, or "auto": the one the document's lines show.
    std::string terminator = "auto";
};

// Diagnostics kept per document; the last one kept says how many more there were.
inline constexpr std::size_t kMaxDiagnostics = 1000;

struct Diagnostic {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string message;
};

struct StatementInfo {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string kind;       // its kinds, or its first words
    std::string firstLine;  // the text of its first line, shortened
    int errors = 0;
};

struct Region {
    std::size_t start = 0;
    std::size_t end = 0;
};

enum class TokenClass { Keyword, Identifier, String, Number, Comment, Operator };
inline constexpr const char* kTokenClassNames[] = {"keyword", "variable", "string", "number", "comment", "operator"};

struct ClassifiedToken {
    std::size_t offset = 0;
    std::size_t length = 0;
    TokenClass kind = TokenClass::Operator;
};

struct Analysis {
    std::vector<Diagnostic> diagnostics;
    std::vector<StatementInfo> statements;
    std::vector<Region> folds;  // statements and bodies over more than one line
    std::vector<ClassifiedToken> tokens;
    std::vector<Symbol> symbols;  // the outline: a symbol per statement
};

// One parse of the document.  A parse stopped through `cancel` returns false and
// leaves `out` incomplete.
bool analyze(const std::string& text, const Settings& settings, const std::atomic<bool>& cancel, Analysis& out);

// What analyze() finds in a document, kept up to date edit by edit: each edit parses
// again only the statements it can change (db2::IncrementalScript), and what those
// statements hold (their problems, tokens, statement kinds, blocks and outline) replaces
// what the statements before the edit held.  The answers are those analyze() gives for
// the whole text.  Not for use by several threads at once.
class IncrementalAnalysis {
public:
    IncrementalAnalysis(std::string text, const Settings& settings);
    ~IncrementalAnalysis();

    // Replaces `removed` bytes at `offset` with `inserted`.
    void edit(std::size_t offset, std::size_t removed, std::string_view inserted);

    const std::string& text() const;
    const Settings& settings() const { return kept; }
    std::vector<Diagnostic> diagnostics() const;
    // The same, with an index of the current text.
    std::vector<Diagnostic> diagnostics(const db2tool::TextIndex& index) const;
    // The statements, folds and outline symbols (diagnostics and tokens are left empty).
    void outline(Analysis& out) const;
    // The classified tokens, in the order of the text.
    std::vector<ClassifiedToken> tokens() const;
    // The protocol's encoding of the classified tokens that end after `from` and start
    // before `to`: five numbers each (line and start relative to the token before, length,
    // class, no modifiers), a token over several lines one entry per line.  `index` is of
    // the current text.
    std::vector<std::uint32_t> semanticTokens(const db2tool::TextIndex& index, std::size_t from, std::size_t to) const;
    // The same for the whole text, put together from the statements' own.
    std::vector<std::uint32_t> semanticTokens() const;
    // Entries [first, last) of that (five numbers each), and how many there are.
    std::vector<std::uint32_t> semanticTokens(std::size_t first, std::size_t last) const;
    std::size_t semanticTokenCount() const;
    // How many entries of the whole set at the start and at the end the edits since
    // markTokensSent() left as they were (at most; the rest may have changed).
    std::size_t unchangedTokensAtStart() const { return unchangedHead; }
    std::size_t unchangedTokensAtEnd() const { return unchangedTail; }
    void markTokensSent();

    // What one statement (segment) of the parse holds, its offsets from its start.
    struct Problem {
        std::string message;  // the first character's description, for a run of invalid ones
        int line = 0;         // from the segment's first line; 0 with `positioned` false
        int column = 0;
        bool positioned = false;
        std::size_t run = 0;  // invalid characters in a row, or 0
    };
    // The blocks' pseudo tokens and the tokens that may end a block's fold, in order: what
    // a fold needs that may come from the segments before.
    struct BlockEvent {
        enum Kind : std::uint8_t { Begin, End, Token } kind = Begin;
        bool local = true;       // a Begin: `offset` is the token before it; false: one in a segment before
        std::uint32_t offset = 0;  // a Token's start
        std::uint32_t end = 0;     // a Token's end
    };
    struct Segment {
        std::vector<Problem> problems;
        std::vector<std::uint32_t> tokens;  // offset from the segment's start and length, in pairs
        std::vector<TokenClass> classes;    // one per token
        std::vector<StatementInfo> statements;
        std::vector<bool> multiLine;  // per statement: it spans lines, and folds
        // Errors after its last statement, or in statements without a token: the next
        // statement with a token counts them.
        int pendingErrors = 0;
        std::vector<BlockEvent> blocks;
        std::int64_t lastToken = -1;  // the start of its last token that is no comment
        std::vector<Symbol> symbols;
        // Its semantic tokens encoded as if its text began a document; where the last
        // entry stands; the line ends in its text and the UTF-16 units after the last.
        std::vector<std::uint32_t> encoded;
        std::uint32_t lastLine = 0;
        std::uint32_t lastCharacter = 0;
        std::uint32_t breaks = 0;
        std::uint32_t tailUnits = 0;
    };

private:
    class Hub;
    // The last segment that starts at or before `offset` (0 when there is none).
    std::size_t segmentAt(std::size_t offset) const;
    template <class Visit>
    void forEachToken(std::size_t from, std::size_t to, Visit visit) const;

    std::size_t entriesBefore(std::size_t segment) const;

    Settings kept;
    std::unique_ptr<db2::IncrementalScript> script;
    std::vector<Segment> segments;
    std::size_t unchangedHead = 0;  // since markTokensSent(); nothing before it
    std::size_t unchangedTail = 0;
};

struct Completion {
    std::size_t replaceFrom = 0;  // the start of the word being typed at the cursor
    std::vector<std::string> suggestions;
    // Keywords as the user writes them: as the word being typed, or, before a word is
    // begun, as the last keyword before the cursor.
    bool upperCase = false;
};

// What may stand at `offset`: the suggestion group standing last when the text up to
// the word being typed there is parsed.
bool complete(const std::string& text, std::size_t offset, const Settings& settings, const std::atomic<bool>& cancel,
              Completion& out);

}  // namespace db2lsp
