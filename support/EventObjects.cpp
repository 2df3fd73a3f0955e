#include "EventObjects.hpp"

#include "SingleInterface.h"
#include "vxutils/BlockPool.hpp"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace vxsupport {

namespace {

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

HRESULT getLong(long value, long* out)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

HRESULT getText(const vxutils::WideString& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = text.toTaskMem();
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT setText(vxutils::WideString& text, LPCWSTR value)
{
    if (!value)
        return E_POINTER;
    const std::size_t length = vxutils::WideText::Length(value);
    text = vxutils::WideString(std::vector<WCHAR>(value, value + length));
    return S_OK;
}

class TokenDescriptor : public DataObject<IVxTokenDescriptor, IID_IVxTokenDescriptor> {
public:
    explicit TokenDescriptor(const TokenFields& fields)
        : m_line(fields.line), m_column(fields.column), m_position(fields.position), m_length(fields.length),
          m_type(fields.type)
    {
        keepText(fields.text);
    }

    // Makes it the descriptor of another token, as if made anew (its text's buffer is
    // kept for the next texts).
    void assign(const TokenFields& fields)
    {
        // Field by field: the caller has just stored them one by one, and a wider load
        // of two at once would wait until those stores reach the cache.
        m_line = fields.line;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_column = fields.column;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_position = fields.position;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_length = fields.length;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        m_type = fields.type;
        keepText(fields.text);
        m_wide.reset();
    }

    // A host receives a descriptor for every token and usually releases it before the
    // next: freed blocks are kept for the next descriptors.
    static void* operator new(std::size_t size)
    {
        return vxutils::BlockPool<TokenDescriptor, sizeof(TokenDescriptor), 64>::take(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        vxutils::BlockPool<TokenDescriptor, sizeof(TokenDescriptor), 64>::give(block, size);
    }

    HRESULT STDMETHODCALLTYPE GetLine(long* pVal) override { return getLong(m_line, pVal); }
    HRESULT STDMETHODCALLTYPE GetColumn(long* pVal) override { return getLong(m_column, pVal); }
    HRESULT STDMETHODCALLTYPE GetPosition(long* pVal) override { return getLong(m_position, pVal); }
    HRESULT STDMETHODCALLTYPE GetLength(long* pVal) override { return getLong(m_length, pVal); }
    HRESULT STDMETHODCALLTYPE GetType(long* pVal) override { return getLong(m_type, pVal); }
    HRESULT STDMETHODCALLTYPE GetValue(LPWSTR* pVal) override { return getText(value(), pVal); }
    HRESULT STDMETHODCALLTYPE SetColumn(long newVal) override { m_column = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetLength(long newVal) override { m_length = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetLine(long newVal) override { m_line = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetPosition(long newVal) override { m_position = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetType(long newVal) override { m_type = newVal; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetValue(LPWSTR newVal) override { return setText(value(), newVal); }

private:
    vxutils::WideString& value()
    {
        if (!m_wide)
            m_wide = vxutils::WideText::FromAnsi(std::string_view(m_textData, m_textSize));
        return *m_wide;
    }

    // A copy in the object up to kShort bytes, in a block of its own beyond, kept for
    // the next longer texts: a string's assignment cost as much as the rest of a token.
    void keepText(std::string_view text)
    {
        char* to = m_short;
        if (text.size() > kShort) {
            if (text.size() > m_longRoom) {
                m_long.reset(new char[text.size()]);
                m_longRoom = text.size();
            }
            to = m_long.get();
        }
        std::memcpy(to, text.data(), text.size());
        m_textData = to;
        m_textSize = text.size();
    }

    long m_line;
    long m_column;
    long m_position;
    long m_length;
    long m_type;
    // The text as the lexer read it.
    static constexpr std::size_t kShort = 32;
    char m_short[kShort];
    std::unique_ptr<char[]> m_long;
    std::size_t m_longRoom = 0;
    const char* m_textData = m_short;
    std::size_t m_textSize = 0;
    std::optional<vxutils::WideString> m_wide;  // the text for the host, once asked for
};

class BreakdownEvent : public DataObject<IVxBreakdownEvent, IID_IVxBreakdownEvent> {
public:
    explicit BreakdownEvent(long id) : m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetEventId(long* id) override { return getLong(m_id, id); }
    HRESULT STDMETHODCALLTYPE SetEventId(long id) override { m_id = id; return S_OK; }

private:
    long m_id;
};

class Suggestion : public DataObject<IVxSuggestion, IID_IVxSuggestion> {
public:
    explicit Suggestion(vxutils::WideString text) : m_text(std::move(text)) {}

    HRESULT STDMETHODCALLTYPE GetSuggestion(LPWSTR* suggestion) override { return getText(m_text, suggestion); }
    HRESULT STDMETHODCALLTYPE PutSuggestion(unsigned short* suggestion) override
    {
        // unsigned short* and LPWSTR hold the same UTF-16 units.
        return setText(m_text, reinterpret_cast<LPCWSTR>(suggestion));
    }

private:
    vxutils::WideString m_text;
};

}  // namespace

IVxTokenDescriptor* NewTokenDescriptor(const TokenFields& fields) { return new TokenDescriptor(fields); }
IVxBreakdownEvent* NewBreakdownEvent(long id) { return new BreakdownEvent(id); }
IVxSuggestion* NewSuggestion(vxutils::WideString text) { return new Suggestion(std::move(text)); }

namespace {

// The kept descriptor filled with `fields` when the host let it go, or a new one; it
// holds one reference, the caller's.
TokenDescriptor* takeTokenDescriptor(IVxTokenDescriptor*& kept, const TokenFields& fields)
{
    auto* descriptor = static_cast<TokenDescriptor*>(kept);
    kept = nullptr;
    if (descriptor) {
        if (descriptor->soleReference()) {
            try {
                descriptor->assign(fields);
            } catch (...) {
                descriptor->Release();  // a longer text found no memory
                throw;
            }
            return descriptor;
        }
        descriptor->Release();
    }
    return new TokenDescriptor(fields);
}

}  // namespace

HRESULT ProcessToken(IVxTokenProcessor* processor, IVxTokenDescriptor*& kept, const TokenFields& fields)
{
    // Kept for the next token when the call ends, however it ends, unless a parse inside
    // the call kept one of its own meanwhile.
    struct Lent {
        IVxTokenDescriptor*& kept;
        TokenDescriptor* descriptor;
        ~Lent()
        {
            if (!kept)
                kept = descriptor;
            else
                descriptor->Release();
        }
    } lent{kept, takeTokenDescriptor(kept, fields)};
    return processor->ProcessToken(lent.descriptor);
}

void ReleaseKeptDescriptor(IVxTokenDescriptor*& kept)
{
    if (kept)
        kept->Release();
    kept = nullptr;
}

}  // namespace vxsupport
