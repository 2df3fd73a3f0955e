#include "EventWriter.hpp"

#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"

#include <cstdio>
#include <cstring>

namespace db2tool {

namespace {

// A text in double quotes with C escapes, for the readable output.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': result += "\\\""; break;
        case '\\': result += "\\\\"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
                result += buffer;
            } else {
                result += static_cast<char>(c);
            }
        }
    }
    return result + "\"";
}

}  // namespace

std::string describeCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
        return std::string("'") + c + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02x", byte);
    return buffer;
}

// ---- EventWriter ----

EventWriter::EventWriter(std::ostream& out, Format format, const db2::Dialect& dialect)
    : out(out), format(format), dialect(dialect), json(out)
{
}

std::string EventWriter::tokenName(int type) const
{
    if (const char* pseudo = db2::pseudoTokenName(type))
        return pseudo;
    if (type >= 0 && type < dialect.vocabulary.numTokens)
        return dialect.vocabulary.tokenNames[type];
    return "<" + std::to_string(type) + ">";
}

const EventWriter::TokenHead* EventWriter::makeTokenHead(int type)
{
    const auto at = static_cast<std::size_t>(type - kLowestKeptType);
    const bool keptType = type >= kLowestKeptType && type < dialect.vocabulary.numTokens;
    const std::string name = tokenName(type);
    std::string head = "{\"event\":\"token\",\"type\":" + std::to_string(type) + ",\"name\":";
    const std::size_t nameAt = head.size();
    head.resize(nameAt + jsonStringBound(name.size()));
    head.resize(static_cast<std::size_t>(writeJsonString(&head[nameAt], name.data(), name.size()) - head.data()));
    head += ",\"text\":";
    if (!keptType || head.size() > TokenHead::kRoom) {
        otherHead = std::move(head);
        return nullptr;
    }
    if (at >= heads.size())
        heads.resize(at + 1);
    std::memcpy(heads[at].bytes, head.data(), head.size());
    heads[at].size = head.size();
    return &heads[at];
}

void EventWriter::DeliverToken(antlr::RefToken& token)
{
    const int type = token->getType();
    const db2::ScriptToken* scriptToken = db2::exactScriptToken(token);
    const std::size_t offset = scriptToken ? scriptToken->offset : db2::tokenOffset(token);
    if (format == Format::Json) {
        // The lexer's tokens are read in place; getText() would copy.
        std::string copied;
        const std::string_view text = db2::tokenText(token, copied);
        const TokenHead* head = tokenHead(type);
        const std::size_t headRoom = head ? TokenHead::kRoom : otherHead.size();
        char* line = json.reserve(headRoom + jsonStringBound(text.size()) + 3 * kIntegerBound + 32);
        if (head) {
            // The whole block: a copy of known size, of which the head's bytes stay.
            std::memcpy(line, head->bytes, TokenHead::kRoom);
            line += head->size;
        } else {
            std::memcpy(line, otherHead.data(), otherHead.size());
            line += otherHead.size();
        }
        line = writeJsonString(line, text.data(), text.size());
        const int tokenLine = scriptToken ? scriptToken->lineInPlace() : token->getLine();
        const int tokenColumn = scriptToken ? scriptToken->columnInPlace() : token->getColumn();
        line = writeInteger(writeLiteral(line, ",\"line\":"), tokenLine);
        line = writeInteger(writeLiteral(line, ",\"column\":"), tokenColumn);
        line = writeInteger(writeLiteral(line, ",\"offset\":"), static_cast<long long>(offset));
        json.wrote(writeLiteral(line, "}\n"));
        json.lineDone();
        if (type == antlr::Token::EOF_TYPE)
            json.flush();
    } else {
        out << "token " << token->getLine() << ':' << token->getColumn() << " @" << offset << ' '
            << tokenName(type) << " (" << type << ") " << quoted(token->getText()) << '\n';
    }
}

void EventWriter::Error(const std::string& text)
{
    ++errors;
    if (format == Format::Json)
        JsonLine(json).text("event", "error").text("message", text).end();
    else
        out << "error " << quoted(text) << '\n';
}

void EventWriter::Error(int line, int column, const std::string& message)
{
    ++errors;
    if (format == Format::Json)
        JsonLine(json).text("event", "error").number("line", line).number("column", column)
            .text("message", message).end();
    else
        out << "error " << line << ':' << column << ' ' << quoted(message) << '\n';
}

void EventWriter::Error(int line, int column, const char& character)
{
    ++errors;
    const int code = static_cast<unsigned char>(character);
    if (format == Format::Json)
        JsonLine(json).text("event", "invalid_char").number("line", line).number("column", column)
            .number("code", code).end();
    else
        out << "invalid_char " << line << ':' << column << ' ' << describeCharacter(character) << '\n';
}

