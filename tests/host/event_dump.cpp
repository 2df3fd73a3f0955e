// Writes everything the parser objects report for a list of scripts, one line per event,
// so that two builds of the library (the Linux module and the Windows DLL under Wine)
// can be compared with diff.  Only the interface header is used; the library is loaded
// by path and its class factories are asked directly, so that nothing needs registering.
//
//   event_dump LIBRARY LIST_FILE [OUT_FILE]
//
// LIST_FILE names one script a line.  Each script is read as bytes, decoded from UTF-8
// (a byte that is not part of a valid sequence stands for itself, as in Latin-1) and
// handed to ParseStream, so that both builds parse the same UTF-16 text whatever their
// code page.  Every script is parsed by each of the four parser classes with every
// callback set; the output has "= FILE CLASS" and then, in the order of the calls:
//   T type line column position length value   a token
//   E message                                   an error
//   B id                                        a breakdown event
//   S text / R                                  a suggestion / the suggestions reset
//   < state payload / > state                   a state begins / ends
//   P result                                    ParseStream's result (hex)
// Text is written as UTF-8 with \n, \r, \t, \\ and other control characters escaped.

#include "VxDB2Parsers.h"
#include "vxutils/Utf8.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

std::string utf8(const WCHAR* text, std::size_t size)
{
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size) {
            const std::uint32_t low = static_cast<std::uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            out += escape;
        } else {
            vxutils::AppendUtf8(out, c);
        }
    }
    return out;
}

std::string utf8(const WCHAR* text)
{
    std::size_t size = 0;
    while (text && text[size])
        ++size;
    return utf8(text, size);
}

// Takes a CoTaskMemAlloc'd string and frees it.
std::string take(LPWSTR text)
{
    std::string out = utf8(text);
    CoTaskMemFree(text);
    return out;
}

// UTF-8 to UTF-16; a byte outside a valid sequence is taken as the character of its value.
std::vector<WCHAR> decode(const std::string& bytes)
{
    std::vector<WCHAR> out;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = b[i];
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        std::uint32_t c = lead;
        bool valid = length > 0 && i + length <= n;
        if (valid && length > 1) {
            c = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                valid = valid && (b[i + k] & 0xC0) == 0x80;
                c = (c << 6) | (b[i + k] & 0x3F);
            }
            const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = valid && c >= least[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        }
        if (!valid) {
            out.push_back(static_cast<WCHAR>(lead));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<WCHAR>(c));
        }
        i += length;
    }
    out.push_back(0);
    return out;
}

std::string hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(hr));
    return text;
}

