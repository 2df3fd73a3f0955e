#pragma once
// The event hub: every token, error, breakdown event and suggestion of a parse goes
// through one of these operations.  They are virtual so that a host, the command-line
// tool and the tests can each observe the events in their own way; the base class
// drops them all.

#include <antlr/Token.hpp>

#include <string>

class ParserEventController {
public:
    ParserEventController() = default;
    virtual ~ParserEventController() = default;
    ParserEventController(const ParserEventController&) = delete;
    ParserEventController& operator=(const ParserEventController&) = delete;

    // A token of the script (hidden ones included) or a pseudo token, in input order.
    virtual void DeliverToken(antlr::RefToken& token);
    // A failure that has no position.
    virtual void Error(const std::string& text);
    // A syntax error: line from 1, column as the parser passes it.
    virtual void Error(int line, int column, const std::string& message);
    // A character that starts no token: line from 1, column counted from 0.
    virtual void Error(int line, int column, const char& character);
    virtual void DeliverSuggestion(const std::string& text, bool first);
    virtual void ClearSuggestions();
    virtual void FireBreakdownEvent(long id);
};
