#pragma once
// VxDB2Parsers.h : the C++ declarations of the type library VXDB2PARSERSLib, for hosts of
// the DB2 parser objects and for the objects themselves.  VxDB2Parsers.idl declares the
// same interfaces; tests/check_interfaces.py keeps the two in step.  The method order of
// every interface is its virtual-table order and must not change.
//
// A host creates an object of one of the four classes (CLSID_VxDB26Parser ...) through
// the library's DllGetClassObject and the class factory, queries it for IVxSQLParser (or
// its dialect interface), registers its callback objects and calls ParseFile or
// ParseStream.  Strings returned through out-parameters are allocated with
// CoTaskMemAlloc; the caller frees them with CoTaskMemFree.

#include "ComPlatform.h"

#include <string>
#include <utility>

// ---- Identifiers ----
VX_DEFINE_GUID(LIBID_VXDB2PARSERSLib, 0xBB122F4A, 0x7E88, 0x4538, 0xAC, 0x4B, 0x2E, 0x91, 0x3A, 0xD1, 0xE0, 0x92);
VX_DEFINE_GUID(CLSID_VxDB26Parser, 0xA6FC420D, 0x014B, 0x44DD, 0xB3, 0x16, 0x5C, 0xA0, 0x1E, 0xCC, 0xF1, 0x1B);
VX_DEFINE_GUID(CLSID_VxDB271Parser, 0x64AC04C3, 0xD3B2, 0x4382, 0xBE, 0xC7, 0x74, 0x2C, 0x7F, 0x8A, 0x56, 0x24);
VX_DEFINE_GUID(CLSID_VxDB272Parser, 0x3DAF9E72, 0xC9C2, 0x44A6, 0x8E, 0xB2, 0x3E, 0x35, 0x2E, 0x49, 0x1A, 0x7F);
VX_DEFINE_GUID(CLSID_VxDB28Parser, 0x2D261430, 0x157F, 0x43AC, 0xB3, 0x71, 0x0C, 0x48, 0x05, 0xD9, 0x69, 0x62);
VX_DEFINE_GUID(IID_IVxErrorListener, 0x58606F6E, 0xBE3C, 0x44FF, 0xB4, 0xC0, 0x06, 0xD0, 0x65, 0x1E, 0xD7, 0xAD);
VX_DEFINE_GUID(IID_IVxStateFilter, 0x420B5E73, 0x5EA8, 0x45DB, 0xB3, 0xD4, 0xB9, 0x35, 0x85, 0xC5, 0x8E, 0x7C);
VX_DEFINE_GUID(IID_IStatePayload, 0xBA4CDDC9, 0x4C63, 0x4164, 0x9F, 0x21, 0x34, 0xE9, 0x6D, 0xD8, 0x4D, 0x59);
VX_DEFINE_GUID(IID_IVxStateListener, 0xBF8C9868, 0x7B78, 0x4025, 0xBD, 0x3D, 0x1A, 0x2A, 0xA2, 0xDB, 0x2E, 0xD5);
VX_DEFINE_GUID(IID_IVxTokenFilter, 0x03519263, 0x6480, 0x4B01, 0x85, 0x71, 0x68, 0xBD, 0x52, 0xF6, 0x37, 0xAA);
VX_DEFINE_GUID(IID_IVxTokenDescriptor, 0xCBEDC042, 0x172B, 0x4161, 0x84, 0x7C, 0xA7, 0xEC, 0x31, 0x18, 0x0C, 0xDB);
VX_DEFINE_GUID(IID_IVxTokenCollection, 0x7149CFE6, 0xEC8E, 0x4B79, 0xB0, 0xCD, 0x60, 0xA3, 0xF5, 0x58, 0x29, 0xC7);
VX_DEFINE_GUID(IID_IVxTokenProcessorSink, 0x067B74F2, 0x088B, 0x46D3, 0xAF, 0x32, 0xA2, 0xDF, 0xA6, 0x89, 0x8E, 0x8C);
VX_DEFINE_GUID(IID_IVxTokenProcessor, 0xD39100EA, 0x8F64, 0x4DBE, 0x97, 0xDD, 0x5C, 0x30, 0x86, 0x45, 0xC8, 0x99);
VX_DEFINE_GUID(IID_IVxBreakdownEvent, 0x4E6E816E, 0x248B, 0x4926, 0x8B, 0x32, 0x07, 0xCC, 0xA3, 0x7B, 0x00, 0x36);
VX_DEFINE_GUID(IID_IVxBreakdownSink, 0x3B882E14, 0x6D93, 0x4DEB, 0xBA, 0x70, 0x78, 0x07, 0xD0, 0xF3, 0x27, 0xE0);
VX_DEFINE_GUID(IID_IVxBreakdownProcessor, 0x884B4718, 0x0B44, 0x49E3, 0x87, 0x78, 0xBD, 0xEE, 0xB5, 0x23, 0x97, 0xC7);
VX_DEFINE_GUID(IID_IVxSuggestion, 0xE24741EC, 0x2DC9, 0x4A9A, 0x88, 0xA2, 0x30, 0xDA, 0x98, 0x52, 0x6C, 0xCF);
VX_DEFINE_GUID(IID_IVxSuggestionSink, 0x8C264CED, 0xDA98, 0x4AAF, 0xAF, 0x2C, 0x5E, 0x46, 0x93, 0x5D, 0x85, 0xCF);
VX_DEFINE_GUID(IID_IVxSuggestionProcessor, 0x097F0CBD, 0x8A0D, 0x403E, 0x93, 0x0D, 0xF7, 0x17, 0x66, 0x1F, 0x29, 0x59);
VX_DEFINE_GUID(IID_IVxLanguageParser, 0xA19F142B, 0x0B2A, 0x42CC, 0xB5, 0xA4, 0x38, 0xC2, 0xAE, 0xBE, 0x6F, 0x49);
VX_DEFINE_GUID(IID_IVxSQLParser, 0x16C17044, 0x0832, 0x4A76, 0xBC, 0xE1, 0xB9, 0x5C, 0x23, 0xA7, 0x28, 0x76);
VX_DEFINE_GUID(IID_IVxDB26Parser, 0x454AFF59, 0x497A, 0x45CF, 0xAD, 0x32, 0x39, 0x6E, 0x4C, 0x2F, 0xAD, 0xF8);
VX_DEFINE_GUID(IID_IVxDB271Parser, 0x98E56BB4, 0xE7FE, 0x4A88, 0xA7, 0x84, 0x3D, 0x87, 0x7C, 0x59, 0x61, 0x4B);
VX_DEFINE_GUID(IID_IVxDB272Parser, 0x7CA6A9C2, 0x2B66, 0x4297, 0xB1, 0x95, 0xCB, 0x36, 0x54, 0x50, 0x65, 0xD1);
VX_DEFINE_GUID(IID_IVxDB28Parser, 0x298960CF, 0x98D6, 0x42B7, 0xAE, 0x65, 0x8D, 0xC3, 0x72, 0x4C, 0x02, 0x00);

