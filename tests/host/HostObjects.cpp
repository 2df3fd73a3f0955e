/*
 * Helpers for tests that drive the parser objects as a host would. The library is loaded once and
 * its four parser classes are made through their class factories. Text is converted between WCHAR,
 * UTF-16 and UTF-8. Each callback class writes what it is told into its public vectors before it
 * answers with nextResult(), so a call answered with a failFrom result is still recorded.
 */
#include "HostObjects.hpp"
#include "vxutils/Utf8.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

Wide::Wide(const std::u16string& text) : m_units(text.begin(), text.end())
{
    // The trailing zero lets get() hand out a terminated LPWSTR.
    m_units.push_back(0);
}

std::u16string toU16(LPCWSTR text)
{
    std::u16string result;
    // A null pointer yields an empty string.
    for (; text && *text; ++text)
        result += static_cast<char16_t>(*text);
    return result;
}

std::u16string takeTaskMem(LPWSTR text)
{
    // Freed also when the copy cannot be made.
    struct Owner {
        LPWSTR text;
        ~Owner() { CoTaskMemFree(text); }
    } owner{text};
    return toU16(text);
}

std::string toUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate followed by another unit is combined with it, e.g. 0xD83D 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a high surrogate in the last unit is passed on
        // alone.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        vxutils::AppendUtf8(out, c);
    }
    return out;
}

Library& Library::instance()
{
    // The lambda runs only on the first call; a library that cannot be loaded aborts the whole
    // test program.
    static Library library = [] {
        Library l;
        void* handle = dlopen(VXSDPAR_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load %s: %s\n", VXSDPAR_PATH, dlerror());
            std::abort();
        }
        l.getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
        l.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
        return l;
    }();
    return library;
}

const std::vector<ParserClass>& parserClasses()
{
    // The last three numbers are the dialect's whitespace, single-line and multi-line comment
    // token types; the whitespace ones are those HostTokenFilter rejects.
    static const std::vector<ParserClass> classes = {
        {"DB26Parser", CLSID_VxDB26Parser, IID_IVxDB26Parser, 637, 638, 639},
        {"DB271Parser", CLSID_VxDB271Parser, IID_IVxDB271Parser, 725, 726, 727},
        {"DB272Parser", CLSID_VxDB272Parser, IID_IVxDB272Parser, 759, 760, 761},
        {"DB28Parser", CLSID_VxDB28Parser, IID_IVxDB28Parser, 851, 852, 853},
    };
    return classes;
}

ComPtr<IVxSQLParser> createParser(const ParserClass& cls)
{
    ComPtr<IClassFactory> factory;
    // Failures are non-fatal expectations, so a missing factory or object gives back a null
    // ComPtr.
    EXPECT_EQ(S_OK, Library::instance().getClassObject(cls.clsid, IID_IClassFactory,
                                                       reinterpret_cast<void**>(&factory)));
    ComPtr<IVxSQLParser> parser;
    if (factory)
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IVxSQLParser, reinterpret_cast<void**>(&parser)));
    return parser;
}

ULONG refCount(IUnknown* object)
{
    // Release returns the count as it stood before the AddRef, leaving the object unchanged.
    object->AddRef();
    return object->Release();
}

// ---- Callbacks ----

HRESULT HostTokenProcessor::ProcessToken(IVxTokenDescriptor* token)
{
    TokenRecord record{};
    LPWSTR value = nullptr;
    // The first getter that fails stops the rest; the record is still kept, with zeros for the
    // fields not read.
    if (token->GetLine(&record.line) != S_OK || token->GetColumn(&record.column) != S_OK ||
        token->GetPosition(&record.position) != S_OK || token->GetLength(&record.length) != S_OK ||
        token->GetType(&record.type) != S_OK || token->GetValue(&value) != S_OK)
        ADD_FAILURE() << "a token descriptor getter failed";
    record.value = takeTaskMem(value);
    tokens.push_back(record);
    if (onToken)
        onToken(token);
    return nextResult();
}

HRESULT HostTokenFilter::IsTokenValid(unsigned short* tokenType, unsigned short* stateName, VARIANT_BOOL* pVal)
{
    const std::u16string type = toU16(tokenType);
    asked.push_back(type);
    stateNames.push_back(toU16(stateName));
    // The token type arrives as decimal text, e.g. "725", which parses to a DB271 whitespace type.
    const long value = std::strtol(toUtf8(type).c_str(), nullptr, 10);
    // Whitespace of every dialect is filtered out.
    const bool isWs = value == 637 || value == 725 || value == 759 || value == 851;
    *pVal = isWs ? VARIANT_FALSE : VARIANT_TRUE;
    if (isWs)
        rejected.push_back(value);
    return nextResult();
}

HRESULT HostErrorListener::OnError(LPWSTR error)
{
    errors.push_back(toUtf8(toU16(error)));
    return nextResult();
}

HRESULT HostErrorListener::GetErrorMessages(LPWSTR* out)
{
    std::u16string all;
    for (const std::string& e : errors)
        all += std::u16string(e.begin(), e.end()) + u"\n";
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((all.size() + 1) * sizeof(WCHAR)));
    // The loop runs to size inclusive, so the last unit written is the terminating zero.
    for (std::size_t i = 0; i <= all.size(); ++i)
        (*out)[i] = i < all.size() ? all[i] : 0;
    return S_OK;
}

HRESULT HostBreakdownProcessor::OnEvent(IVxBreakdownEvent* event)
{
    long id = 0;
    EXPECT_EQ(S_OK, event->GetEventId(&id));
    ids.push_back(id);
    if (onEvent)
        onEvent(event);
    return nextResult();
}

HRESULT HostSuggestionProcessor::OnSuggestion(IVxSuggestion* event)
{
    LPWSTR text = nullptr;
    EXPECT_EQ(S_OK, event->GetSuggestion(&text));
    // The "+" prefix keeps suggestions apart from the "reset" entries in the same list.
    events.push_back("+" + toUtf8(takeTaskMem(text)));
    return nextResult();
}

HRESULT HostSuggestionProcessor::ResetSuggestions()
{
    events.push_back("reset");
    return nextResult();
}
