#include "ParserEventController.hpp"

#include "CancelParsersException.hpp"
#include "ComPtr.h"
#include "EventObjects.hpp"
#include "VxDB2Parsers.h"
#include "ScriptToken.hpp"
#include "vxutils/WideText.hpp"

#include <cstdio>
#include <initializer_list>
#include <new>
#include <typeinfo>

using vxcom::ComPtr;
using vxutils::WideText;

namespace {

// A host stops the parse by answering E_ABORT; any other failure of a callback is its
// own business and the parse goes on.
void stopOnAbort(HRESULT hr)
{
    if (hr == E_ABORT)
        throw CancelParsersException();
}

std::string positioned(int line, int column, const std::string& message)
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

template <class T>
long getCallback(T* held, T** value)
{
    if (!value)
        return E_POINTER;
    *value = held;
    if (held)
        held->AddRef();
    return S_OK;
}

// The new object is taken before the old one is let go, so that setting the same
// object again keeps it alive.
template <class T>
long setCallback(T*& held, T* value)
{
    if (value)
        value->AddRef();
    T* old = held;
    held = value;
    if (old)
        old->Release();
    return S_OK;
}

std::string describeCharacter(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", code);
        return hex;
    }
    return std::string("'") + c + "'";
}

}  // namespace

ParserEventController::~ParserEventController()
{
    for (IUnknown* held : std::initializer_list<IUnknown*>{m_tokenProcessor, m_tokenFilter, m_stateListener,
                                                           m_stateFilter, m_errorListener, m_breakdownProcessor,
                                                           m_suggestionProcessor})
        if (held)
            held->Release();
    releaseReplacedProcessors();
    vxsupport::ReleaseKept(m_keptDescriptor);
    vxsupport::ReleaseKept(m_keptBreakdown);
}

#define DB2_CALLBACK_ACCESSORS(Name, Type, member)                                                           \
    long ParserEventController::Get##Name(Type** value) const { return getCallback(member, value); }        \
    long ParserEventController::Set##Name(Type* value) { return setCallback(member, value); }

long ParserEventController::GetTokenProcessor(IVxTokenProcessor** value) const
{
    return getCallback(m_tokenProcessor, value);
}