// ---- Interfaces ----
struct IVxErrorListener;
struct IVxStateFilter;
struct IStatePayload;
struct IVxStateListener;
struct IVxTokenFilter;
struct IVxTokenDescriptor;
struct IVxTokenCollection;
struct IVxTokenProcessorSink;
struct IVxTokenProcessor;
struct IVxBreakdownEvent;
struct IVxBreakdownSink;
struct IVxBreakdownProcessor;
struct IVxSuggestion;
struct IVxSuggestionSink;
struct IVxSuggestionProcessor;
struct IVxLanguageParser;
struct IVxSQLParser;
struct IVxDB26Parser;
struct IVxDB271Parser;
struct IVxDB272Parser;
struct IVxDB28Parser;

// IVxErrorListener Interface
MIDL_INTERFACE("58606F6E-BE3C-44FF-B4C0-06D0651ED7AD")
IVxErrorListener : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnError(LPWSTR error) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetErrorMessages(LPWSTR* errors) = 0;
};

// IVxStateFilter Interface
MIDL_INTERFACE("420B5E73-5EA8-45DB-B3D4-B93585C58E7C")
IVxStateFilter : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ProcessState(unsigned short* stateName, VARIANT_BOOL* pVal) = 0;
};

// IStatePayload Interface
MIDL_INTERFACE("BA4CDDC9-4C63-4164-9F21-34E96DD84D59")
IStatePayload : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE toString(LPWSTR* str) = 0;
};

// IVxStateListener Interface
MIDL_INTERFACE("BF8C9868-7B78-4025-BD3D-1A2AA2DB2ED5")
IVxStateListener : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnBeginState(unsigned short* stateName, IStatePayload*) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnEndState(unsigned short* stateName) = 0;
};

// IVxTokenFilter Interface
MIDL_INTERFACE("03519263-6480-4B01-8571-68BD52F637AA")
IVxTokenFilter : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE IsTokenValid(unsigned short* tokenType, unsigned short* stateName, VARIANT_BOOL* pVal) = 0;
};

