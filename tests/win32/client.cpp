// A 32-bit COM host for VxSDPar.dll, run under Wine by run-wine-tests.sh.
//
//   vxsdpar_client registered <VxSDPar.dll>   after regsvr32: the classes through COM,
//                                              events, aggregation, unloading, the type
//                                              library and the version resource
//   vxsdpar_client unregistered                after regsvr32 /u: nothing of ours is left
//
// Prints one line per failed check and ends with "N passed, N failed".

#include "VxDB2Parsers.h"

#include <oleauto.h>
#include <winver.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

std::wstring guidText(REFGUID id)
{
    wchar_t text[40];
    StringFromGUID2(id, text, 40);
    return text;
}

struct ClassCase {
    const wchar_t* progId;
    const wchar_t* name;  // "DB26Parser"
    const CLSID& clsid;
    const IID& dialectInterface;
};

const ClassCase kClasses[] = {
    {L"ZoDEDIvovuvu018.DB26Parser.1", L"DB26Parser", CLSID_VxDB26Parser, IID_IVxDB26Parser},
    {L"ZoDEDIvovuvu018.DB271Parser.1", L"DB271Parser", CLSID_VxDB271Parser, IID_IVxDB271Parser},
    {L"ZoDEDIvovuvu018.DB272Parser.1", L"DB272Parser", CLSID_VxDB272Parser, IID_IVxDB272Parser},
    {L"ZoDEDIvovuvu018.DB28Parser.1", L"DB28Parser", CLSID_VxDB28Parser, IID_IVxDB28Parser},
};

// ---- The host's callback objects ----

struct Token {
    long type, line, column, position, length;
    std::wstring value;
    bool operator==(const Token& o) const
    {
        return type == o.type && line == o.line && column == o.column && position == o.position &&
               length == o.length && value == o.value;
    }
};