void EventWriter::DeliverSuggestion(const std::string& text, bool first)
{
    if (format == Format::Json) {
        char* line = json.reserve(64 + jsonStringBound(text.size()));
        line = writeJsonString(writeLiteral(line, "{\"event\":\"suggestion\",\"text\":"), text.data(), text.size());
        json.wrote(first ? writeLiteral(line, ",\"first\":true}\n") : writeLiteral(line, ",\"first\":false}\n"));
        json.lineDone();
    } else
        out << "suggestion " << quoted(text) << (first ? " first" : "") << '\n';
}

void EventWriter::ClearSuggestions()
{
    if (format == Format::Json)
        JsonLine(json).text("event", "clear_suggestions").end();
    else
        out << "clear_suggestions\n";
}

void EventWriter::FireBreakdownEvent(long id)
{
    if (format == Format::Json) {
        char* line = json.reserve(48);
        line = writeInteger(writeLiteral(line, "{\"event\":\"breakdown\",\"id\":"), id);
        json.wrote(writeLiteral(line, "}\n"));
        json.lineDone();
    } else
        out << "breakdown " << id << '\n';
}

std::string oneLine(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            result += buffer;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

// ---- ErrorPrinter ----

ErrorPrinter::ErrorPrinter(std::ostream& out, std::string fileName, Format format, int maxErrors)
    : out(out), fileName(std::move(fileName)), format(format), maxErrors(maxErrors), json(out)
{
}

void ErrorPrinter::print(int line, int column, const std::string& message)
{
    ++errors;
    if (maxErrors > 0 && errors > maxErrors) {
        ++leftOut;
        return;
    }
    if (format == Format::Json) {
        JsonLine object(json);
        object.text("event", "error").text("file", fileName);
        if (line > 0)
            object.number("line", line).number("column", column);
        object.text("message", message).end();
        json.flush();  // the tool may write to the same stream between errors
        return;
    }
    out << oneLine(fileName);
    if (line > 0)
        out << ':' << line << ':' << column;
    out << ": error: " << oneLine(message) << '\n';
}

void ErrorPrinter::flushRun()
{
    if (runLength == 0)
        return;
    std::string message = "invalid character " + describeCharacter(runFirst);
    if (runLength > 1)
        message += " and " + std::to_string(runLength - 1) + " more in a row";
    const int column = runColumn - static_cast<int>(runLength - 1) + 1;
    runLength = 0;
    print(runLine, column, message);
}

void ErrorPrinter::Error(const std::string& text)
{
    flushRun();
    print(0, 0, text);
}

void ErrorPrinter::Error(int line, int column, const std::string& message)
{
    flushRun();
    print(line, column, message);
}

void ErrorPrinter::Error(int line, int column, const char& character)
{
    // The lexer counts this column from 0.  The characters it skips one by one are
    // reported one by one; the next one of the same line and column continues a run.
    if (runLength > 0 && line == runLine && column == runColumn + 1) {
        ++runLength;
        runColumn = column;
        return;
    }
    flushRun();
    runLength = 1;
    runLine = line;
    runColumn = column;
    runFirst = character;
}

void ErrorPrinter::finish()
{
    flushRun();
    if (leftOut == 0)
        return;
    if (format == Format::Json) {
        JsonLine(json).text("event", "not_shown").text("file", fileName).number("errors", leftOut)
            .number("max_errors", maxErrors).end();
        json.flush();
    } else {
        out << oneLine(fileName) << ": " << leftOut << (leftOut == 1 ? " more error" : " more errors")
            << " not shown (--max-errors " << maxErrors << ")\n";
    }
    leftOut = 0;
}

// ---- SuggestionRecorder ----

SuggestionRecorder::SuggestionRecorder(const db2::Dialect& dialect) : dialect(dialect) {}

void SuggestionRecorder::DeliverToken(antlr::RefToken& token)
{
    // A group offered before a token of the script was matched says what could have
    // stood there, not what may follow the end.  Pseudo tokens, whitespace, comments
    // and the end of input leave it standing.
    const int type = token->getType();
    if (type > antlr::Token::EOF_TYPE && type != dialect.wsType && type != dialect.slCommentType &&
        type != dialect.mlCommentType)
        suggestions.clear();
}

void SuggestionRecorder::Error(const std::string&) { ++errors; }
void SuggestionRecorder::Error(int, int, const std::string&) { ++errors; }
void SuggestionRecorder::Error(int, int, const char&) { ++errors; }

void SuggestionRecorder::DeliverSuggestion(const std::string& text, bool first)
{
    if (first)
        suggestions.clear();
    suggestions.push_back(text);
}

void SuggestionRecorder::ClearSuggestions()
{
    suggestions.clear();
}

}  // namespace db2tool
