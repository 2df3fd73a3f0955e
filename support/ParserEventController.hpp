#pragma once
// The event hub: every token, error, breakdown event and suggestion of a parse goes
// through one of these operations.  The base class hands each event to the host's
// callback objects registered through the accessors below; a host stops a parse by
// answering E_ABORT from any of them, which raises CancelParsersException.  The event
// operations are virtual so that the command-line tool and the tests can observe the
// events in their own way instead.

#include <antlr/Token.hpp>

#include <string>
#include <vector>

namespace vxutils {
class PositionMap;
}

// The host's callback interfaces (VxDB2Parsers.h).  This header names them only, so that
// a program that observes parses by deriving from the hub sees none of the COM
// platform's macros (TRUE, S_OK, interface, ...).
struct IVxTokenProcessor;
struct IVxTokenFilter;
struct IVxStateListener;
struct IVxStateFilter;
struct IVxErrorListener;
struct IVxBreakdownProcessor;
struct IVxSuggestionProcessor;

namespace vxsupport {
class TokenDescriptor;
class BreakdownEvent;
}

class ParserEventController {
public:
    ParserEventController() = default;
    virtual ~ParserEventController();
    ParserEventController(const ParserEventController&) = delete;
    ParserEventController& operator=(const ParserEventController&) = delete;

    // ---- Events of a parse ----

    // A token of the script (hidden ones included) or a pseudo token, in input order.
    virtual void DeliverToken(antlr::RefToken& token);
    // A failure that has no position.  Without an error listener it is dropped: the
    // text may be a whole script, passwords included.
    virtual void Error(const std::string& text);
    // A syntax error: line from 1, column as the parser passes it (from 1).
    virtual void Error(int line, int column, const std::string& message);
    // A character that starts no token: line from 1, column counted from 0.
    virtual void Error(int line, int column, const char& character);
    virtual void DeliverSuggestion(const std::string& text, bool first);
    virtual void ClearSuggestions();
    virtual void FireBreakdownEvent(long id);

    // ---- The host's callbacks ----
    // Each Set takes a reference to the new object (null clears) and releases the one
    // it replaces; each Get hands out a new reference (or null).  E_POINTER for a null
    // out-pointer, otherwise S_OK.

    long GetTokenProcessor(IVxTokenProcessor** value) const;
    long SetTokenProcessor(IVxTokenProcessor* value);
    long GetTokenFilter(IVxTokenFilter** value) const;
    long SetTokenFilter(IVxTokenFilter* value);
    long GetStateListener(IVxStateListener** value) const;
    long SetStateListener(IVxStateListener* value);
    long GetStateFilter(IVxStateFilter** value) const;
    long SetStateFilter(IVxStateFilter* value);
    long GetErrorListener(IVxErrorListener** value) const;
    long SetErrorListener(IVxErrorListener* value);
    long GetBreakdownProcessor(IVxBreakdownProcessor** value) const;
    long SetBreakdownProcessor(IVxBreakdownProcessor* value);
    long GetSuggestionProcessor(IVxSuggestionProcessor** value) const;
    long SetSuggestionProcessor(IVxSuggestionProcessor* value);

    // Where the bytes of the text being parsed stand in the host's UTF-16 text, for the
    // positions, lengths and columns handed to it; null (the default) when they are the
    // same.  The map must outlive the parse; the parser object sets it for one parse.
    void SetPositionMap(const vxutils::PositionMap* positions);

private:
    class TokenCall;
    void deliverTokenInFull(IVxTokenProcessor* processor, antlr::RefToken& token);
    void offerSuggestion(const std::string& text, bool first);
    void reportError(const std::string& text);
    int unitColumn(int line, int column) const;
    void releaseReplacedProcessors();

    // Each holds one reference, taken by its Set and released by the next Set or the
    // destructor.
    IVxTokenProcessor* m_tokenProcessor = nullptr;
    IVxTokenFilter* m_tokenFilter = nullptr;
    IVxStateListener* m_stateListener = nullptr;
    IVxStateFilter* m_stateFilter = nullptr;
    IVxErrorListener* m_errorListener = nullptr;
    IVxBreakdownProcessor* m_breakdownProcessor = nullptr;
    IVxSuggestionProcessor* m_suggestionProcessor = nullptr;
    const vxutils::PositionMap* m_positions = nullptr;
    // No token filter and no positions to map: a token of the lexer goes to the
    // processor with its fields as they are.
    bool m_tokensAsTheyAre = true;
    void updateTokensAsTheyAre();
    // A token's call takes no reference to the processor: one replaced while calls to
    // token processors run is kept here and let go when the outermost of them ends.
    int m_tokenCalls = 0;
    std::vector<IVxTokenProcessor*> m_replacedProcessors;
    // The descriptor handed to the token processor last, for the next token when the
    // host kept no reference to it; the same for breakdown events.
    vxsupport::TokenDescriptor* m_keptDescriptor = nullptr;
    vxsupport::BreakdownEvent* m_keptBreakdown = nullptr;
};