// One object that listens to everything a parse reports.
class Recorder : public IVxErrorListener,
                 public IVxTokenProcessor,
                 public IVxBreakdownProcessor,
                 public IVxSuggestionProcessor {
public:
    std::vector<Token> tokens;
    std::vector<std::wstring> errors;
    std::vector<long> breakdowns;
    std::vector<std::wstring> suggestions;
    int resets = 0;
    size_t abortAtToken = 0;  // answer E_ABORT to this token (1-based); 0: never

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
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }  // lives on the stack

    HRESULT STDMETHODCALLTYPE OnError(LPWSTR error) override
    {
        errors.push_back(error);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* d) override
    {
        Token t{};
        LPWSTR value = nullptr;
        d->GetType(&t.type);
        d->GetLine(&t.line);
        d->GetColumn(&t.column);
        d->GetPosition(&t.position);
        d->GetLength(&t.length);
        if (SUCCEEDED(d->GetValue(&value)) && value) {
            t.value = value;
            CoTaskMemFree(value);
        }
        tokens.push_back(t);
        return tokens.size() == abortAtToken ? E_ABORT : S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearCollectedTokens() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent* event) override
    {
        long id = 0;
        event->GetEventId(&id);
        breakdowns.push_back(id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnSuggestion(IVxSuggestion* suggestion) override
    {
        LPWSTR text = nullptr;
        if (SUCCEEDED(suggestion->GetSuggestion(&text)) && text) {
            suggestions.push_back(text);
            CoTaskMemFree(text);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ResetSuggestions() override
    {
        ++resets;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterSink(IVxSuggestionSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxSuggestionSink*) override { return S_OK; }

    void clear() { *this = Recorder(); }
    Recorder& operator=(const Recorder& o)
    {
        tokens = o.tokens, errors = o.errors, breakdowns = o.breakdowns, suggestions = o.suggestions;
        resets = o.resets, abortAtToken = o.abortAtToken;
        return *this;
    }
    Recorder() = default;
    Recorder(const Recorder&) = delete;

    ULONG refs = 0;
};

const long kBatchSeparator = 581;  // BATCH_SEPERATOR
const long kLiteral = 591;         // LITERAL

bool hasToken(const Recorder& r, long type, const std::wstring& value)
{
    for (const Token& t : r.tokens)
        if (t.type == type && t.value == value)
            return true;
    return false;
}

bool multiByteCodePage()
{
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}

// The script of the parse checks: a non-ASCII literal, a batch separator on a line of
// its own, and a statement with a syntax error.  In a code page of several bytes per
// character (run-wine-tests.sh runs the checks once in a Japanese locale) the literal
// holds characters of two bytes there, and a comment holds one before the error.
const std::wstring kScript = multiByteCodePage()
                                 ? L"SELECT 'caf\u0436\u65e5\u672c' FROM t;\nGO\n/*\u8868*/ SELECT FROM;\n"
                                 : L"SELECT 'caf\u00e9' FROM t;\nGO\nSELECT FROM;\n";
const std::wstring kLiteralText = multiByteCodePage() ? L"'caf\u0436\u65e5\u672c'" : L"'caf\u00e9'";

// The script in the ANSI code page, for ParseFile.
std::string ansi(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

void parseChecks(const ClassCase& c, IVxSQLParser* parser)
{
    const std::string who = narrow(c.name) + ": ";
    Recorder recorder;
    check(parser->SetErrorListener(&recorder) == S_OK, who + "SetErrorListener");
    check(parser->SetTokenProcessor(&recorder) == S_OK, who + "SetTokenProcessor");
    check(parser->SetBreakdownProcessor(&recorder) == S_OK, who + "SetBreakdownProcessor");
    check(parser->SetSuggestionProcessor(&recorder) == S_OK, who + "SetSuggestionProcessor");
    IVxTokenProcessor* got = nullptr;
    check(parser->GetTokenProcessor(&got) == S_OK && got == static_cast<IVxTokenProcessor*>(&recorder),
          who + "GetTokenProcessor hands back the host's object");
    if (got)
        got->Release();
    check(parser->SetBatchSeparator(const_cast<LPWSTR>(L"GO")) == S_OK, who + "SetBatchSeparator");

    // ---- ParseStream ----
    HRESULT hr = parser->ParseStream(const_cast<LPWSTR>(kScript.c_str()));
    check(hr == S_OK, who + "ParseStream returns S_OK despite a syntax error, got " + hex(hr));
    check(hasToken(recorder, kLiteral, kLiteralText), who + "the non-ASCII literal arrives as UTF-16");
    // Position and length count the host's UTF-16 units, whatever the code page.
    for (const Token& t : recorder.tokens)
        if (t.type > 1)
            check(kScript.compare(t.position, t.length, t.value) == 0,
                  who + "token '" + narrow(t.value) + "' stands at its position " + std::to_string(t.position));
    // The separator token takes the line ends around the word.
    check(hasToken(recorder, kBatchSeparator, L"\nGO\n"), who + "the batch separator arrives as its token");
    check(recorder.errors.size() == 1 && recorder.errors[0].find(L"line 3") != std::wstring::npos,
          who + "one error, on line 3");
    if (multiByteCodePage())
        check(recorder.errors.size() == 1 && recorder.errors[0].find(L"line 3, column 18") != std::wstring::npos,
              who + "the error's column counts units: " + (recorder.errors.empty() ? "" : narrow(recorder.errors[0])));
    check(!recorder.breakdowns.empty(), who + "breakdown events");
    check(!recorder.suggestions.empty() && recorder.resets > 0, who + "suggestions");
    // Every character of the script reaches the host, in order.
    std::wstring joined;
    for (const Token& t : recorder.tokens)
        if (t.type > 0)
            joined += t.value;
    check(joined.rfind(kScript.substr(0, kScript.size() - 1), 0) == 0,
          who + "the tokens spell the script: " + narrow(joined));
    const std::vector<Token> streamTokens = recorder.tokens;

    // ---- ParseFile: the same script, from a file whose name the code page cannot hold ----
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"script \u00e9\u0436 " + c.name + L".sql";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const std::string scriptAnsi = ansi(kScript);
    WriteFile(file, scriptAnsi.data(), static_cast<DWORD>(scriptAnsi.size()), &written, nullptr);
    CloseHandle(file);
    recorder.clear();
    hr = parser->ParseFile(const_cast<LPWSTR>(path.c_str()));
    check(hr == S_OK, who + "ParseFile returns S_OK, got " + hex(hr));
    check(recorder.tokens == streamTokens, who + "ParseFile reports the tokens ParseStream did");
    check(recorder.errors.size() == 1, who + "ParseFile reports the error");
    DeleteFileW(path.c_str());

    // ---- A missing file is an empty script, and nothing is said about the file ----
    recorder.clear();
    check(parser->ParseStream(const_cast<LPWSTR>(L"")) == S_OK, who + "ParseStream of an empty script");
    const std::vector<Token> emptyTokens = recorder.tokens;
    const std::vector<std::wstring> emptyErrors = recorder.errors;
    recorder.clear();
    hr = parser->ParseFile(const_cast<LPWSTR>(L"C:\\no such folder\\none.sql"));
    check(hr == S_OK && recorder.tokens == emptyTokens && recorder.errors == emptyErrors,
          who + "a missing file parses as an empty script");
    recorder.clear();
    hr = parser->ParseFile(folder);
    check(hr == S_OK && recorder.tokens == emptyTokens && recorder.errors == emptyErrors,
          who + "a folder parses as an empty script");

    // ---- Cancellation: the host answers E_ABORT to the third token ----
    recorder.clear();
    recorder.abortAtToken = 3;
    hr = parser->ParseStream(const_cast<LPWSTR>(kScript.c_str()));
    check(hr == S_OK, who + "a cancelled parse returns S_OK, got " + hex(hr));
    check(recorder.tokens.size() == 3, who + "nothing is delivered after the cancelling answer, got " +
                                           std::to_string(recorder.tokens.size()) + " tokens");
    check(parser->ParseStream(nullptr) == E_POINTER, who + "ParseStream(null) is E_POINTER");

    parser->SetErrorListener(nullptr);
    parser->SetTokenProcessor(nullptr);
    parser->SetBreakdownProcessor(nullptr);
    parser->SetSuggestionProcessor(nullptr);
    check(recorder.refs == 0, who + "the parser releases every callback it was given");
}

// ---- Aggregation ----

class Outer : public IUnknown {
public:
    IUnknown* inner = nullptr;
    ULONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

void aggregationChecks(const ClassCase& c)
{
    const std::string who = narrow(c.name) + " aggregated: ";
    Outer outer;
    void* wrong = nullptr;
    check(CoCreateInstance(c.clsid, &outer, CLSCTX_INPROC_SERVER, IID_IVxSQLParser, &wrong) == CLASS_E_NOAGGREGATION,
          who + "asking for anything but IUnknown is CLASS_E_NOAGGREGATION");
    HRESULT hr = CoCreateInstance(c.clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&outer.inner));
    check(hr == S_OK && outer.inner, who + "created, got " + hex(hr));
    if (!outer.inner)
        return;
    IVxSQLParser* parser = nullptr;
    const ULONG before = outer.refs;
    check(outer.QueryInterface(IID_IVxSQLParser, reinterpret_cast<void**>(&parser)) == S_OK && parser,
          who + "the outer object answers IVxSQLParser through the inner one");
    check(outer.refs == before + 1, who + "the reference goes to the outer object");
    IUnknown* identity = nullptr;
    if (parser && parser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)) == S_OK) {
        check(identity == &outer, who + "IUnknown of the inner interfaces is the outer object");
        identity->Release();
    }
    if (parser) {
        check(parser->IsComment(0) == E_UNEXPECTED, who + "the inner object works");
        parser->Release();
    }
    check(outer.refs == before, who + "releases go to the outer object");
    check(outer.inner->Release() == 0, who + "the inner object dies with its last reference");
}

// ---- The class objects and unloading ----

void classChecks(HMODULE module)
{
    const auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(module, "DllCanUnloadNow"));
    check(canUnloadNow != nullptr, "DllCanUnloadNow is exported");
    if (!canUnloadNow)
        return;
    check(canUnloadNow() == S_OK, "DllCanUnloadNow: S_OK before any object");
    for (const ClassCase& c : kClasses) {
        const std::string who = narrow(c.name) + ": ";
        CLSID clsid{};
        check(CLSIDFromProgID(c.progId, &clsid) == S_OK && clsid == c.clsid, who + "CLSIDFromProgID");
        IUnknown* object = nullptr;
        HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object));
        check(hr == S_OK && object, who + "CoCreateInstance, got " + hex(hr));
        if (!object)
            continue;
        check(canUnloadNow() == S_FALSE, who + "DllCanUnloadNow: S_FALSE while an object lives");
        void* dialect = nullptr;
        IVxSQLParser* sql = nullptr;
        void* language = nullptr;
        void* factory = nullptr;
        check(object->QueryInterface(c.dialectInterface, &dialect) == S_OK, who + "QueryInterface dialect interface");
        check(object->QueryInterface(IID_IVxSQLParser, reinterpret_cast<void**>(&sql)) == S_OK, who + "QueryInterface IVxSQLParser");
        check(object->QueryInterface(IID_IVxLanguageParser, &language) == S_OK, who + "QueryInterface IVxLanguageParser");
        check(dialect == sql && sql == language, who + "the three interfaces share one pointer");
        check(object->QueryInterface(IID_IClassFactory, &factory) == E_NOINTERFACE && !factory,
              who + "QueryInterface for another interface is E_NOINTERFACE");
        if (sql)
            parseChecks(c, sql);
        for (void* p : {dialect, language})
            if (p)
                static_cast<IUnknown*>(p)->Release();
        if (sql)
            sql->Release();
        check(object->Release() == 0, who + "the last Release destroys the object");
        check(canUnloadNow() == S_OK, who + "DllCanUnloadNow: S_OK after the last release");

        IClassFactory* classObject = nullptr;
        hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&classObject));
        check(hr == S_OK && classObject, who + "CoGetClassObject");
        if (classObject) {
            classObject->LockServer(TRUE);
            classObject->Release();
            check(canUnloadNow() == S_FALSE, who + "a server lock keeps the library");
            CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&classObject));
            classObject->LockServer(FALSE);
            classObject->Release();
            check(canUnloadNow() == S_OK, who + "unlocked, the library may go");
        }
        aggregationChecks(c);
    }
    const auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        GetProcAddress(module, "DllGetClassObject"));
    void* none = nullptr;
    check(getClassObject && getClassObject(LIBID_VXDB2PARSERSLib, IID_IClassFactory, &none) == CLASS_E_CLASSNOTAVAILABLE,
          "DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class not in the table");
}

