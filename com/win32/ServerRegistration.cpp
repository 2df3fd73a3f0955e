// The library entry point and self-registration of the Windows in-process server: each
// class's registry script, a REGISTRY resource of this library, run against the system
// registry with %MODULE% the library's full path.  The type library stays unregistered.

#include "ClassRegistration.hpp"
#include "WindowsRegistry.hpp"

#include <string>

namespace {

HINSTANCE moduleInstance = nullptr;

HRESULT loadScriptResource(int id, std::string& text)
{
    HRSRC resource = FindResourceW(moduleInstance, MAKEINTRESOURCEW(id), L"REGISTRY");
    if (!resource)
        return HRESULT_FROM_WIN32(GetLastError());
    HGLOBAL loaded = LoadResource(moduleInstance, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return HRESULT_FROM_WIN32(GetLastError());
    text.assign(static_cast<const char*>(data), SizeofResource(moduleInstance, resource));
    return S_OK;
}

HRESULT modulePath(std::string& path)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(moduleInstance, &buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return HRESULT_FROM_WIN32(GetLastError());
        if (length < buffer.size()) {
            buffer.resize(length);
            path = vxcom::WideToUtf8(buffer);
            return S_OK;
        }
        buffer.resize(buffer.size() * 2);
    }
}

HRESULT runScripts(vxcom::RegistrarMode mode) noexcept
{
    try {
        std::string path;
        const HRESULT hr = modulePath(path);
        if (FAILED(hr))
            return hr;
        vxcom::WindowsRegistry registry;
        return vxcom::RunClassScripts(loadScriptResource, path, mode, registry);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        moduleInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllRegisterServer() { return runScripts(vxcom::RegistrarMode::Register); }

STDAPI DllUnregisterServer() { return runScripts(vxcom::RegistrarMode::Unregister); }
