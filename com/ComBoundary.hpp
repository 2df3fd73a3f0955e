#pragma once
// What leaves a parse entry point (ParseFile, ParseStream) when the parse fails.
//
// On this component's own COM layer the host is C++ built with the same runtime, and the
// failures leave as exceptions: SQLParserException for a standard-library exception,
// anything else unchanged, except that running out of memory is E_OUTOFMEMORY as on
// every other entry point (a host that is short of memory gets an answer it can act
// on without allocating).  On Windows the caller is the system's COM runtime or a host
// built by another compiler, often another language: an exception crossing that boundary
// unwinds through frames that know nothing of it and ends the host process.  There every
// failure becomes the entry point's HRESULT instead, and its message goes to the
// thread's error information (IErrorInfo), where COM hosts look for it: E_FAIL with the
// SQLParserException's message, the carried result of a _com_error (E_OUTOFMEMORY, a
// failed conversion), E_OUTOFMEMORY for a failed allocation, E_UNEXPECTED for anything
// else.

#include "VxDB2Parsers.h"

#include <new>
#if defined(_WIN32)
#include <exception>
#include <string>
#endif

namespace vxcom {

#if defined(_WIN32)

// Sets the thread's error information to `description` (8-bit text) for interface `iid`.
inline HRESULT FailWithDescription(HRESULT hr, REFIID iid, const std::string& description)
{
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        const int length = MultiByteToWideChar(CP_ACP, 0, description.c_str(), -1, nullptr, 0);
        BSTR text = length > 0 ? SysAllocStringLen(nullptr, static_cast<UINT>(length - 1)) : nullptr;
        if (text)
            MultiByteToWideChar(CP_ACP, 0, description.c_str(), -1, text, length);
        create->SetGUID(iid);
        create->SetDescription(text);
        SysFreeString(text);
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return hr;
}

template <class Body>
HRESULT AtComBoundary(REFIID iid, Body&& body) noexcept
{
    try {
        SetErrorInfo(0, nullptr);
        return body();
    } catch (const SQLParserException& e) {
        try {
            return FailWithDescription(E_FAIL, iid, e.getMessage());
        } catch (...) {
            return E_FAIL;
        }
    } catch (const _com_error& e) {
        return e.Error();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

#else

template <class Body>
HRESULT AtComBoundary(REFIID, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const _com_error& e) {
        // The text conversions carry their failure to allocate this way.
        if (e.Error() == E_OUTOFMEMORY)
            return E_OUTOFMEMORY;
        throw;
    }
}

#endif

}  // namespace vxcom