// ---- The type library ----

// Per interface: its name, base and methods in virtual-table order.  A method is
// written name(parameter directions): i in, r out+retval, - none; then * for help
// string "method <name>", ~ for "property <name less Get/Set>", nothing for none.
struct InterfaceCase {
    const wchar_t* name;
    const wchar_t* help;
    const wchar_t* base;
    const char* methods;
};

const InterfaceCase kInterfaces[] = {
    {L"IVxLanguageParser", L"ILanguageParser Interface", L"IUnknown",
     "ParseFile(i)* ParseStream(i)* GetErrorListener(r)~ SetErrorListener(i)~ GetStateFilter(r)~ SetStateFilter(i)~ "
     "GetStateListener(r)~ SetStateListener(i)~ GetTokenFilter(r)~ SetTokenFilter(i)~ GetTokenProcessor(r)~ "
     "SetTokenProcessor(i)~"},
    {L"IVxSQLParser", L"IVxSQLParser Interface", L"IVxLanguageParser",
     "IsSpecialToken(i) IsComment(i) IsWS(i) IsMultilineComment(i) IsIdentifier(i) IsQuotedLiteral(i) "
     "IsStartToken(i) IsStatementSeparator(i) IsBuiltinPackage(i) IsBuiltinFunction(i) SetConfigFile(i) "
     "SetBatchSeparator(i) GetBreakdownProcessor(r) SetBreakdownProcessor(i) GetSuggestionProcessor(r) "
     "SetSuggestionProcessor(i) RemovePrecedingComments(r)"},
    {L"IVxDB26Parser", L"IDB26Parser Interface", L"IVxSQLParser", ""},
    {L"IVxDB271Parser", L"IDB271Parser Interface", L"IVxSQLParser", ""},
    {L"IVxDB272Parser", L"IDB272Parser Interface", L"IVxSQLParser", ""},
    {L"IVxDB28Parser", L"IDB28Parser Interface", L"IVxSQLParser", ""},
    {L"IVxErrorListener", L"IVxErrorListener Interface", L"IUnknown", "OnError(i)* GetErrorMessages(r)*"},
    {L"IVxStateFilter", L"IVxStateFilter Interface", L"IUnknown", "ProcessState(i-)*"},
    {L"IVxStateListener", L"IVxStateListener Interface", L"IUnknown", "OnBeginState(ii)* OnEndState(i)*"},
    {L"IStatePayload", L"IStatePayload Interface", L"IUnknown", "toString(r)*"},
    {L"IVxTokenFilter", L"IVxTokenFilter Interface", L"IUnknown", "IsTokenValid(iir)*"},
    {L"IVxTokenProcessor", L"IVxTokenProcessor Interface", L"IUnknown",
     "ProcessToken(i)* ClearCollectedTokens()* Cancel()* RegisterSink(i)* UnRegisterSink(i)*"},
    {L"IVxTokenDescriptor", L"IVxTokenDescriptor Interface", L"IUnknown",
     "GetLine(r)* GetColumn(r)* GetPosition(r)* GetLength(r)* GetType(r)* GetValue(r)* SetColumn(i)* "
     "SetLength(i)* SetLine(i)* SetPosition(i)* SetType(i)* SetValue(i)*"},
    {L"IVxTokenProcessorSink", L"IVxTokenProcessorSink Interface", L"IUnknown",
     "ProcessTokens(i)* ProcessErrorStatement(iii)*"},
    {L"IVxTokenCollection", L"IVxTokenCollection Interface", L"IUnknown",
     "GetToken(ir)* GetCount(r)* Clear()* AddToken(i)*"},
    {L"IVxBreakdownProcessor", L"IVxBreakdownProcessor Interface", L"IUnknown",
     "OnEvent(i)* RegisterSink(i)* UnRegisterSink(i)*"},
    {L"IVxBreakdownEvent", L"IVxBreakdownEvent Interface", L"IUnknown", "GetEventId(r)* SetEventId(i)*"},
    {L"IVxBreakdownSink", L"IVxBreakDownSink Interface", L"IUnknown", "PutEvent(i)"},
    {L"IVxSuggestionProcessor", L"IVxSuggestionProcessor Interface", L"IUnknown",
     "OnSuggestion(i)* ResetSuggestions()* RegisterSink(i)* UnRegisterSink(i)*"},
    {L"IVxSuggestion", L"IVxSuggestion Interface", L"IUnknown", "GetSuggestion(r)* PutSuggestion(i)*"},
    {L"IVxSuggestionSink", L"IVxSuggestionSink Interface", L"IUnknown", "PutSuggestion(i) ResetSuggestions()"},
};

