#pragma once
// Splits a script into statements at the boundaries the parser's pseudo tokens mark,
// and gathers for each statement the breakdown events fired and the errors reported
// inside it.

#include "Dialects.hpp"
#include "ParserEventController.hpp"
#include "PasswordScan.hpp"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db2tool {

struct Statement {
    int firstLine = 0;
    int lastLine = 0;
    std::size_t startOffset = 0;  // first character of the first significant token
    std::size_t endOffset = 0;    // just after the last one; separators are not included
    std::vector<long> kinds;      // breakdown ids, in the order fired
    int errors = 0;
    std::string firstWords;       // its first tokens, to name it when no kind was fired
    // What a name never shows: the string constants (a password compared in a WHERE
    // clause is one), and everything from the first token that stands where a password
    // may stand (npos when none does).
    std::vector<std::pair<std::size_t, std::size_t>> constants;  // offset, length
    std::size_t heldFrom = std::string::npos;
};

// What a statement is: its kinds, or its first words when none was fired.
std::string statementName(const Statement& statement);
// The script's text from `from` to `to` as a name of the statement may show it.
std::string shownText(std::string_view script, const Statement& statement, std::size_t from, std::size_t to);

class StatementSplitter : public ParserEventController {
public:
    // What a statement keeps: by default all that shownText() needs; with `namesOnly`,
    // its place, kinds, errors and first words only (no constants, no password scan
    // once the words that name it are taken), for hosts that never show its text.
    enum class Keep { ForShownText, NamesOnly };
    explicit StatementSplitter(const db2::Dialect& dialect, Keep keep = Keep::ForShownText)
        : dialect(dialect), namesOnly(keep == Keep::NamesOnly)
    {
    }

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;
    void FireBreakdownEvent(long id) override;

    // The statements that hold at least one significant token.
    const std::vector<Statement>& statements() const { return finished; }
    // The same and after them, when errors belong to none (a script without statements),
    // one entry "end of script" at the end of input that holds them.
    std::vector<Statement> statementsAndEnd() const;
    // Every error of the script, also those outside any statement.
    int errorCount() const { return totalErrors; }
    // The errors so far that belong to the next statement with a token: those reported
    // between statements or in statements without a token.
    int pendingErrorCount() const { return pendingErrors; }

private:
    void countError();
    void close();
    bool isSeparatorOrLayout(int type) const;

    const db2::Dialect& dialect;
    db2::PasswordScan passwords{&dialect.vocabulary};
    bool namesOnly = false;
    bool open = false;
    bool hasToken = false;
    Statement current;
    int wordsTaken = 0;
    // Errors and events that arrive before the statement they belong to has opened.
    int pendingErrors = 0;
    int totalErrors = 0;
    std::vector<Statement> finished;
    int endLine = 1;
    std::size_t endOffset = 0;
    Statement endOfScript;
};

void writeStatementsText(std::ostream& out, const std::vector<Statement>& statements);
// One object a line; `fileName`, when given, is each object's "file".
void writeStatementsJson(std::ostream& out, const std::vector<Statement>& statements,
                         const std::string& fileName = std::string());

}  // namespace db2tool
