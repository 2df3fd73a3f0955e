#include "StatementSplitter.hpp"

#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"
#include "JsonLine.hpp"
#include "StatementKinds.hpp"

#include <algorithm>

namespace db2tool {

bool StatementSplitter::isSeparatorOrLayout(int type) const
{
    return type == db2::tok::SEMICOLON || type == db2::tok::BATCH_SEPERATOR ||
           type == db2::tok::BATCH_SEPERATOR_EOF || type == antlr::Token::EOF_TYPE ||
           type == dialect.wsType || type == dialect.slCommentType || type == dialect.mlCommentType;
}

void StatementSplitter::DeliverToken(antlr::RefToken& token)
{
    const int type = token->getType();
    switch (type) {
    case db2::STATEMENT_START_TOKEN_TYPE:
        close();
        open = true;
        current = Statement{};
        passwords.reset();
        wordsTaken = 0;
        current.errors = pendingErrors;
        pendingErrors = 0;
        return;
    case db2::STATEMENT_PARSE_END_TOKEN_TYPE:
    case db2::BATCH_END_TOKEN_TYPE:
        close();
        return;
    case db2::PARSER_COMPLETED_TOKEN_TYPE:
        close();
        if (pendingErrors > 0) {
            endOfScript.firstLine = endOfScript.lastLine = endLine;
            endOfScript.startOffset = endOfScript.endOffset = endOffset;
            endOfScript.errors += pendingErrors;
            endOfScript.firstWords = "end of script";
            pendingErrors = 0;
        }
        return;
    case antlr::Token::EOF_TYPE:
        endLine = token->getLine();
        endOffset = db2::tokenOffset(token);
        break;
    default:
        break;
    }
    if (!open || type < 0 || isSeparatorOrLayout(type))
        return;
    // The lexer's tokens are read in place: getText() would copy each one.
    const db2::ScriptToken* scriptToken = db2::exactScriptToken(token);
    std::string copied;
    const std::string_view text = db2::tokenText(token, copied);
    const std::size_t offset = scriptToken ? scriptToken->offset : db2::tokenOffset(token);
    if (!hasToken) {
        hasToken = true;
        current.firstLine = token->getLine();
        current.startOffset = offset;
    }
    current.lastLine = (scriptToken ? scriptToken->lineInPlace() : token->getLine()) +
                       static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    current.endOffset = offset + text.size();
    // Named already: for such a host only where the statement ends moves on.
    if (namesOnly && wordsTaken >= 3)
        return;
    const bool held = passwords.next(type, text);
    if (held && current.heldFrom == std::string::npos)
        current.heldFrom = offset;
    const bool constant = type == db2::tok::LITERAL || type == db2::tok::GRAPHICSTRING || type == db2::tok::HEXADECIMAL;
    if (constant && !held)
        current.constants.emplace_back(offset, text.size());
    if (wordsTaken < 3) {
        current.firstWords += current.firstWords.empty() ? "" : " ";
        if (held || constant)
            current.firstWords += db2::kPasswordMask;
        else if (text.size() > 30)
            current.firstWords.append(text.substr(0, 30)).append("...");
        else
            current.firstWords += text;
        // Nothing after a password is named.
        wordsTaken = held ? 3 : wordsTaken + 1;
    }
}

std::vector<Statement> StatementSplitter::statementsAndEnd() const
{
    std::vector<Statement> all = finished;
    if (endOfScript.errors > 0)
        all.push_back(endOfScript);
    return all;
}

void StatementSplitter::close()
{
    // The next statement starts afresh at its start token: this one moves to the list.
    if (open && hasToken)
        finished.push_back(std::move(current));
    else if (open)
        pendingErrors += current.errors;
    open = false;
    hasToken = false;
}

void StatementSplitter::countError()
{
    ++totalErrors;
    if (open)
        ++current.errors;
    else
        ++pendingErrors;
}

void StatementSplitter::Error(const std::string&) { countError(); }
void StatementSplitter::Error(int, int, const std::string&) { countError(); }
void StatementSplitter::Error(int, int, const char&) { countError(); }

void StatementSplitter::FireBreakdownEvent(long id)
{
    if (open)
        current.kinds.push_back(id);
}

std::string statementName(const Statement& statement)
{
    std::string text;
    std::vector<const StatementKind*> named;
    for (long id : statement.kinds) {
        const StatementKind* kind = findStatementKind(id);
        if (!kind || !kind->isStatement || std::find(named.begin(), named.end(), kind) != named.end())
            continue;
        named.push_back(kind);
        text += text.empty() ? "" : ", ";
        text += kind->name;
    }
    return text.empty() ? statement.firstWords : text;
}

std::string shownText(std::string_view script, const Statement& statement, std::size_t from, std::size_t to)
{
    to = std::min(to, script.size());
    std::string shown;
    std::size_t at = from;
    for (const auto& [offset, length] : statement.constants) {
        if (offset + length <= at)
            continue;
        if (offset >= to || offset >= statement.heldFrom)
            break;
        shown.append(script.substr(at, offset - at));
        shown += db2::kPasswordMask;
        at = offset + length;
    }
    if (at >= to)
        return shown;
    if (statement.heldFrom < to) {
        if (statement.heldFrom > at)
            shown.append(script.substr(at, statement.heldFrom - at));
        return shown + db2::kPasswordMask;
    }
    return shown.append(script.substr(at, to - at));
}

void writeStatementsText(std::ostream& out, const std::vector<Statement>& statements)
{
    for (const Statement& statement : statements) {
        std::string lines = std::to_string(statement.firstLine);
        if (statement.lastLine != statement.firstLine)
            lines += "-" + std::to_string(statement.lastLine);
        out << "lines " << lines << ": " << statementName(statement);
        if (statement.errors > 0)
            out << " (" << statement.errors << (statement.errors == 1 ? " error)" : " errors)");
        out << '\n';
    }
}

void writeStatementsJson(std::ostream& out, const std::vector<Statement>& statements, const std::string& fileName)
{
    JsonLines lines(out);
    for (const Statement& statement : statements) {
        JsonLine object(lines);
        if (!fileName.empty())
            object.text("file", fileName);
        object.number("first_line", statement.firstLine)
            .number("last_line", statement.lastLine)
            .number("start_offset", static_cast<long long>(statement.startOffset))
            .number("end_offset", static_cast<long long>(statement.endOffset))
            .numbers("kinds", statement.kinds)
            .number("errors", statement.errors)
            .end();
    }
}

}  // namespace db2tool