std::wstring docString(ITypeInfo* info, MEMBERID id)
{
    BSTR help = nullptr;
    std::wstring text;
    if (SUCCEEDED(info->GetDocumentation(id, nullptr, &help, nullptr, nullptr)) && help)
        text = help;
    SysFreeString(help);
    return text;
}

std::wstring nameOf(ITypeInfo* info)
{
    BSTR name = nullptr;
    std::wstring text;
    if (SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)) && name)
        text = name;
    SysFreeString(name);
    return text;
}

// The methods of an interface in the notation of kInterfaces.
std::string describeMethods(ITypeInfo* info, const TYPEATTR& attr)
{
    std::string out;
    for (UINT i = 0; i < attr.cFuncs; ++i) {
        FUNCDESC* func = nullptr;
        if (FAILED(info->GetFuncDesc(i, &func)))
            return "?";
        BSTR names[1] = {};
        UINT count = 0;
        info->GetNames(func->memid, names, 1, &count);
        const std::string name = narrow(names[0] ? names[0] : L"?");
        SysFreeString(names[0]);
        std::string params;
        for (SHORT p = 0; p < func->cParams; ++p) {
            const USHORT flags = func->lprgelemdescParam[p].paramdesc.wParamFlags;
            params += (flags & PARAMFLAG_FRETVAL) ? 'r' : (flags & PARAMFLAG_FOUT) ? 'o' : (flags & PARAMFLAG_FIN) ? 'i' : '-';
        }
        const std::wstring help = docString(info, func->memid);
        std::string mark;
        if (help == L"method " + std::wstring(name.begin(), name.end()))
            mark = "*";
        else if (name.size() > 3 && help == L"property " + std::wstring(name.begin() + 3, name.end()))
            mark = "~";
        else if (!help.empty())
            mark = "[" + narrow(help) + "]";
        if (func->funckind != FUNC_PUREVIRTUAL || func->invkind != INVOKE_FUNC || func->elemdescFunc.tdesc.vt != VT_HRESULT)
            mark += "{not a plain HRESULT method}";
        out += (out.empty() ? "" : " ") + name + "(" + params + ")" + mark;
        info->ReleaseFuncDesc(func);
    }
    return out;
}

