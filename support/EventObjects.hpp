#pragma once
// The data objects the event hub hands to a host's callbacks: one token, one breakdown
// event, one suggestion.  Each is a small reference-counted COM object that owns copies
// of its values, so a host may keep it after the callback returns.
//
// The token's descriptor is declared here, not hidden in the source file, because the
// hub fills one for every token of a parse: the fill and the call into the host are
// inlined where the hub reads the token.

#include "SingleInterface.h"
#include "VxDB2Parsers.h"
#include "vxutils/WideText.hpp"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace vxsupport {

// IUnknown for an object with one interface.  The count is atomic because a host may
// hand these objects on to other threads.
template <class Interface, const IID& interfaceId>
class DataObject : public Interface {
public:
    virtual ~DataObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return vxcom::querySingleInterface(static_cast<Interface*>(this), interfaceId, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refCount; }
    // True when the caller's reference is the only one: no other thread can then take
    // one, and the object may be changed without a race.
    bool soleReference() const { return m_refCount.load(std::memory_order_acquire) == 1; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    std::atomic<ULONG> m_refCount{1};
};

// One token as a host sees it.  A token's text is kept as the lexer read it (8-bit)
// and converted when a host first asks for it: most hosts never ask for most tokens'
// texts, and converting costs a heap block per token.
//
// While the host's call runs, the token lives, and a short text is read where the token
// holds it.  A host that keeps the descriptor past the call takes a reference first
// (AddRef, or QueryInterface), and the text is copied into the descriptor then: a
// descriptor the host holds always owns its text.
class TokenDescriptor final : public DataObject<IVxTokenDescriptor, IID_IVxTokenDescriptor> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        if (m_textInPlace) {
            if (m_textSize > 0)
                std::memcpy(m_short, m_textData, m_textSize);
            m_textData = m_short;
            m_textInPlace = false;
        }
        return DataObject::AddRef();
    }

    // Holds one reference, the caller's.  Raises std::bad_alloc.
    static TokenDescriptor* make(long line, long column, long position, long length, long type,
                                 std::string_view text);

    // Makes it the descriptor of another token, as if made anew (a longer text's block
    // is kept for the next texts).  Only while the caller holds the sole reference, and
    // `text` must stay as it is until the descriptor is handed to a host and that call
    // ends.
    void fill(long line, long column, long position, long length, long type, std::string_view text)
    {
        m_line = line;
        m_column = column;
        m_position = position;
        m_length = length;
        m_type = type;
        m_textInPlace = text.size() <= kShort;
        if (m_textInPlace)
            m_textData = text.data();
        else
            keepLong(text);
        m_textSize = text.size();
        m_wide.reset();
    }

    // A host receives a descriptor for every token and usually releases it before the
    // next: freed blocks are kept for the next descriptors.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    HRESULT STDMETHODCALLTYPE GetLine(long* pVal) override;
    HRESULT STDMETHODCALLTYPE GetColumn(long* pVal) override;
    HRESULT STDMETHODCALLTYPE GetPosition(long* pVal) override;
    HRESULT STDMETHODCALLTYPE GetLength(long* pVal) override;
    HRESULT STDMETHODCALLTYPE GetType(long* pVal) override;
    HRESULT STDMETHODCALLTYPE GetValue(LPWSTR* pVal) override;
    HRESULT STDMETHODCALLTYPE SetColumn(long newVal) override;
    HRESULT STDMETHODCALLTYPE SetLength(long newVal) override;
    HRESULT STDMETHODCALLTYPE SetLine(long newVal) override;
    HRESULT STDMETHODCALLTYPE SetPosition(long newVal) override;
    HRESULT STDMETHODCALLTYPE SetType(long newVal) override;
    HRESULT STDMETHODCALLTYPE SetValue(LPWSTR newVal) override;

    // Texts up to this many bytes are read in place during the call, and copied into
    // the object itself when it is kept; longer ones are copied into a block of its own.
    static constexpr std::size_t kShort = 32;

private:
    TokenDescriptor() = default;
    vxutils::WideString& value();
    // A text longer than kShort, copied into a block kept for the next longer texts.
    void keepLong(std::string_view text);

    long m_line = 0;
    long m_column = 0;
    long m_position = 0;
    long m_length = 0;
    long m_type = 0;
    // The text as the lexer read it.
    char m_short[kShort];
    std::unique_ptr<char[]> m_long;
    std::size_t m_longRoom = 0;
    const char* m_textData = m_short;
    std::size_t m_textSize = 0;
    bool m_textInPlace = false;  // m_textData is the token's own, until AddRef copies it
    std::optional<vxutils::WideString> m_wide;  // the text for the host, once asked for
};

// A host usually lets a token's descriptor go before the next token comes: the one
// handed out last is then filled with the next token's fields instead of a new one
// being made, which spares an allocation and two atomic operations per token.  `kept`
// is where a hub keeps that descriptor (holding one reference, released by
// ReleaseKept).  A hub hands it to no other call while the host's call runs.
//
// Hands the processor a descriptor holding the token: the kept one when the host let
// it go, a new one otherwise, kept in turn.  Returns the processor's answer.
inline HRESULT ProcessToken(IVxTokenProcessor* processor, TokenDescriptor*& kept, long line, long column,
                            long position, long length, long type, std::string_view text)
{
    if (kept && kept->soleReference()) {
        kept->fill(line, column, position, length, type, text);
    } else {
        // The host kept the last one (or this is the first): a new one, and the kept
        // one's reference let go.
        TokenDescriptor* const made = TokenDescriptor::make(line, column, position, length, type, text);
        if (kept)
            kept->Release();
        kept = made;
    }
    return processor->ProcessToken(kept);
}

inline void ReleaseKept(TokenDescriptor*& kept)
{
    if (kept)
        kept->Release();
    kept = nullptr;
}

// The same for breakdown events: the kept event is given the next id when the host let
// it go.
class BreakdownEvent;
HRESULT ProcessBreakdown(IVxBreakdownProcessor* processor, BreakdownEvent*& kept, long id);
void ReleaseKept(BreakdownEvent*& kept);

IVxSuggestion* NewSuggestion(vxutils::WideString text);

}  // namespace vxsupport