// IVxTokenDescriptor Interface
MIDL_INTERFACE("CBEDC042-172B-4161-847C-A7EC31180CDB")
IVxTokenDescriptor : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetLine(long* line) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumn(long* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPosition(long* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLength(long* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetType(long* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetValue(LPWSTR* pVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColumn(long newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLength(long newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLine(long newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPosition(long newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetType(long newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPWSTR newVal) = 0;
};

// IVxTokenCollection Interface
MIDL_INTERFACE("7149CFE6-EC8E-4B79-B0CD-60A3F55829C7")
IVxTokenCollection : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetToken(long index, IVxTokenDescriptor** token) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCount(long* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToken(IVxTokenDescriptor* token) = 0;
};

// IVxTokenProcessorSink Interface
MIDL_INTERFACE("067B74F2-088B-46D3-AF32-A2DFA6898E8C")
IVxTokenProcessorSink : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ProcessTokens(IVxTokenCollection* tokens) = 0;
    virtual HRESULT STDMETHODCALLTYPE ProcessErrorStatement(LPWSTR statement, long batchStart, long batchEnd) = 0;
};

// IVxTokenProcessor Interface
MIDL_INTERFACE("D39100EA-8F64-4DBE-97DD-5C308645C899")
IVxTokenProcessor : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ProcessToken(IVxTokenDescriptor* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCollectedTokens() = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterSink(IVxTokenProcessorSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxTokenProcessorSink* sink) = 0;
};

// IVxBreakdownEvent Interface
MIDL_INTERFACE("4E6E816E-248B-4926-8B32-07CCA37B0036")
IVxBreakdownEvent : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetEventId(long* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEventId(long id) = 0;
};

// IVxBreakDownSink Interface
MIDL_INTERFACE("3B882E14-6D93-4DEB-BA70-7807D0F327E0")
IVxBreakdownSink : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE PutEvent(IVxBreakdownEvent* event) = 0;
};

// IVxBreakdownProcessor Interface
MIDL_INTERFACE("884B4718-0B44-49E3-8778-BDEEB52397C7")
IVxBreakdownProcessor : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnEvent(IVxBreakdownEvent* event) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterSink(IVxBreakdownSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxBreakdownSink* sink) = 0;
};

// IVxSuggestion Interface
MIDL_INTERFACE("E24741EC-2DC9-4A9A-88A2-30DA98526CCF")
IVxSuggestion : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetSuggestion(LPWSTR* suggestion) = 0;
    virtual HRESULT STDMETHODCALLTYPE PutSuggestion(unsigned short* suggestion) = 0;
};

// IVxSuggestionSink Interface
MIDL_INTERFACE("8C264CED-DA98-4AAF-AF2C-5E46935D85CF")
IVxSuggestionSink : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE PutSuggestion(IVxSuggestion* suggestion) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetSuggestions() = 0;
};

// IVxSuggestionProcessor Interface
MIDL_INTERFACE("097F0CBD-8A0D-403E-930D-F717661F2959")
IVxSuggestionProcessor : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnSuggestion(IVxSuggestion* event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetSuggestions() = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterSink(IVxSuggestionSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnRegisterSink(IVxSuggestionSink* sink) = 0;
};

// ILanguageParser Interface
MIDL_INTERFACE("A19F142B-0B2A-42CC-B5A4-38C2AEBE6F49")
IVxLanguageParser : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ParseFile(LPWSTR fileName) = 0;
    virtual HRESULT STDMETHODCALLTYPE ParseStream(LPWSTR stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetErrorListener(IVxErrorListener** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetErrorListener(IVxErrorListener* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStateFilter(IVxStateFilter** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStateFilter(IVxStateFilter* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStateListener(IVxStateListener** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStateListener(IVxStateListener* newVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTokenFilter(IVxTokenFilter** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTokenFilter(IVxTokenFilter* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTokenProcessor(IVxTokenProcessor** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTokenProcessor(IVxTokenProcessor* value) = 0;
};

// IVxSQLParser Interface
MIDL_INTERFACE("16C17044-0832-4A76-BCE1-B95C23A72876")
IVxSQLParser : public IVxLanguageParser
{
    virtual HRESULT STDMETHODCALLTYPE IsSpecialToken(IVxTokenDescriptor* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsComment(long type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsWS(long type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMultilineComment(long type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsIdentifier(long type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsQuotedLiteral(long tokenType) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsStartToken(long tokenType) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsStatementSeparator(long tokenType) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsBuiltinPackage(LPWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsBuiltinFunction(LPWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConfigFile(LPWSTR configFile) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBatchSeparator(LPWSTR batchSeparator) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBreakdownProcessor(IVxBreakdownProcessor** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBreakdownProcessor(IVxBreakdownProcessor* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSuggestionProcessor(IVxSuggestionProcessor** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSuggestionProcessor(IVxSuggestionProcessor* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemovePrecedingComments(VARIANT_BOOL* removeComments) = 0;
};

// IDB26Parser Interface
MIDL_INTERFACE("454AFF59-497A-45CF-AD32-396E4C2FADF8")
IVxDB26Parser : public IVxSQLParser
{
};

// IDB271Parser Interface
MIDL_INTERFACE("98E56BB4-E7FE-4A88-A784-3D877C59614B")
IVxDB271Parser : public IVxSQLParser
{
};

// IDB272Parser Interface
MIDL_INTERFACE("7CA6A9C2-2B66-4297-B195-CB36545065D1")
IVxDB272Parser : public IVxSQLParser
{
};

// IDB28Parser Interface
MIDL_INTERFACE("298960CF-98D6-42B7-AE65-8DC3724C0200")
IVxDB28Parser : public IVxSQLParser
{
};

// ---- Exceptions ----

// Thrown out of ParseFile and ParseStream when a parse fails for a reason other than a
// syntax error (a standard-library exception met during the parse).  It carries one
// narrow message and is deliberately no std::exception.
class SQLParserException {
public:
    explicit SQLParserException(std::string message) : m_message(std::move(message)) {}
    const std::string& getMessage() const { return m_message; }

private:
    std::string m_message;
};