void typeLibraryChecks(const std::wstring& dllPath)
{
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLibEx(dllPath.c_str(), REGKIND_NONE, &library);
    check(hr == S_OK && library, "LoadTypeLib from the DLL, got " + hex(hr));
    if (!library)
        return;
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(library->GetLibAttr(&attr))) {
        check(attr->guid == LIBID_VXDB2PARSERSLib, "type library identifier");
        check(attr->wMajorVerNum == 1 && attr->wMinorVerNum == 0, "type library version 1.0");
        check(attr->lcid == 0x409, "type library locale 0x409");
        check(attr->syskind == SYS_WIN32, "type library built for 32-bit Windows");
        library->ReleaseTLibAttr(attr);
    }
    BSTR name = nullptr, help = nullptr;
    library->GetDocumentation(-1, &name, &help, nullptr, nullptr);
    check(name && std::wstring(name) == L"VXDB2PARSERSLib", "type library name");
    check(help && std::wstring(help) == L"VxDB2Parsers 1.0 Type Library", "type library help string");
    SysFreeString(name);
    SysFreeString(help);

    for (const InterfaceCase& c : kInterfaces) {
        const std::string who = narrow(c.name) + ": ";
        ITypeInfo* info = nullptr;
        MEMBERID member = 0;
        USHORT found = 1;
        std::wstring searched = c.name;
        library->FindName(&searched[0], 0, &info, &member, &found);
        check(found == 1 && info, who + "in the type library");
        if (!info)
            continue;
        TYPEATTR* typeAttr = nullptr;
        info->GetTypeAttr(&typeAttr);
        check(typeAttr->typekind == TKIND_INTERFACE, who + "a custom interface");
        check(!(typeAttr->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE)),
              who + "not dual, not for automation");
        check(docString(info, MEMBERID_NIL) == c.help, who + "help string");
        HREFTYPE baseRef = 0;
        ITypeInfo* base = nullptr;
        if (typeAttr->cImplTypes == 1 && SUCCEEDED(info->GetRefTypeOfImplType(0, &baseRef)) &&
            SUCCEEDED(info->GetRefTypeInfo(baseRef, &base))) {
            check(nameOf(base) == c.base, who + "base " + narrow(nameOf(base)));
            base->Release();
        } else {
            check(false, who + "one base interface");
        }
        const std::string methods = describeMethods(info, *typeAttr);
        check(methods == c.methods, who + "methods\n  expected: " + c.methods + "\n  actual:   " + methods);
        info->ReleaseTypeAttr(typeAttr);
        info->Release();
    }

    for (const ClassCase& c : kClasses) {
        const std::string who = narrow(c.name) + " coclass: ";
        ITypeInfo* info = nullptr;
        hr = library->GetTypeInfoOfGuid(c.clsid, &info);
        check(hr == S_OK && info, who + "in the type library");
        if (!info)
            continue;
        check(nameOf(info) == L"Vx" + std::wstring(c.name), who + "name");
        check(docString(info, MEMBERID_NIL) == L"Vx" + std::wstring(c.name), who + "help string");
        TYPEATTR* typeAttr = nullptr;
        info->GetTypeAttr(&typeAttr);
        std::wstring implemented;
        for (UINT i = 0; i < typeAttr->cImplTypes; ++i) {
            HREFTYPE ref = 0;
            ITypeInfo* impl = nullptr;
            INT flags = 0;
            info->GetImplTypeFlags(i, &flags);
            if (SUCCEEDED(info->GetRefTypeOfImplType(i, &ref)) && SUCCEEDED(info->GetRefTypeInfo(ref, &impl))) {
                implemented += nameOf(impl) + ((flags & IMPLTYPEFLAG_FDEFAULT) ? L"(default) " : L" ");
                impl->Release();
            }
        }
        check(typeAttr->typekind == TKIND_COCLASS && (typeAttr->wTypeFlags & TYPEFLAG_FCANCREATE), who + "creatable");
        check(implemented == L"IVx" + std::wstring(c.name) + L"(default) IVxSQLParser IVxLanguageParser ",
              who + "implements " + narrow(implemented));
        info->ReleaseTypeAttr(typeAttr);
        info->Release();
    }
    library->Release();
}

