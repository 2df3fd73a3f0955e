#include "RecordingHub.hpp"

#include "PseudoTokens.hpp"

#include <sstream>

namespace {

const char* shortPseudoName(int type)
{
    switch (type) {
    case db2::PARSER_COMPLETED_TOKEN_TYPE: return "[COMPLETED]";
    case db2::STATEMENT_START_TOKEN_TYPE: return "[START]";
    case db2::STATEMENT_PARSE_END_TOKEN_TYPE: return "[END]";
    case db2::PAREN_GROUP_BEGIN_TOKEN_TYPE: return "[GROUP_BEGIN]";
    case db2::PAREN_GROUP_END_TOKEN_TYPE: return "[GROUP_END]";
    case db2::LIST_BEGIN_TOKEN_TYPE: return "[LIST_BEGIN]";
    case db2::LIST_END_TOKEN_TYPE: return "[LIST_END]";
    case db2::BLOCK_BEGIN_TOKEN_TYPE: return "[BLOCK_BEGIN]";
    case db2::BLOCK_END_TOKEN_TYPE: return "[BLOCK_END]";
    case db2::BATCH_END_TOKEN_TYPE: return "[BATCH_END]";
    default: return nullptr;
    }
}

}  // namespace

std::string RecordingHub::renderToken(const antlr::RefToken& token) const
{
    const int type = token->getType();
    std::string text;
    if (const char* pseudo = shortPseudoName(type)) {
        // Pseudo tokens of the later dialects carry texts; type 0 is the only one whose
        // type is also a real table index, so it is never mistaken for a token.
        text = pseudo;
        if (!token->getText().empty())
            text += "'" + token->getText() + "'";
    } else {
        const bool known = type >= 0 && type < dialect.vocabulary.numTokens;
        text = (known ? std::string(dialect.vocabulary.tokenNames[type]) : "<" + std::to_string(type) + ">") +
               "'" + token->getText() + "'";
    }
    if (withPositions)
        text += "@" + std::to_string(token->getLine()) + ":" + std::to_string(token->getColumn());
    return text;
}

void RecordingHub::DeliverToken(antlr::RefToken& token)
{
    tokens.push_back(token);
    events.push_back(renderToken(token));
}

void RecordingHub::Error(const std::string& text)
{
    events.push_back("error " + text);
}

void RecordingHub::Error(int line, int column, const std::string& message)
{
    events.push_back("error " + std::to_string(line) + ":" + std::to_string(column) + " " + message);
}

void RecordingHub::Error(int line, int column, const char& character)
{
    events.push_back("invalid " + std::to_string(line) + ":" + std::to_string(column) + " " +
                     std::string(1, character));
}

void RecordingHub::DeliverSuggestion(const std::string& text, bool first)
{
    if (first || events.empty() || events.back().compare(0, 2, "S[") != 0) {
        events.push_back("S[" + text + "]");
        return;
    }
    std::string& group = events.back();
    group.insert(group.size() - 1, "|" + text);
}

void RecordingHub::ClearSuggestions()
{
    events.push_back("C");
}

void RecordingHub::FireBreakdownEvent(long id)
{
    events.push_back("B" + std::to_string(id));
}

std::vector<std::string> parseEvents(const db2::Dialect& dialect, const std::string& script,
                                     const std::string& batchSeparator, bool withPositions)
{
    RecordingHub hub(dialect, withPositions);
    std::istringstream input(script);
    dialect.parse(input, hub, batchSeparator);
    return hub.events;
}

std::vector<std::string> lexEvents(const db2::Dialect& dialect, const std::string& script,
                                   const std::string& batchSeparator, bool withPositions)
{
    RecordingHub hub(dialect, withPositions);
    std::istringstream input(script);
    dialect.lex(input, hub, batchSeparator, [&hub](antlr::RefToken& token) { hub.DeliverToken(token); });
    return hub.events;
}

const std::vector<const db2::Dialect*>& allDialects()
{
    static const std::vector<const db2::Dialect*> dialects{&db2::db26Dialect, &db2::db271Dialect,
                                                           &db2::db272Dialect, &db2::db28Dialect};
    return dialects;
}

std::string joinEvents(const std::vector<std::string>& events)
{
    std::string out;
    for (const std::string& event : events)
        out += "  " + event + "\n";
    return out;
}
