#pragma once
// What a host needs to drive the parser objects, and nothing of the component's own: the
// library loaded with dlopen, objects made through its class factories, and small
// callback classes that write down what they are told.  Each callback can be told to
// answer one result (E_ABORT, to stop a parse) from its n-th call on.

#include "ComPtr.h"
#include "SingleInterface.h"
#include "VxDB2Parsers.h"

#include <functional>
#include <string>
#include <vector>

using vxcom::ComPtr;

// ---- UTF-16 text for the interfaces ----

// A host's UTF-16 string, terminated, as LPWSTR.
class Wide {
public:
    Wide(const std::u16string& text);
    Wide(const char* ascii) : Wide(std::u16string(ascii, ascii + std::char_traits<char>::length(ascii))) {}
    LPWSTR get() { return m_units.data(); }
    operator LPWSTR() { return m_units.data(); }

private:
    std::vector<WCHAR> m_units;
};

std::u16string toU16(LPCWSTR text);
// Takes a CoTaskMemAlloc'd string from an out-parameter and frees it.
std::u16string takeTaskMem(LPWSTR text);
std::string toUtf8(const std::u16string& text);

// ---- The library ----

struct Library {
    static Library& instance();
    LPFNGETCLASSOBJECT getClassObject = nullptr;
    LPFNCANUNLOADNOW canUnloadNow = nullptr;
};

struct ParserClass {
    const char* name;
    const CLSID& clsid;
    const IID& dialectInterface;
    long ws, slComment, mlComment;
};
const std::vector<ParserClass>& parserClasses();

// A new object of `cls` queried for IVxSQLParser; fails the test if that does not work.
ComPtr<IVxSQLParser> createParser(const ParserClass& cls);

// ULONG reference count as AddRef/Release report it.
ULONG refCount(IUnknown* object);

// ---- Callback objects ----

template <class Interface, const IID& interfaceId>
class Callback : public Interface {
public:
    virtual ~Callback() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return vxcom::querySingleInterface(static_cast<Interface*>(this), interfaceId, riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --refs;
        if (count == 0)
            delete this;
        return count;
    }

    // From the n-th call (counted from 1) on, answer `result` instead of S_OK.
    void failFrom(int n, HRESULT result) { failAt = n, failResult = result; }
    int calls = 0;
    ULONG refs = 0;

protected:
    HRESULT nextResult() { return (++calls >= failAt && failAt > 0) ? failResult : S_OK; }

private:
    int failAt = 0;
    HRESULT failResult = S_OK;
};

// Each created with new and held through ComPtr by the test.
struct TokenRecord {
    long line, column, position, length, type;
    std::u16string value;
};

class HostTokenProcessor : public Callback<IVxTokenProcessor, IID_IVxTokenProcessor> {
public:
    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* token) override;
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }

    std::vector<TokenRecord> tokens;
    std::function<void(IVxTokenDescriptor*)> onToken;  // runs inside ProcessToken
};

class HostTokenFilter : public Callback<IVxTokenFilter, IID_IVxTokenFilter> {
public:
    HRESULT STDMETHODCALLTYPE IsTokenValid(unsigned short* tokenType, unsigned short* stateName, VARIANT_BOOL* pVal) override;
    std::vector<long> rejected;             // types answered VARIANT_FALSE
    std::vector<std::u16string> stateNames;
    std::vector<std::u16string> asked;
};

class HostErrorListener : public Callback<IVxErrorListener, IID_IVxErrorListener> {
public:
    HRESULT STDMETHODCALLTYPE OnError(LPWSTR error) override;
    HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR* errors) override;
    std::vector<std::string> errors;
};

class HostBreakdownProcessor : public Callback<IVxBreakdownProcessor, IID_IVxBreakdownProcessor> {
public:
    HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent* event) override;
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink*) override { return S_OK; }
    std::vector<long> ids;
    std::function<void(IVxBreakdownEvent*)> onEvent;  // runs inside OnEvent
};

// Records "reset" and "+text" in order.
class HostSuggestionProcessor : public Callback<IVxSuggestionProcessor, IID_IVxSuggestionProcessor> {
public:
    HRESULT STDMETHODCALLTYPE OnSuggestion(IVxSuggestion* event) override;
    HRESULT STDMETHODCALLTYPE ResetSuggestions() override;
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxSuggestionSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxSuggestionSink*) override { return S_OK; }
    std::vector<std::string> events;
    // From the call at which failFrom's count is reached, for either method.
};

class HostStateListener : public Callback<IVxStateListener, IID_IVxStateListener> {
public:
    HRESULT STDMETHODCALLTYPE OnBeginState(unsigned short*, IStatePayload*) override { return nextResult(); }
    HRESULT STDMETHODCALLTYPE OnEndState(unsigned short*) override { return nextResult(); }
};

class HostStateFilter : public Callback<IVxStateFilter, IID_IVxStateFilter> {
public:
    HRESULT STDMETHODCALLTYPE ProcessState(unsigned short*, VARIANT_BOOL*) override { return nextResult(); }
};

template <class T>
ComPtr<T> make()
{
    return ComPtr<T>(new T);
}