long ParserEventController::SetTokenProcessor(IVxTokenProcessor* value)
{
    if (m_tokenCalls == 0 || !m_tokenProcessor || value == m_tokenProcessor)
        return setCallback(m_tokenProcessor, value);
    // The processor replaced may be the one whose call runs now.
    try {
        m_replacedProcessors.push_back(m_tokenProcessor);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (value)
        value->AddRef();
    m_tokenProcessor = value;
    return S_OK;
}

void ParserEventController::releaseReplacedProcessors()
{
    std::vector<IVxTokenProcessor*> replaced;
    replaced.swap(m_replacedProcessors);
    for (IVxTokenProcessor* processor : replaced)
        processor->Release();
}
long ParserEventController::GetTokenFilter(IVxTokenFilter** value) const
{
    return getCallback(m_tokenFilter, value);
}

long ParserEventController::SetTokenFilter(IVxTokenFilter* value)
{
    const long result = setCallback(m_tokenFilter, value);
    updateTokensAsTheyAre();
    return result;
}

void ParserEventController::SetPositionMap(const vxutils::PositionMap* positions)
{
    m_positions = positions;
    updateTokensAsTheyAre();
}

void ParserEventController::updateTokensAsTheyAre()
{
    m_tokensAsTheyAre = !m_tokenFilter && (!m_positions || m_positions->empty());
}

DB2_CALLBACK_ACCESSORS(StateListener, IVxStateListener, m_stateListener)
DB2_CALLBACK_ACCESSORS(StateFilter, IVxStateFilter, m_stateFilter)
DB2_CALLBACK_ACCESSORS(ErrorListener, IVxErrorListener, m_errorListener)
DB2_CALLBACK_ACCESSORS(BreakdownProcessor, IVxBreakdownProcessor, m_breakdownProcessor)
DB2_CALLBACK_ACCESSORS(SuggestionProcessor, IVxSuggestionProcessor, m_suggestionProcessor)
#undef DB2_CALLBACK_ACCESSORS

// Each callback is held by a local reference while it runs, so that a host which
// replaces its callbacks from inside one does not pull the object from under the call.
// The token processor, called for every token, is instead kept by the hub until the
// calls end (SetTokenProcessor), which spares two calls into the host per token.

// Counts the calls to token processors that run, and lets the processors replaced
// meanwhile go when the outermost ends.
class ParserEventController::TokenCall {
public:
    explicit TokenCall(ParserEventController& hub) : m_hub(hub) { ++hub.m_tokenCalls; }
    TokenCall(const TokenCall&) = delete;
    TokenCall& operator=(const TokenCall&) = delete;
    ~TokenCall()
    {
        if (--m_hub.m_tokenCalls == 0 && !m_hub.m_replacedProcessors.empty())
            m_hub.releaseReplacedProcessors();
    }

private:
    ParserEventController& m_hub;
};

void ParserEventController::DeliverToken(antlr::RefToken& token)
{
    IVxTokenProcessor* const processor = m_tokenProcessor;
    if (!processor)
        return;
    // Nearly every token: one of the lexer's, no filter to ask, byte offsets that are
    // the host's own positions, no token's call running, and the last descriptor let
    // go by the host.  Its fields go to that descriptor as they are.
    // The lexer's tokens are told by the address of their type's information alone
    // (a token whose information sits elsewhere takes the full path all the same).
    const antlr::Token* const plain = token.get();
    vxsupport::TokenDescriptor* const descriptor = m_keptDescriptor;
    if (!plain || &typeid(*plain) != &typeid(db2::ScriptToken) || !m_tokensAsTheyAre || m_tokenCalls != 0 ||
        !descriptor || !descriptor->soleReference()) {
        deliverTokenInFull(processor, token);
        return;
    }
    const auto* const scriptToken = static_cast<const db2::ScriptToken*>(plain);
    // The type first, before the fields are read: the call need not keep them.
    const long type = scriptToken->antlr::Token::getType();
    const std::string_view text = scriptToken->textInPlace();
    descriptor->fill(scriptToken->lineInPlace(), scriptToken->columnInPlace(), static_cast<long>(scriptToken->offset),
                     static_cast<long>(text.size()), type, text);
    const TokenCall call(*this);
    stopOnAbort(processor->ProcessToken(descriptor));
}

void ParserEventController::deliverTokenInFull(IVxTokenProcessor* processor, antlr::RefToken& token)
{
    // The kept descriptor is the hub's only while no token's call runs: the tokens of a
    // parse inside such a call (on this object) each go in a descriptor of their own,
    // and the one the call was handed keeps its token.
    struct OwnDescriptor {
        vxsupport::TokenDescriptor* descriptor = nullptr;
        ~OwnDescriptor() { vxsupport::ReleaseKept(descriptor); }
    } own;
    vxsupport::TokenDescriptor*& kept = m_tokenCalls == 0 ? m_keptDescriptor : own.descriptor;
    const TokenCall call(*this);
    const int type = token->getType();
    if (const ComPtr<IVxTokenFilter> filter = m_tokenFilter) {
        vxutils::WideString typeText = WideText::FromAnsi(std::to_string(type));
        vxutils::WideString noState;
        VARIANT_BOOL valid = VARIANT_TRUE;
        // The interface declares its texts as unsigned short*: the same UTF-16 units,
        // but a type of its own where wchar_t is one.
        const HRESULT hr = filter->IsTokenValid(reinterpret_cast<unsigned short*>(typeText.data()),
                                                reinterpret_cast<unsigned short*>(noState.data()), &valid);
        stopOnAbort(hr);
        if (SUCCEEDED(hr) && valid == VARIANT_FALSE)
            return;
    }
    const db2::ScriptToken* scriptToken = db2::exactScriptToken(token);
    const long line = scriptToken ? scriptToken->lineInPlace() : token->getLine();
    long column = scriptToken ? scriptToken->columnInPlace() : token->getColumn();
    // The descriptor copies the text, read from the lexer's tokens in place; it is
    // converted for the host only when the host asks for it.
    std::string copied;
    const std::string_view text = db2::tokenText(token, copied);
    const std::size_t offset = scriptToken ? scriptToken->offset : db2::tokenOffset(token);
    long position = static_cast<long>(offset);
    long length = static_cast<long>(text.size());
    if (m_positions && !m_positions->empty()) {
        position = m_positions->unitOffset(offset);
        column = m_positions->unitColumn(line, column);
        // A pseudo token's name stands for no text of the script.
        if (type > 0)
            length = m_positions->unitOffset(offset + text.size()) - position;
    }
    stopOnAbort(vxsupport::ProcessToken(processor, kept, line, column, position, length, type, text));
}

int ParserEventController::unitColumn(int line, int column) const
{
    return m_positions ? static_cast<int>(m_positions->unitColumn(line, column)) : column;
}

void ParserEventController::reportError(const std::string& text)
{
    const ComPtr<IVxErrorListener> listener(m_errorListener);
    if (!listener)
        return;
    vxutils::WideString wide = WideText::FromAnsi(text);
    stopOnAbort(listener->OnError(wide.data()));
}

void ParserEventController::Error(const std::string& text)
{
    reportError(text);
}

void ParserEventController::Error(int line, int column, const std::string& message)
{
    reportError(positioned(line, unitColumn(line, column), message));
}

void ParserEventController::Error(int line, int column, const char& character)
{
    // The lexer counts this column from 0; every text a host reads counts from 1.
    reportError(positioned(line, unitColumn(line, column + 1), "invalid character " + describeCharacter(character)));
}

void ParserEventController::DeliverSuggestion(const std::string& text, bool first)
{
    // Asked before anything is set up: most hosts take no suggestions, and a parse
    // offers nearly one per token.
    if (m_suggestionProcessor)
        offerSuggestion(text, first);
}

void ParserEventController::offerSuggestion(const std::string& text, bool first)
{
    const ComPtr<IVxSuggestionProcessor> processor(m_suggestionProcessor);
    if (first)
        stopOnAbort(processor->ResetSuggestions());
    const auto suggestion = ComPtr<IVxSuggestion>::attach(vxsupport::NewSuggestion(WideText::FromAnsi(text)));
    stopOnAbort(processor->OnSuggestion(suggestion.get()));
}

void ParserEventController::ClearSuggestions()
{
    if (const ComPtr<IVxSuggestionProcessor> processor = m_suggestionProcessor)
        stopOnAbort(processor->ResetSuggestions());
}

void ParserEventController::FireBreakdownEvent(long id)
{
    const ComPtr<IVxBreakdownProcessor> processor(m_breakdownProcessor);
    if (!processor)
        return;
    stopOnAbort(vxsupport::ProcessBreakdown(processor.get(), m_keptBreakdown, id));
}