// ---- The version resource ----

void versionChecks(const std::wstring& dllPath)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(dllPath.c_str(), &handle);
    check(size > 0, "the DLL has a version resource");
    if (!size)
        return;
    std::vector<char> data(size);
    check(GetFileVersionInfoW(dllPath.c_str(), 0, size, data.data()) != 0, "GetFileVersionInfo");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        check(fixed->dwFileVersionMS == 0x00010004 && fixed->dwFileVersionLS == 0x00030001, "file version 1.4.3.1");
        check(fixed->dwProductVersionMS == 0x00010004 && fixed->dwProductVersionLS == 0x00030001,
              "product version 1.4.3.1");
        check(fixed->dwFileType == VFT_DLL, "file type DLL");
    } else {
        check(false, "fixed version information");
    }
    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"FileDescription", L"VxSQLParsers Module"}, {L"ProductName", L"VxSQLParsers Module"},
        {L"InternalName", L"VxSQLParsers"},           {L"OriginalFilename", L"VxSDPar.DLL"},
        {L"FileVersion", L"1, 4, 3, 1"},              {L"ProductVersion", L"1, 4, 3, 1"},
        {L"OLESelfRegister", L""},
    };
    for (const auto& [key, expected] : strings) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        wchar_t* value = nullptr;
        length = 0;
        const BOOL present = VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length);
        check(present && value && std::wstring(value, wcsnlen(value, length)) == expected,
              "version string " + narrow(key));
    }
}

