#pragma once
// The event hub: every token, error, breakdown event and suggestion of a parse goes
// through one of these operations.  The base class hands each event to the host's
// callback objects registered through the accessors below; a host stops a parse by
// answering E_ABORT from any of them, which raises CancelParsersException.  The event
// operations are virtual so that the command-line tool and the tests can observe the
// events in their own way instead.

#include "ComPtr.h"
#include "VxDB2Parsers.h"

#include <antlr/Token.hpp>

#include <string>

namespace vxutils {
class PositionMap;
}

class ParserEventController {
public:
    ParserEventController() = default;
    virtual ~ParserEventController() = default;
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

    long GetTokenProcessor(IVxTokenProcessor** value) const { return get(m_tokenProcessor, value); }
    long SetTokenProcessor(IVxTokenProcessor* value) { return set(m_tokenProcessor, value); }
    long GetTokenFilter(IVxTokenFilter** value) const { return get(m_tokenFilter, value); }
    long SetTokenFilter(IVxTokenFilter* value) { return set(m_tokenFilter, value); }
    long GetStateListener(IVxStateListener** value) const { return get(m_stateListener, value); }
    long SetStateListener(IVxStateListener* value) { return set(m_stateListener, value); }
    long GetStateFilter(IVxStateFilter** value) const { return get(m_stateFilter, value); }
    long SetStateFilter(IVxStateFilter* value) { return set(m_stateFilter, value); }
    long GetErrorListener(IVxErrorListener** value) const { return get(m_errorListener, value); }
    long SetErrorListener(IVxErrorListener* value) { return set(m_errorListener, value); }
    long GetBreakdownProcessor(IVxBreakdownProcessor** value) const { return get(m_breakdownProcessor, value); }
    long SetBreakdownProcessor(IVxBreakdownProcessor* value) { return set(m_breakdownProcessor, value); }
    long GetSuggestionProcessor(IVxSuggestionProcessor** value) const { return get(m_suggestionProcessor, value); }
    long SetSuggestionProcessor(IVxSuggestionProcessor* value) { return set(m_suggestionProcessor, value); }

    // Where the bytes of the text being parsed stand in the host's UTF-16 text, for the
    // positions, lengths and columns handed to it; null (the default) when they are the
    // same.  The map must outlive the parse; the parser object sets it for one parse.
    void SetPositionMap(const vxutils::PositionMap* positions) { m_positions = positions; }

private:
    template <class T>
    static long get(const vxcom::ComPtr<T>& held, T** value)
    {
        if (!value)
            return E_POINTER;
        *value = held.get();
        if (*value)
            (*value)->AddRef();
        return S_OK;
    }
    template <class T>
    static long set(vxcom::ComPtr<T>& held, T* value)
    {
        held = vxcom::ComPtr<T>(value);
        return S_OK;
    }

    void reportError(const std::string& text);
    int unitColumn(int line, int column) const;

    vxcom::ComPtr<IVxTokenProcessor> m_tokenProcessor;
    vxcom::ComPtr<IVxTokenFilter> m_tokenFilter;
    vxcom::ComPtr<IVxStateListener> m_stateListener;
    vxcom::ComPtr<IVxStateFilter> m_stateFilter;
    vxcom::ComPtr<IVxErrorListener> m_errorListener;
    vxcom::ComPtr<IVxBreakdownProcessor> m_breakdownProcessor;
    vxcom::ComPtr<IVxSuggestionProcessor> m_suggestionProcessor;
    const vxutils::PositionMap* m_positions = nullptr;
};
