#pragma once
// What the language server knows of a document after one parse: its syntax errors,
// statements, foldable regions and classified tokens, all by byte offset.

#include "Dialects.hpp"
#include "Outline.hpp"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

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