// ---- The registry ----

bool keyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::wstring defaultValue(const std::wstring& path, const wchar_t* name = nullptr)
{
    wchar_t value[1024] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

void registryChecks(const std::wstring& dllPath)
{
    for (const ClassCase& c : kClasses) {
        const std::string who = narrow(c.name) + " registered: ";
        const std::wstring classKey = L"CLSID\\" + guidText(c.clsid);
        check(defaultValue(std::wstring(c.progId) + L"\\CLSID") == guidText(c.clsid), who + "ProgID names the class");
        check(_wcsicmp(defaultValue(classKey + L"\\InprocServer32").c_str(), dllPath.c_str()) == 0,
              who + "InprocServer32 is the DLL's full path: " + narrow(defaultValue(classKey + L"\\InprocServer32")));
        check(defaultValue(classKey + L"\\InprocServer32", L"ThreadingModel") == L"Apartment", who + "Apartment");
        check(defaultValue(classKey + L"\\TypeLib") == guidText(LIBID_VXDB2PARSERSLib), who + "TypeLib");
        const std::wstring independent = std::wstring(c.progId).substr(0, wcslen(c.progId) - 2);
        check(!keyExists(independent), who + "no key for the version-independent ProgID");
    }
    check(!keyExists(L"TypeLib\\" + guidText(LIBID_VXDB2PARSERSLib)), "the type library is not registered");
    ITypeLib* registered = nullptr;
    check(FAILED(LoadRegTypeLib(LIBID_VXDB2PARSERSLib, 1, 0, 0x409, &registered)), "LoadRegTypeLib finds nothing");
    if (registered)
        registered->Release();
}

void unregisteredChecks()
{
    for (const ClassCase& c : kClasses) {
        const std::string who = narrow(c.name) + " unregistered: ";
        check(!keyExists(c.progId), who + "no ProgID key");
        check(!keyExists(L"CLSID\\" + guidText(c.clsid)), who + "no class key");
        CLSID clsid{};
        check(FAILED(CLSIDFromProgID(c.progId, &clsid)), who + "CLSIDFromProgID fails");
    }
    check(keyExists(L"CLSID"), "\"CLSID\" stays");
    check(!keyExists(L"TypeLib\\" + guidText(LIBID_VXDB2PARSERSLib)), "the type library is not registered");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::printf("CoInitializeEx failed\n");
        return 2;
    }
    if (mode == L"registered" && argc > 2) {
        wchar_t full[MAX_PATH];
        GetFullPathNameW(argv[2], MAX_PATH, full, nullptr);
        const std::wstring dllPath = full;
        registryChecks(dllPath);
        HMODULE module = LoadLibraryW(dllPath.c_str());
        check(module != nullptr, "LoadLibrary of the DLL");
        if (module) {
            classChecks(module);
            FreeLibrary(module);
        }
        typeLibraryChecks(dllPath);
        versionChecks(dllPath);
    } else if (mode == L"unregistered") {
        unregisteredChecks();
    } else {
        std::printf("usage: vxsdpar_client registered <VxSDPar.dll> | unregistered\n");
        CoUninitialize();
        return 2;
    }
    CoUninitialize();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
