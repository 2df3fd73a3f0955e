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

// A document's diagnostics kept up to date edit by edit: each edit parses again only
// the statements it can change (db2::IncrementalScript), and the diagnostics are those
// analyze() finds in the whole text.  Not for use by several threads at once.
class IncrementalDiagnostics {
public:
    IncrementalDiagnostics(std::string text, const Settings& settings);
    ~IncrementalDiagnostics();

    // Replaces `removed` bytes at `offset` with `inserted`.
    void edit(std::size_t offset, std::size_t removed, std::string_view inserted);

    const std::string& text() const;
    const Settings& settings() const { return kept; }
    std::vector<Diagnostic> diagnostics() const;
    // The same, with an index of the current text.
    std::vector<Diagnostic> diagnostics(const db2tool::TextIndex& index) const;

    // What one statement (segment) of the parse holds.
    struct Problem {
        std::string message;  // the first character's description, for a run of invalid ones
        int line = 0;         // from the segment's first line; 0 with `positioned` false
        int column = 0;
        bool positioned = false;
        std::size_t run = 0;  // invalid characters in a row, or 0
    };
    struct Segment {
        std::vector<Problem> problems;
        std::vector<std::uint32_t> tokens;  // offset from the segment's start and length, in pairs
    };

private:
    class Hub;

    Settings kept;
    std::unique_ptr<db2::IncrementalScript> script;
    std::vector<Segment> segments;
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
