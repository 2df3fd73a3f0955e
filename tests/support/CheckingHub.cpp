#include "CheckingHub.hpp"

#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"

#include <algorithm>

CheckingHub::CheckingHub(const std::string& input) : input(input)
{
    // A line ends at LF, CR or CR LF; counting CR and LF alike gives an upper bound.
    lines += static_cast<int>(std::count(input.begin(), input.end(), '\n') +
                              std::count(input.begin(), input.end(), '\r'));
}

void CheckingHub::DeliverToken(antlr::RefToken& token)
{
    const int type = token->getType();
    // A statement that ends at the end of input completes the parse in its own end
    // rule; the script rule then reports the end of input once more, in a statement of
    // its own, and completes again.  Nothing else may follow a completion.
    const bool secondEnd = type == db2::STATEMENT_START_TOKEN_TYPE || type == antlr::Token::EOF_TYPE ||
                           type == db2::PARSER_COMPLETED_TOKEN_TYPE;
    if (completions > 0 && !secondEnd)
        fail("a token of type " + std::to_string(type) + " after the completion");
    lastType = type;
    switch (type) {
    case db2::STATEMENT_START_TOKEN_TYPE:
        if (statementOpen)
            fail("a statement opened inside another");
        statementOpen = true;
        return;
    case db2::STATEMENT_PARSE_END_TOKEN_TYPE:
    case db2::BATCH_END_TOKEN_TYPE:
        endStatement();
        return;
    case db2::PARSER_COMPLETED_TOKEN_TYPE:
        endStatement();
        ++completions;
        return;
    case db2::PAREN_GROUP_BEGIN_TOKEN_TYPE:
    case db2::LIST_BEGIN_TOKEN_TYPE:
    case db2::BLOCK_BEGIN_TOKEN_TYPE:
        openStructure(type);
        return;
    case db2::PAREN_GROUP_END_TOKEN_TYPE:
    case db2::LIST_END_TOKEN_TYPE:
    case db2::BLOCK_END_TOKEN_TYPE:
        closeStructure(type);
        return;
    default:
        break;
    }
    if (type < 0) {
        fail("unknown pseudo token type " + std::to_string(type));
        return;
    }
    if (type == antlr::Token::EOF_TYPE) {
        if (db2::tokenOffset(token) != input.size())
            fail("end of input at offset " + std::to_string(db2::tokenOffset(token)));
        else
            checkPosition(token, input.size());
        return;
    }
    checkText(token);
}

void CheckingHub::checkText(const antlr::RefToken& token)
{
    const std::size_t offset = db2::tokenOffset(token);
    const std::string& text = token->getText();
    if (offset < covered || offset > input.size() || input.compare(offset, text.size(), text) != 0) {
        fail("token '" + text.substr(0, 40) + "' does not stand at offset " + std::to_string(offset));
        return;
    }
    gaps.append(input, covered, offset - covered);
    covered = offset + text.size();
    ++tokens;
    checkPosition(token, offset);
}

// The line and column the lexer gives a token are those of its first character: lines
// end at LF, CR or CR LF, tabs stop every 8 columns, everything else is one column.
void CheckingHub::checkPosition(const antlr::RefToken& token, std::size_t offset)
{
    for (; positionOffset < offset; ++positionOffset) {
        const char c = input[positionOffset];
        if (c == '\n' || (c == '\r' && (positionOffset + 1 == input.size() || input[positionOffset + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c == '\t') {
            column = ((column - 1) / 8 + 1) * 8 + 1;
        } else {
            ++column;
        }
    }
    if (token->getLine() != line || token->getColumn() != column)
        fail("token '" + token->getText().substr(0, 40) + "' at offset " + std::to_string(offset) + " reported at " +
             std::to_string(token->getLine()) + ":" + std::to_string(token->getColumn()) + ", not " +
             std::to_string(line) + ":" + std::to_string(column));
}

// Error recovery skips to the statement's end without closing what the failed rules
// opened, so the nesting is only checked in statements without errors.
void CheckingHub::openStructure(int type)
{
    if (!statementOpen)
        fail("pseudo token " + std::to_string(type) + " outside a statement");
    openStructures.push_back(type);
}

void CheckingHub::closeStructure(int type)
{
    // Each end type is its begin type minus one.
    const int begin = type + 1;
    if (openStructures.empty() || openStructures.back() != begin) {
        if (!errorInStatement)
            fail("pseudo token " + std::to_string(type) + " closes nothing it opened");
        return;
    }
    openStructures.pop_back();
}

void CheckingHub::endStatement()
{
    if (statementOpen && !errorInStatement && !openStructures.empty())
        fail("a statement ended with pseudo token " + std::to_string(openStructures.back()) + " open");
    openStructures.clear();
    statementOpen = false;
    errorInStatement = false;
}

void CheckingHub::Error(const std::string& text)
{
    ++errors;
    errorInStatement = true;
    if (text.empty())
        fail("an error without text");
}

void CheckingHub::Error(int line, int column, const std::string& message)
{
    ++errors;
    errorInStatement = true;
    if (message.empty())
        fail("an error without message");
    if (line < 1 || line > lines || column < 0)
        fail("an error at " + std::to_string(line) + ":" + std::to_string(column) + " in a script of " +
             std::to_string(lines) + " lines: " + message);
}

void CheckingHub::Error(int, int, const char& character)
{
    invalid += character;
}

// What the lexer dropped must be exactly what it reported as invalid, as the
// case-insensitive lexer reads it: letters in lower case, and a byte of code 255
// reading as the end-of-input code and going unreported.
void CheckingHub::finish()
{
    gaps.append(input, std::min(covered, input.size()), std::string::npos);
    gaps.erase(std::remove(gaps.begin(), gaps.end(), '\xff'), gaps.end());
    for (char& c : gaps)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (gaps != invalid)
        fail("dropped bytes differ from reported invalid characters (" + std::to_string(gaps.size()) +
             " dropped, " + std::to_string(invalid.size()) + " reported)");
    if (completions < 1 || completions > 2 || lastType != db2::PARSER_COMPLETED_TOKEN_TYPE)
        fail("the parse ended with " + std::to_string(completions) + " completions, the last event of type " +
             std::to_string(lastType));
}

void CheckingHub::fail(const std::string& what)
{
    if (problem.empty())
        problem = what;
}
