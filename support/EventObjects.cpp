/*
 * Implements the data objects handed to a host's callbacks. The token descriptor takes its memory
 * from a block pool and keeps longer texts in a block it reuses. It converts its text to UTF-16
 * only when a host first reads or sets the value. ProcessBreakdown reuses a kept breakdown event
 * when no one else holds it, and lends it out for the length of the host's call. The getters share
 * helpers that check the out-pointer first.
 */
#include "EventObjects.hpp"

#include "vxutils/BlockPool.hpp"

#include <new>
#include <utility>
#include <vector>

namespace vxsupport {

namespace {

HRESULT getLong(long value, long* out)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// A null block from toTaskMem is reported as E_OUTOFMEMORY.
HRESULT getText(const vxutils::WideString& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = text.toTaskMem();
    return *out ? S_OK : E_OUTOFMEMORY;
}

// A null value leaves the text unchanged; otherwise the whole text is replaced by a copy of
// Length(value) units.
HRESULT setText(vxutils::WideString& text, LPCWSTR value)
{
    if (!value)
        return E_POINTER;
    const std::size_t length = vxutils::WideText::Length(value);
    text = vxutils::WideString(std::vector<WCHAR>(value, value + length));
    return S_OK;
}

using DescriptorBlocks = vxutils::BlockPool<TokenDescriptor, sizeof(TokenDescriptor), 64>;

}  // namespace

// ---- TokenDescriptor ----

TokenDescriptor* TokenDescriptor::make(long line, long column, long position, long length, long type,
                                       std::string_view text)
{
    // Memory comes from the block pool through the class's operator new. If fill throws while
    // copying a text longer than kShort, Release drops the only reference, returning the block to
    // the pool, and the error passes on.
    auto* descriptor = new TokenDescriptor;
    try {
        descriptor->fill(line, column, position, length, type, text);
    } catch (...) {
        descriptor->Release();  // a longer text found no memory
        throw;
    }
    return descriptor;
}

void* TokenDescriptor::operator new(std::size_t size) { return DescriptorBlocks::take(size); }

void TokenDescriptor::operator delete(void* block, std::size_t size) noexcept { DescriptorBlocks::give(block, size); }

void TokenDescriptor::keepLong(std::string_view text)
{
    // The block only grows: with room for 100 bytes, a 40-byte text reuses it and a 200-byte one
    // replaces it.
    if (text.size() > m_longRoom) {
        m_long.reset(new char[text.size()]);
        m_longRoom = text.size();
    }
    std::memcpy(m_long.get(), text.data(), text.size());
    m_textData = m_long.get();
}

vxutils::WideString& TokenDescriptor::value()
{
    // Converted once and cached until fill clears it, so SetValue edits this cached copy, and
    // later GetValue calls return the set text rather than the lexer's.
    if (!m_wide)
        m_wide = vxutils::WideText::FromAnsi(std::string_view(m_textData, m_textSize));
    return *m_wide;
}

HRESULT TokenDescriptor::GetLine(long* pVal) { return getLong(m_line, pVal); }
HRESULT TokenDescriptor::GetColumn(long* pVal) { return getLong(m_column, pVal); }
HRESULT TokenDescriptor::GetPosition(long* pVal) { return getLong(m_position, pVal); }
HRESULT TokenDescriptor::GetLength(long* pVal) { return getLong(m_length, pVal); }
HRESULT TokenDescriptor::GetType(long* pVal) { return getLong(m_type, pVal); }
HRESULT TokenDescriptor::GetValue(LPWSTR* pVal) { return getText(value(), pVal); }
HRESULT TokenDescriptor::SetColumn(long newVal) { m_column = newVal; return S_OK; }
HRESULT TokenDescriptor::SetLength(long newVal) { m_length = newVal; return S_OK; }
HRESULT TokenDescriptor::SetLine(long newVal) { m_line = newVal; return S_OK; }
HRESULT TokenDescriptor::SetPosition(long newVal) { m_position = newVal; return S_OK; }
HRESULT TokenDescriptor::SetType(long newVal) { m_type = newVal; return S_OK; }
HRESULT TokenDescriptor::SetValue(LPWSTR newVal) { return setText(value(), newVal); }

// ---- BreakdownEvent ----

class BreakdownEvent final : public DataObject<IVxBreakdownEvent, IID_IVxBreakdownEvent> {
public:
    explicit BreakdownEvent(long id) : m_id(id) {}

    void fill(long id) { m_id = id; }

    HRESULT STDMETHODCALLTYPE GetEventId(long* id) override { return getLong(m_id, id); }
    HRESULT STDMETHODCALLTYPE SetEventId(long id) override { m_id = id; return S_OK; }

private:
    long m_id;
};

HRESULT ProcessBreakdown(IVxBreakdownProcessor* processor, BreakdownEvent*& kept, long id)
{
    BreakdownEvent* event = kept;
    // Reused only when the kept reference is the sole one. If the host still holds the last event,
    // a new one is made and the kept reference is dropped, while the host's reference stays valid.
    if (event && event->soleReference()) {
        event->fill(id);
    } else {
        event = new BreakdownEvent(id);
        if (kept)
            kept->Release();
    }
    // Kept by no one while the call runs, so that a parse inside the call (on the same
    // object) takes an event of its own; kept again when the call ends, however it
    // ends, unless such a parse kept one meanwhile.
    kept = nullptr;
    struct Lent {
        BreakdownEvent*& kept;
        BreakdownEvent* event;
        ~Lent()
        {
            if (!kept)
                kept = event;
            else
                event->Release();
        }
    } lent{kept, event};
    return processor->OnEvent(event);
}

void ReleaseKept(BreakdownEvent*& kept)
{
    if (kept)
        kept->Release();
    // Leaves kept null, so a second call does nothing.
    kept = nullptr;
}

// ---- Suggestion ----

namespace {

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

// Holds one reference, the caller's, since the count starts at 1.
IVxSuggestion* NewSuggestion(vxutils::WideString text) { return new Suggestion(std::move(text)); }

}  // namespace vxsupport