// One object for every callback; it lives on the stack of the parse and writes each call
// as a line of `out`.
class Recorder : public IVxErrorListener,
                 public IVxTokenProcessor,
                 public IVxBreakdownProcessor,
                 public IVxSuggestionProcessor,
                 public IVxStateListener {
public:
    explicit Recorder(std::string& out) : m_out(out) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IVxErrorListener)
            *ppv = static_cast<IVxErrorListener*>(this);
        else if (riid == IID_IVxTokenProcessor)
            *ppv = static_cast<IVxTokenProcessor*>(this);
        else if (riid == IID_IVxBreakdownProcessor)
            *ppv = static_cast<IVxBreakdownProcessor*>(this);
        else if (riid == IID_IVxSuggestionProcessor)
            *ppv = static_cast<IVxSuggestionProcessor*>(this);
        else if (riid == IID_IVxStateListener)
            *ppv = static_cast<IVxStateListener*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

    HRESULT STDMETHODCALLTYPE OnError(LPWSTR error) override
    {
        m_out += "E " + utf8(error) + "\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* d) override
    {
        long type = 0, line = 0, column = 0, position = 0, length = 0;
        LPWSTR value = nullptr;
        d->GetType(&type);
        d->GetLine(&line);
        d->GetColumn(&column);
        d->GetPosition(&position);
        d->GetLength(&length);
        d->GetValue(&value);
        m_out += "T " + std::to_string(type) + " " + std::to_string(line) + " " + std::to_string(column) + " " +
                 std::to_string(position) + " " + std::to_string(length) + " " + take(value) + "\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent* event) override
    {
        long id = 0;
        event->GetEventId(&id);
        m_out += "B " + std::to_string(id) + "\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnSuggestion(IVxSuggestion* suggestion) override
    {
        LPWSTR text = nullptr;
        suggestion->GetSuggestion(&text);
        m_out += "S " + take(text) + "\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ResetSuggestions() override
    {
        m_out += "R\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxSuggestionSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxSuggestionSink*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnBeginState(unsigned short* stateName, IStatePayload* payload) override
    {
        std::string text;
        LPWSTR payloadText = nullptr;
        if (payload && SUCCEEDED(payload->toString(&payloadText)) && payloadText)
            text = take(payloadText);
        m_out += "< " + utf8(reinterpret_cast<const WCHAR*>(stateName)) + " " + text + "\n";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEndState(unsigned short* stateName) override
    {
        m_out += "> " + utf8(reinterpret_cast<const WCHAR*>(stateName)) + "\n";
        return S_OK;
    }

    ULONG refs() const { return m_refs; }

private:
    std::string& m_out;
    ULONG m_refs = 0;
};

struct ParserClass {
    const char* name;
    const CLSID& clsid;
};

const ParserClass kClasses[] = {
    {"DB26Parser", CLSID_VxDB26Parser},
    {"DB271Parser", CLSID_VxDB271Parser},
    {"DB272Parser", CLSID_VxDB272Parser},
    {"DB28Parser", CLSID_VxDB28Parser},
};

LPFNGETCLASSOBJECT loadLibrary(const char* path)
{
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path);
    return module ? reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject")) : nullptr;
#else
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        std::fprintf(stderr, "%s\n", dlerror());
    return module ? reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(module, "DllGetClassObject")) : nullptr;
#endif
}

// The events of one script and one class, appended to `out`.
void dump(LPFNGETCLASSOBJECT getClassObject, const ParserClass& cls, std::vector<WCHAR> text, std::string& out)
{
    IClassFactory* factory = nullptr;
    IVxSQLParser* parser = nullptr;
    HRESULT hr = getClassObject(cls.clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr))
        hr = factory->CreateInstance(nullptr, IID_IVxSQLParser, reinterpret_cast<void**>(&parser));
    if (factory)
        factory->Release();
    if (FAILED(hr) || !parser) {
        out += "X " + hex(hr) + "\n";
        return;
    }
    Recorder recorder(out);
    parser->SetErrorListener(&recorder);
    parser->SetTokenProcessor(&recorder);
    parser->SetBreakdownProcessor(&recorder);
    parser->SetSuggestionProcessor(&recorder);
    parser->SetStateListener(&recorder);
    hr = parser->ParseStream(text.data());
    out += "P " + hex(hr) + "\n";
    parser->Release();
    if (recorder.refs() != 0)
        out += "L " + std::to_string(recorder.refs()) + "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: event_dump LIBRARY LIST_FILE [OUT_FILE]\n");
        return 2;
    }
#if defined(_WIN32)
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    const LPFNGETCLASSOBJECT getClassObject = loadLibrary(argv[1]);
    if (!getClassObject) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    std::ifstream list(argv[2]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    FILE* output = argc > 3 ? std::fopen(argv[3], "wb") : stdout;
    if (!output) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 2;
    }
    int files = 0;
    std::string path;
    while (std::getline(list, path)) {
        if (!path.empty() && path.back() == '\r')
            path.pop_back();
        if (path.empty())
            continue;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::vector<WCHAR> text = decode(bytes);
        for (const ParserClass& cls : kClasses) {
            std::string out = "= " + path + " " + cls.name + "\n";
            dump(getClassObject, cls, text, out);
            std::fwrite(out.data(), 1, out.size(), output);
        }
        ++files;
    }
    std::fprintf(stderr, "%d files\n", files);
    return std::fclose(output) == 0 ? 0 : 1;
}
