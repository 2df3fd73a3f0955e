#pragma once
// A hub that checks the events of a parse as they come, keeping no copy of them, so
// that big inputs and fuzzing stay cheap:
//   - tokens arrive in input order, each text standing in the script at its offset,
//     with the line and column of that offset;
//   - what the lexer dropped is exactly what it reported as invalid characters;
//   - statements open and close in turn, and inside a statement without errors the
//     group, list and block pseudo tokens nest and close;
//   - errors carry lines inside the script and a message;
//   - the parse ends with a completion token; only a second end of input and
//     completion may follow the first.
// The first broken rule is kept in `problem`; `finish` runs the end-of-parse checks.

#include "ParserEventController.hpp"

#include <cstddef>
#include <string>
#include <vector>

class CheckingHub : public ParserEventController {
public:
    explicit CheckingHub(const std::string& input);

    void DeliverToken(antlr::RefToken& token) override;
    void Error(const std::string& text) override;
    void Error(int line, int column, const std::string& message) override;
    void Error(int line, int column, const char& character) override;

    void finish();

    std::string problem;
    std::size_t tokens = 0;
    std::size_t errors = 0;

private:
    void fail(const std::string& what);
    void checkText(const antlr::RefToken& token);
    void checkPosition(const antlr::RefToken& token, std::size_t offset);
    void openStructure(int type);
    void closeStructure(int type);
    void endStatement();

    const std::string& input;
    int lines = 1;
    std::size_t covered = 0;
    std::size_t positionOffset = 0;
    int line = 1;
    int column = 1;
    std::string gaps;
    std::string invalid;
    int lastType = 1;
    int completions = 0;
    bool statementOpen = false;
    bool errorInStatement = false;
    std::vector<int> openStructures;
};
