// Self-registration of the shared library on a platform without a system registry: the
// same registry scripts the Windows library carries as resources, built into the
// library, run in the same order against a registry that lives in the process.  It
// checks the scripts and answers as the Windows library does; hosts on this platform
// find the classes through DllGetClassObject, not through a registry.

#include "ClassRegistration.hpp"
#include "MemoryRegistry.hpp"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

vxcom::MemoryRegistry& processRegistry()
{
    static vxcom::MemoryRegistry registry;
    return registry;
}

// The full path of this library, for the InprocServer32 key.
std::string modulePath()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&processRegistry), &info) || !info.dli_fname)
        return std::string();
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

HRESULT runScripts(vxcom::RegistrarMode mode) noexcept
{
    try {
        return vxcom::RunClassScripts(vxcom::LoadBuiltinScript, modulePath(), mode, processRegistry());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace

#define VX_EXPORT extern "C" __attribute__((visibility("default")))

VX_EXPORT HRESULT STDMETHODCALLTYPE DllRegisterServer() { return runScripts(vxcom::RegistrarMode::Register); }

VX_EXPORT HRESULT STDMETHODCALLTYPE DllUnregisterServer() { return runScripts(vxcom::RegistrarMode::Unregister); }
